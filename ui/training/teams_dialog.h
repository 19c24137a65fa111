// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <QDialog>

#include <string>

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace halvestine {

class TrainingQuestions;

// What «Команды…» changes: the training's teams, in their order on screen. Each change is
// made at once, so that it is kept even when the dialog is never closed properly.
class TeamEditor {
public:
    virtual ~TeamEditor() = default;
    virtual int TeamCount() const = 0;
    virtual std::string TeamName(int team) const = 0;
    virtual void AddTeam(const std::string& name) = 0; // at the end
    virtual void RenameTeam(int team, const std::string& name) = 0;
    virtual void RemoveTeam(int team) = 0;
    virtual void MoveTeam(int from, int to) = 0;
};

// The most teams a training has: a synchronous tournament's results come from its cards.
inline constexpr int kMaxTeams = 500;

// «Команды…»: the list "teamsList" (a name edits in place: F2 or a double click) and the
// buttons "teamsAdd", "teamsRename", "teamsRemove", "teamsUp", "teamsDown" and "teamsClose".
class CTeamsDialog : public QDialog {
    Q_OBJECT
public:
    CTeamsDialog(QWidget* owner, TeamEditor& teams, TrainingQuestions& questions);

    QListWidget* List() const { return m_list; }
    // The button actions, as the buttons run them.
    void Add();
    void RenameCurrent();
    void RemoveCurrent();
    void Move(int by);

private:
    void Fill(int current);
    void NameEdited(QListWidgetItem* item);
    void UpdateButtons();

    TeamEditor& m_teams;
    TrainingQuestions& m_questions;
    QListWidget* m_list;
    QPushButton* m_add;
    QPushButton* m_rename;
    QPushButton* m_remove;
    QPushButton* m_up;
    QPushButton* m_down;
    bool m_filling = false;
};

} // namespace halvestine
