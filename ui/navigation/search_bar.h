// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "ui/navigation/package_search.h"

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QProgressBar;
class QTimer;
class QToolButton;

namespace halvestine {

class CQuestionList;

// The bar over the question pane that searches the package: the text box "findText", the
// buttons of the previous and next hit, where the current hit stands ("findStatus": «3 из
// 41: в ответе к вопросу 17»), the button "findList" that opens the list of every hit
// ("findHits", also Down in the box), the search's progress ("findProgress") while it goes
// on, and a close button. A hit in an answer is named, never shown: the window goes to its question
// with the answer hidden.
class CSearchBar : public QWidget {
    Q_OBJECT
public:
    CSearchBar(const CQuestionList& list, QWidget* parent = nullptr);

    // Shows the bar with the focus in its text box, the text selected.
    void Open();
    // Hides the bar; the search stops and its marks leave the panes.
    void Close();
    // Moves to the next or the previous hit (F3, Shift+F3); the bar opens when it is hidden.
    void Next();
    void Previous();
    // The package shown changed: the search starts again over it.
    void PackageChanged();
    // Marks the places of the text in a pane that has just been given its text.
    void MarkHits(QPlainTextEdit& pane) const;
    // The current question changed; a next hit is looked for after it.
    void SetCurrentQuestion(int question) { m_current = question; }

    CPackageSearch& Search() { return m_search; }
    // The text of a hit as the bar names it: «в вопросе 5», «в ответе к вопросу 17».
    static QString Describe(const CQuestionList& list, const SearchHit& hit);
    // Opens the list of every hit under the bar, the current one selected.
    void ShowHitList();
    QListView& HitList() { return *m_hitList; }

signals:
    // The window is to show this hit's question, its answer hidden.
    void HitChosen(const SearchHit& hit);
    // The bar closed; its marks are to be taken off the panes.
    void Closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StartSearch();
    void Choose(int hit);
    void Step(int direction);
    void UpdateStatus();
    void ChooseListed(const QModelIndex& index);

    const CQuestionList& m_list;
    CPackageSearch m_search;
    QLineEdit* m_text = nullptr;
    QLabel* m_status = nullptr;
    QProgressBar* m_progress = nullptr;
    QToolButton* m_previous = nullptr;
    QToolButton* m_next = nullptr;
    QToolButton* m_listButton = nullptr;
    QListView* m_hitList = nullptr;
    class HitsModel;
    HitsModel* m_hits = nullptr;
    QTimer* m_typing = nullptr;
    int m_current = -1;                // the question shown
    std::optional<SearchHit> m_chosen; // the hit last gone to
};

} // namespace halvestine
