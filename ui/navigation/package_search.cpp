// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/navigation/package_search.h"

#include "core/question_list.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

namespace halvestine {
namespace {

// A slice of the search between the window's events: short enough that typing and the
// timer's ticks never wait for it.
constexpr int kSliceMs = 12;

SearchHit::Part PartOf(AnswerPart part) {
    switch (part) {
    case AnswerPart::Comment:
        return SearchHit::Part::Comment;
    case AnswerPart::Sources:
        return SearchHit::Part::Sources;
    case AnswerPart::Answer:
        break;
    }
    return SearchHit::Part::Answer;
}

} // namespace

// The timer is single-shot with no delay: each slice runs from the event loop and arms the next
// only if work is left, so other events get their turn in between.
CPackageSearch::CPackageSearch(const CQuestionList& list, QObject* parent)
    : QObject(parent), m_list(list), m_timer(new QTimer(this)) {
    m_timer->setSingleShot(true);
    m_timer->setInterval(0);
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (Step(kSliceMs)) {
            ScheduleStep();
        }
    });
}

CPackageSearch::~CPackageSearch() = default;

void CPackageSearch::Start(const std::string& text, int from) {
    Clear();
    m_text = text;
    m_matcher = std::make_unique<TextMatcher>(text);
    // An empty pattern counts as nothing to search. The search then never runs, but
    // ProgressChanged is still emitted so that listeners see the cleared state.
    m_count = m_matcher->Empty() ? 0 : m_list.GetCount();
    m_from = std::clamp(from, 0, std::max(0, m_count - 1));
    m_running = m_count > 0;
    emit ProgressChanged();
    if (m_running) {
        ScheduleStep();
    }
}

// Hits found so far are kept; only Clear drops them.
void CPackageSearch::Stop() {
    if (!m_running) {
        return;
    }
    m_running = false;
    m_timer->stop();
    emit ProgressChanged();
}

void CPackageSearch::Clear() {
    m_timer->stop();
    m_running = false;
    m_matcher.reset();
    m_text.clear();
    m_before.clear();
    m_after.clear();
    m_count = 0;
    m_done = 0;
}

void CPackageSearch::ScheduleStep() {
    m_timer->start();
}

// The two lists read as one in package order: all hits before the starting question, then those
// from it on. An index can therefore shift while the search runs, as m_before grows.
const SearchHit& CPackageSearch::Hit(int i) const {
    const auto before = static_cast<int>(m_before.size());
    return i < before ? m_before[static_cast<std::size_t>(i)]
                      : m_after[static_cast<std::size_t>(i - before)];
}

// Binary search works on each list because questions are visited in rising order within it. When
// no hit is at or after the given one, the result is the total number of hits.
int CPackageSearch::LowerBound(const SearchHit& hit) const {
    const auto inBefore = std::lower_bound(m_before.begin(), m_before.end(), hit);
    if (inBefore != m_before.end()) {
        return static_cast<int>(inBefore - m_before.begin());
    }
    const auto inAfter = std::lower_bound(m_after.begin(), m_after.end(), hit);
    return static_cast<int>(m_before.size() + static_cast<std::size_t>(inAfter - m_after.begin()));
}

void CPackageSearch::Look(int question) {
    const CQuestionItem item = m_list.GetItem(question);
    std::vector<SearchHit>& hits = question >= m_from ? m_after : m_before;
    if (m_matcher->FoundIn(item.question)) {
        hits.push_back({question, SearchHit::Part::Question});
    }
    if (item.answer.empty()) {
        return;
    }
    const std::vector<TextHit> inAnswer = m_matcher->FindAll(item.answer);
    // One flag for each part, so a part with many matches still gives a single hit.
    bool parts[4] = {};
    for (const TextHit& hit : inAnswer) {
        parts[static_cast<int>(PartOf(AnswerPartAt(item.answer, hit.offset)))] = true;
        if (parts[1] && parts[2] && parts[3]) {
            break; // every part is found: the other places change nothing
        }
    }
    // A fixed order, whatever order the matches came in, keeps the hits sorted for LowerBound.
    for (const SearchHit::Part part :
         {SearchHit::Part::Answer, SearchHit::Part::Comment, SearchHit::Part::Sources}) {
        if (parts[static_cast<int>(part)]) {
            hits.push_back({question, part});
        }
    }
}

bool CPackageSearch::Step(int budgetMs) {
    if (!m_running) {
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    const int hitsBefore = HitCount();
    // The list may have changed under a search the window has not stopped yet.
    const int count = std::min(m_count, m_list.GetCount());
    while (m_done < m_count) {
        // Starts at m_from and wraps round. With five questions and m_from 3 the order is 3, 4, 0,
        // 1, 2; the first two fill m_after, the rest m_before.
        const int question = (m_from + m_done) % m_count;
        if (question < count) {
            Look(question);
        }
        // Questions no longer in the list are counted too, or the search would never reach its
        // end.
        ++m_done;
        // The clock is read now and then: reading it costs more than a short question.
        if (m_done % 16 == 0 && clock.elapsed() >= budgetMs) {
            break;
        }
    }
    // Settled before the signals, so that listeners already see a finished search as finished.
    if (m_done == m_count) {
        m_running = false;
    }
    if (HitCount() > hitsBefore) {
        // The flag is true only for the first hits of a search.
        emit HitsFound(hitsBefore == 0);
    }
    emit ProgressChanged();
    // Read after the signals: if a slot called Stop or Clear, the timer is not armed again.
    return m_running;
}

} // namespace halvestine
