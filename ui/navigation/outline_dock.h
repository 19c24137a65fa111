// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <QDockWidget>

#include <string>

class QTreeView;

namespace halvestine {

class COutlineMarks;
class COutlineModel;
class CQuestionList;
class TrainingSession;

// «Содержание»: the dock on the left, "outline", with the package's tours and questions in
// its tree "outlineView". The current question is selected and kept in view; Enter or a
// click on a question goes there.
class COutlineDock : public QDockWidget {
    Q_OBJECT
public:
    COutlineDock(const CQuestionList& list, QWidget* parent);

    COutlineModel& Model() { return *m_model; }
    QTreeView& View() { return *m_view; }
    // The list holds another package: the tree shows it, its tours open when they are few
    // enough to be read at a glance.
    void Reset(const std::string& questionWord);
    // Shows a training's marks beside the questions; nullptr takes them away.
    void ShowMarks(TrainingSession* session);
    // Selects the question shown (from 0), or nothing at -1, without going anywhere.
    void ShowCurrent(int question);

signals:
    // The reader chose a question in the tree.
    void QuestionChosen(int question);

private:
    void Choose(const QModelIndex& index);
    // Opens every tour of a package small enough to be read at a glance.
    void OpenTours();

    COutlineModel* m_model = nullptr;
    COutlineMarks* m_marks = nullptr;
    QTreeView* m_view = nullptr;
    bool m_following = false; // the selection is being set to follow the quiz
    int m_current = -1;       // the question shown
};

} // namespace halvestine
