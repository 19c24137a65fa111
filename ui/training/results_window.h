// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "training/training_record.h"
#include "ui/training/results_sheet.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QSortFilterProxyModel>

#include <cstdint>
#include <functional>

class QTableView;

namespace halvestine {

class CTrainingDesk;
class TrainingSession;

// A cell of the results as the rating site writes it: '1', '0', '?', 'X' («снят» for every
// team) or '\0' (no mark).
using MarkSymbolEdit = std::function<void(int team, int question, char symbol)>;

// The results of a training: a row a team in its order on screen, then the row «Взятия»; the
// columns «Место», «Команда», «Взято», the sum of each tour, then each question. A question's
// cell edits with the marks' symbols (1 or +, 0 or −, ?, X; Delete clears). Rows are made
// from the training's counts when the view asks for them: a table of 500 × 1,000 costs what
// is on screen.
class CResultsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { kPlaceColumn, kTeamColumn, kTakenColumn, kFirstTourColumn };
    // The role sorting reads: numbers as numbers, the row «Взятия» last whichever way.
    static constexpr int kSortRole = Qt::UserRole;

    explicit CResultsModel(QObject* parent);

    void SetSession(const TrainingSession* session);
    void SetEdit(MarkSymbolEdit edit) { m_edit = std::move(edit); }
    // Everything may have changed: the view asks again for what it shows.
    void Refresh();

    int TakesRow() const;
    int FirstQuestionColumn() const;
    int QuestionOfColumn(int column) const; // -1 for a column of no question

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    const TrainingSession* m_session = nullptr;
    MarkSymbolEdit m_edit;
    int m_rows = 0;
    int m_columns = 0;
};

// Sorts the teams by any column and keeps «Взятия» under them.
class CResultsSortModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

// «Результаты» ("resultsWindow"): the table "resultsTable" and the buttons "exportCsv",
// "exportRating", "exportPdf". It stays open beside the reader's window and follows the
// training as it is played.
class CResultsWindow : public QDialog {
    Q_OBJECT
public:
    CResultsWindow(QWidget* owner, CTrainingDesk& desk);

    void SetSession(const TrainingSession* session);
    void Refresh();

    QTableView* Table() const { return m_table; }
    CResultsModel* Model() const { return m_model; }
    CResultsSortModel* SortModel() const { return m_sorted; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CTrainingDesk& m_desk;
    const TrainingSession* m_session = nullptr;
    CResultsModel* m_model;
    CResultsSortModel* m_sorted;
    QTableView* m_table;
};

// The sheet of a training's results, in the order of places; the marks of each question are
// on it while the questions fit a page's width.
ResultsSheet MakeResultsSheet(const TrainingSession& session);

} // namespace halvestine
