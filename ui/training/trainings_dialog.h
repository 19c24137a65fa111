// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "training/training_record.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <cstdint>
#include <vector>

class QPushButton;
class QTableView;

namespace halvestine {

class CTrainingDesk;

// The trainings kept, newest first: «Дата», «Пакет», «Команды», «Счёт».
class CTrainingsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { kDateColumn, kPackageColumn, kTeamsColumn, kScoreColumn, kColumnCount };
    using QAbstractTableModel::QAbstractTableModel;

    void SetTrainings(std::vector<TrainingSummary> trainings, std::int64_t now);
    const TrainingSummary* At(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<TrainingSummary> m_trainings;
    std::int64_t m_now = 0;
};

// «Все тренировки…» ("trainingsDialog"): the list "trainingsTable" and the buttons
// "trainingsContinue", "trainingsDelete" (asks first) and "trainingsExport" (a menu of the
// three forms: "trainingsExportCsv", "trainingsExportRating", "trainingsExportPdf").
class CTrainingsDialog : public QDialog {
    Q_OBJECT
public:
    CTrainingsDialog(QWidget* owner, CTrainingDesk& desk);

    // Reads the list from the store again.
    void Reload();
    QTableView* Table() const { return m_table; }
    CTrainingsModel* Model() const { return m_model; }

    // The buttons' actions on the training selected.
    void ContinueSelected();
    void DeleteSelected();
    void ExportSelected(const std::string& form);

signals:
    void ContinueRequested(std::int64_t training);

private:
    const TrainingSummary* Selected() const;
    void UpdateButtons();

    CTrainingDesk& m_desk;
    CTrainingsModel* m_model;
    QTableView* m_table;
    QPushButton* m_continue;
    QPushButton* m_delete;
    QPushButton* m_export;
};

} // namespace halvestine
