// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <QAbstractTableModel>
#include <QWidget>

#include <string>
#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;
class QTableView;

namespace halvestine {

// What the reader sees of one team on the question shown.
struct TeamAnswerRow {
    QString team;
    QString answer;
    QString mark;          // the mark set, or the proposal waiting for the reader's key
    bool proposed = false; // `mark` is a proposal, not yet a mark
};

// The teams' answers as a table: «Команда», «Ответ команды» (edited in place), «Отметка».
class CTeamAnswersModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { kTeamColumn, kAnswerColumn, kMarkColumn, kColumnCount };
    using QAbstractTableModel::QAbstractTableModel;

    void SetRows(std::vector<TeamAnswerRow> rows);
    const std::vector<TeamAnswerRow>& Rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    void AnswerEdited(int team, const QString& answer);

private:
    std::vector<TeamAnswerRow> m_rows;
};

// «Ответ команды»: where the reader types what each team answered, before or after the
// reveal, and sees the mark proposed for it and the judge's notes of the package. A field
// per team ("teamAnswer1", "teamAnswer2"…, with "teamMark1"… beside them) while the teams are
// few; a table ("teamAnswersTable") when they are many. The notes are "judgeNotes".
class CTeamAnswers : public QWidget {
    Q_OBJECT
public:
    // Up to so many teams get a field each.
    static constexpr int kMaxFields = 6;

    explicit CTeamAnswers(QWidget* parent);

    // The rows of the question shown; the same number of rows keeps the fields in place, so a
    // field being typed in keeps its focus and its cursor.
    void SetRows(const std::vector<TeamAnswerRow>& rows);
    // The Зачёт lines that tell the judge how to judge, shown beside the proposals.
    void SetNotes(const QString& notes);

    QTableView* Table() const { return m_table; }
    CTeamAnswersModel* Model() const { return m_model; }

signals:
    void AnswerEdited(int team, const QString& answer);

private:
    void BuildFields(int count);

    CTeamAnswersModel* m_model;
    QTableView* m_table;
    QWidget* m_fields;
    QGridLayout* m_grid;
    std::vector<QLabel*> m_names;
    std::vector<QLineEdit*> m_edits;
    std::vector<QLabel*> m_marks;
    QLabel* m_notes;
};

} // namespace halvestine
