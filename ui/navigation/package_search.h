// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "core/text_search.h"

#include <QObject>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QTimer;

namespace halvestine {

class CQuestionList;

// Where a search found its text: a question, and the part of it.
struct SearchHit {
    enum class Part { Question, Answer, Comment, Sources };
    int question = 0;
    Part part = Part::Question;
    auto operator<=>(const SearchHit&) const = default;
};

// A search through the whole package for one text. It goes through the questions from the
// one it starts at to the end, then from the first back to it, a slice at a time between
// the window's other events, so that the first hits show at once and the window stays
// responsive while the rest are found. The hits are kept in the package's order.
class CPackageSearch : public QObject {
    Q_OBJECT
public:
    explicit CPackageSearch(const CQuestionList& list, QObject* parent = nullptr);
    ~CPackageSearch() override;

    // Starts a search for `text` from question `from` (from 0), ending one before.
    void Start(const std::string& text, int from);
    // Stops where it is; the hits found so far stay.
    void Stop();
    // Forgets the search and its hits (another package is shown).
    void Clear();
    bool IsRunning() const { return m_running; }
    bool Finished() const { return m_done == m_count && m_matcher != nullptr; }
    // How many questions have been looked through, of how many.
    int Done() const { return m_done; }
    int Total() const { return m_count; }
    const std::string& Text() const { return m_text; }

    int HitCount() const { return static_cast<int>(m_before.size() + m_after.size()); }
    // Hit `i` in the package's order.
    const SearchHit& Hit(int i) const;
    // The place of a hit among them, or of the first after it when it is not one.
    int LowerBound(const SearchHit& hit) const;

    // Looks through questions for about `budgetMs` milliseconds; false when the search is
    // over. The window calls it between its events; a benchmark may call it directly.
    bool Step(int budgetMs);

signals:
    // New hits were found; `first` when they are the search's first.
    void HitsFound(bool first);
    // The search went on, or ended, or was stopped.
    void ProgressChanged();

private:
    void Look(int question);
    void ScheduleStep();

    const CQuestionList& m_list;
    std::unique_ptr<TextMatcher> m_matcher;
    std::string m_text;
    int m_from = 0;
    int m_count = 0;
    int m_done = 0;
    bool m_running = false;
    // Hits before the question the search started at, and from it on: each in order.
    std::vector<SearchHit> m_before;
    std::vector<SearchHit> m_after;
    QTimer* m_timer = nullptr;
};

} // namespace halvestine
