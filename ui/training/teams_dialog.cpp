// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/training/teams_dialog.h"

#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "ui/common/qt_text.h"
#include "ui/training/training_questions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace halvestine {
namespace {

// Strips both ends and also turns each inner run of white space into one space: "  Red   Fox "
// becomes "Red Fox".
QString Trimmed(const QString& text) {
    return text.simplified();
}

} // namespace

// Keeps references to the team editor and to the questions, so both must outlive the dialog. Every
// button works on the current row of the list, and a row's number is the team's number in m_teams.
// There is no cancel: changes reach m_teams as they are made, and closing only ends the dialog.
CTeamsDialog::CTeamsDialog(QWidget* owner, TeamEditor& teams, TrainingQuestions& questions)
    : QDialog(owner), m_teams(teams), m_questions(questions), m_list(new QListWidget(this)),
      m_add(new QPushButton(TableString(ids::kIdsTeamsAdd), this)),
      m_rename(new QPushButton(TableString(ids::kIdsTeamsRename), this)),
      m_remove(new QPushButton(TableString(ids::kIdsTeamsRemove), this)),
      m_up(new QPushButton(TableString(ids::kIdsTeamsUp), this)),
      m_down(new QPushButton(TableString(ids::kIdsTeamsDown), this)) {
    setObjectName(QStringLiteral("teamsDialog"));
    setWindowTitle(TableString(ids::kIdsTeamsTitle));
    m_list->setObjectName(QStringLiteral("teamsList"));
    m_list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::SelectedClicked);
    m_list->setUniformItemSizes(true); // 500 names lay out at once
    auto* close = new QPushButton(TableString(ids::kIdsTeamsClose), this);
    const std::pair<QPushButton*, const char*> named[] = {
        {m_add, "teamsAdd"}, {m_rename, "teamsRename"}, {m_remove, "teamsRemove"},
        {m_up, "teamsUp"},   {m_down, "teamsDown"},     {close, "teamsClose"},
    };
    for (const auto& [button, name] : named) {
        button->setObjectName(QString::fromLatin1(name));
        // An auto-default button takes over Enter when it gets the focus. With that off, Close
        // stays the default button whichever one was clicked last.
        button->setAutoDefault(false);
    }
    close->setDefault(true);
    connect(m_add, &QPushButton::clicked, this, &CTeamsDialog::Add);
    connect(m_rename, &QPushButton::clicked, this, &CTeamsDialog::RenameCurrent);
    connect(m_remove, &QPushButton::clicked, this, &CTeamsDialog::RemoveCurrent);
    connect(m_up, &QPushButton::clicked, this, [this] { Move(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { Move(1); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // itemChanged reports changes made by code as well as by the reader, which is why Fill raises
    // m_filling and NameEdited blocks signals when it writes a text back.
    connect(m_list, &QListWidget::itemChanged, this, &CTeamsDialog::NameEdited);
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {m_add, m_rename, m_remove, m_up, m_down}) {
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* row = new QHBoxLayout(this);
    row->addWidget(m_list, 1);
    row->addLayout(buttons);
    // Room for a long team name and a dozen of them, in the desktop's font.
    m_list->setMinimumSize(fontMetrics().averageCharWidth() * 40, fontMetrics().lineSpacing() * 12);
    Fill(0);
}

// Rebuilds the whole list from m_teams and selects the row asked for, moved into range. After the
// last of three teams is removed, Fill(2) finds two rows and selects row 1.
void CTeamsDialog::Fill(int current) {
    // Making an item editable reports it as changed. The flag keeps NameEdited from taking that
    // for a rename.
    m_filling = true;
    m_list->clear();
    for (int team = 0; team < m_teams.TeamCount(); ++team) {
        auto* item = new QListWidgetItem(ToQString(m_teams.TeamName(team)), m_list);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    m_filling = false;
    // An empty list would give clamp an upper bound of -1, below its lower one, which is undefined
    // behaviour.
    if (m_list->count() > 0) {
        m_list->setCurrentRow(std::clamp(current, 0, m_list->count() - 1));
    }
    // Called even when setCurrentRow has already caused it, because the count may have changed
    // while the current row did not.
    UpdateButtons();
}

// currentRow is -1 when nothing is selected, and then only Add can be enabled. With three teams
// and row 2 selected, Up works and Down does not, since 2 + 1 is not below 3.
void CTeamsDialog::UpdateButtons() {
    const int row = m_list->currentRow();
    const int count = m_list->count();
    m_add->setEnabled(count < kMaxTeams);
    m_rename->setEnabled(row >= 0);
    m_remove->setEnabled(row >= 0 && count > 1); // a training always has a team
    m_up->setEnabled(row > 0);
    m_down->setEnabled(row >= 0 && row + 1 < count);
}

void CTeamsDialog::Add() {
    // The count before the addition is also the number of the new team, as teams are added at the
    // end. It serves below both to select the row and to open its editor.
    const int count = m_teams.TeamCount();
    if (count >= kMaxTeams) {
        return;
    }
    m_teams.AddTeam({}); // named «Команда N» by the training
    Fill(count);
    // The name is opened for typing only when the dialog is on screen; Add can also be called
    // without showing it.
    if (isVisible()) {
        m_list->editItem(m_list->item(count));
    }
}

void CTeamsDialog::RenameCurrent() {
    if (QListWidgetItem* item = m_list->currentItem()) {
        m_list->editItem(item);
    }
}

// Runs after a name was edited in place and brings the item and the team to the same tidy text. A
// name that differs only in spaces, such as "Alpha " for "Alpha", causes no rename, but the item
// is still rewritten.
void CTeamsDialog::NameEdited(QListWidgetItem* item) {
    if (m_filling) {
        return;
    }
    const int team = m_list->row(item);
    const QString name = Trimmed(item->text());
    if (name.isEmpty()) {
        // An empty name would leave a row nobody can read: the old one stays.
        const QSignalBlocker quiet(m_list);
        item->setText(ToQString(m_teams.TeamName(team)));
        return;
    }
    if (name.toStdString() != m_teams.TeamName(team)) {
        m_teams.RenameTeam(team, name.toStdString());
    }
    if (name != item->text()) {
        const QSignalBlocker quiet(m_list);
        item->setText(name);
    }
}

void CTeamsDialog::RemoveCurrent() {
    const int team = m_list->currentRow();
    // The button is disabled in these cases too, but the method is public and checks for itself.
    if (team < 0 || m_teams.TeamCount() <= 1) {
        return;
    }
    if (!m_questions.Ask(this, FormatString(ids::kIdsTeamsRemoveAsk, m_teams.TeamName(team)))) {
        return;
    }
    m_teams.RemoveTeam(team);
    // The team after the removed one now has its number, so the selection passes to it, or to the
    // new last row.
    Fill(team);
}

void CTeamsDialog::Move(int by) {
    const int team = m_list->currentRow();
    const int to = team + by;
    // The current row needs its own test: with nothing selected, -1 moved down gives 0, which
    // would pass as a valid target.
    if (team < 0 || to < 0 || to >= m_teams.TeamCount()) {
        return;
    }
    m_teams.MoveTeam(team, to);
    // The selection follows the moved team, so that pressing the button again moves the same one
    // further.
    Fill(to);
}

} // namespace halvestine
