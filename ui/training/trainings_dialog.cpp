// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/training/trainings_dialog.h"

#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "training/training_session.h"
#include "training/training_store.h"
#include "ui/common/qt_text.h"
#include "ui/training/training_desk.h"
#include "ui/training/training_questions.h"
#include "ui/training/training_text.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace halvestine {
namespace {

// The score column names so many teams, the best first; the rest are in the results.
constexpr std::size_t kScoredTeams = 3;

// Lists the kept trainings in a table and lets the reader continue, delete or export the selected
// one. Reload copies the summaries from the desk's store into the model, which makes the text of a
// cell when the view asks for it. The buttons act on the table's current row, looked up in that
// copy, so a change in the store shows only after the next Reload. Continuing is passed on as a
// signal after the window closes, while deleting and exporting call the desk, which owns the
// store.
QString DateText(const TrainingSummary& training, std::int64_t now) {
    const QString time =
        QDateTime::fromSecsSinceEpoch(training.startedAt).time().toString(QStringLiteral("HH:mm"));
    return ToQString(RussianDate(training.startedAt, now)) + QStringLiteral(", ") + time;
}

// A single team gives its bare number, without a name. Otherwise teams are ranked by what they
// took: A 5, B 9, C 7, D 9 becomes "B 9, D 9, C 7, …". With no teams the text is empty.
QString ScoreText(const TrainingSummary& training) {
    if (training.teamTaken.size() == 1) {
        return QString::number(training.teamTaken.front());
    }
    // Indices are sorted instead of the two lists, which belong to the summary and must stay
    // paired. The shorter length bounds them, so each index is valid in both.
    std::vector<std::size_t> order(std::min(training.teamTaken.size(), training.teamNames.size()));
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // Stable, so teams with equal scores keep the order they have in the training.
    std::stable_sort(order.begin(), order.end(), [&training](std::size_t a, std::size_t b) {
        return training.teamTaken[a] > training.teamTaken[b];
    });
    QStringList parts;
    for (std::size_t i = 0; i < order.size() && i < kScoredTeams; ++i) {
        // Both values go into one arg() call: chained calls would also replace a "%2" that happens
        // to stand in a team's name.
        parts << QStringLiteral("%1 %2").arg(ToQString(training.teamNames[order[i]]),
                                             QString::number(training.teamTaken[order[i]]));
    }
    if (order.size() > kScoredTeams) {
        parts << QStringLiteral("…");
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace

// Pointers given out by At end here, as the list they lead into is replaced. `now` is kept so that
// all rows decide about the year against the same moment.
void CTrainingsModel::SetTrainings(std::vector<TrainingSummary> trainings, std::int64_t now) {
    beginResetModel();
    m_trainings = std::move(trainings);
    m_now = now;
    endResetModel();
}

// Null for a row outside the list, including the -1 of an invalid index, so callers can pass a
// current row unchecked. The pointer holds until the next SetTrainings.
const TrainingSummary* CTrainingsModel::At(int row) const {
    return row >= 0 && row < rowCount() ? &m_trainings[static_cast<std::size_t>(row)] : nullptr;
}

int CTrainingsModel::rowCount(const QModelIndex& parent) const {
    // Qt asks this for children of a cell too; a flat table has none, hence 0 for a valid parent.
    return parent.isValid() ? 0 : static_cast<int>(m_trainings.size());
}

int CTrainingsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant CTrainingsModel::data(const QModelIndex& index, int role) const {
    const TrainingSummary* training = At(index.row());
    if (training == nullptr) {
        return {};
    }
    // The cell shows only the title, so the tooltip tells apart packages of the same title by
    // their path.
    if (role == Qt::ToolTipRole && index.column() == kPackageColumn) {
        return ToQString(training->packagePath);
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    switch (index.column()) {
    case kDateColumn:
        return DateText(*training, m_now);
    case kPackageColumn: {
        // An unfinished training shows its place; position counts from 0, so position 4 of 36
        // questions is written as 5 and 36.
        const QString where = training->finished
                                  ? TableString(ids::kIdsListFinished)
                                  : ToQString(FormatString(ids::kIdsListAt, training->position + 1,
                                                           training->questionCount));
        return QStringLiteral("%1 (%2)").arg(ToQString(training->packageTitle), where);
    }
    case kTeamsColumn: {
        QStringList names;
        for (const std::string& name : training->teamNames) {
            names << ToQString(name);
        }
        return names.join(QStringLiteral(", "));
    }
    case kScoreColumn:
        return ScoreText(*training);
    default:
        return {};
    }
}

QVariant CTrainingsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) {
        return {};
    }
    // Indexed by section, so the order here must follow the model's column constants.
    constexpr int kHeads[] = {ids::kIdsColumnDate, ids::kIdsColumnPackage, ids::kIdsColumnTeams,
                              ids::kIdsColumnScore};
    return section >= 0 && section < kColumnCount ? TableString(kHeads[section]) : QVariant();
}

CTrainingsDialog::CTrainingsDialog(QWidget* owner, CTrainingDesk& desk)
    : QDialog(owner), m_desk(desk), m_model(new CTrainingsModel(this)),
      m_table(new QTableView(this)),
      m_continue(new QPushButton(TableString(ids::kIdsListContinue), this)),
      m_delete(new QPushButton(TableString(ids::kIdsListDelete), this)),
      m_export(new QPushButton(TableString(ids::kIdsListExport), this)) {
    setObjectName(QStringLiteral("trainingsDialog"));
    setWindowTitle(TableString(ids::kIdsListTitle));
    setSizeGripEnabled(true);
    m_table->setObjectName(QStringLiteral("trainingsTable"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(fontMetrics().lineSpacing() + 6);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setColumnWidth(CTrainingsModel::kDateColumn, fontMetrics().averageCharWidth() * 22);
    m_table->setColumnWidth(CTrainingsModel::kPackageColumn, fontMetrics().averageCharWidth() * 40);
    m_table->setColumnWidth(CTrainingsModel::kTeamsColumn, fontMetrics().averageCharWidth() * 30);
    m_continue->setObjectName(QStringLiteral("trainingsContinue"));
    m_delete->setObjectName(QStringLiteral("trainingsDelete"));
    m_export->setObjectName(QStringLiteral("trainingsExport"));
    auto* forms = new QMenu(m_export);
    const std::pair<int, const char*> exports[] = {{ids::kIdsExportCsv, "Csv"},
                                                   {ids::kIdsExportRating, "Rating"},
                                                   {ids::kIdsExportPdf, "Pdf"}};
    // Each form serves twice: "Csv" ends the action's object name, trainingsExportCsv, and in
    // lower case, "csv", it is the form CTrainingDesk::Export expects.
    for (const auto& [text, form] : exports) {
        QAction* action = forms->addAction(TableString(text));
        action->setObjectName(QStringLiteral("trainingsExport") + QLatin1String(form));
        connect(action, &QAction::triggered, this,
                [this, form = QString::fromLatin1(form).toLower().toStdString()] {
                    ExportSelected(form);
                });
    }
    m_export->setMenu(forms);
    auto* close = new QPushButton(TableString(ids::kIdsTeamsClose), this);
    for (QPushButton* button : {m_continue, m_delete, m_export, close}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter pressed in
        // the table would then click one of them.
        button->setAutoDefault(false);
    }
    connect(m_continue, &QPushButton::clicked, this, &CTrainingsDialog::ContinueSelected);
    connect(m_delete, &QPushButton::clicked, this, &CTrainingsDialog::DeleteSelected);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(m_table, &QTableView::doubleClicked, this, &CTrainingsDialog::ContinueSelected);
    // A model reset clears the current row without emitting currentRowChanged, so the buttons must
    // follow the reset as well.
    connect(m_model, &QAbstractItemModel::modelReset, this, &CTrainingsDialog::UpdateButtons);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_continue);
    buttons->addWidget(m_delete);
    buttons->addWidget(m_export);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_table, 1);
    column->addLayout(buttons);
    resize(fontMetrics().averageCharWidth() * 130, fontMetrics().lineSpacing() * 24);
}

void CTrainingsDialog::Reload() {
    std::vector<TrainingSummary> trainings;
    // Without an open store the list is emptied, and the buttons go grey with it.
    if (const TrainingStore* store = m_desk.Store()) {
        trainings = store->List();
    }
    m_model->SetTrainings(std::move(trainings), QDateTime::currentSecsSinceEpoch());
    // Reload runs many times on the same selection model; the unique connection keeps
    // UpdateButtons from being connected again each time. It is made here, after setModel has
    // given the table its selection model.
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &CTrainingsDialog::UpdateButtons, Qt::UniqueConnection);
    if (m_model->rowCount() > 0) {
        m_table->selectRow(0);
    }
    UpdateButtons();
}

const TrainingSummary* CTrainingsDialog::Selected() const {
    // With no current row the index is invalid and its row is -1, for which At returns null.
    return m_model->At(m_table->currentIndex().row());
}

void CTrainingsDialog::UpdateButtons() {
    const bool selected = Selected() != nullptr;
    m_continue->setEnabled(selected);
    m_delete->setEnabled(selected);
    m_export->setEnabled(selected);
}

void CTrainingsDialog::ContinueSelected() {
    if (const TrainingSummary* training = Selected()) {
        // Copied before closing, because the summary lies in the model's list and a Reload set off
        // by the close or the signal would replace it.
        const std::int64_t id = training->id;
        close();
        emit ContinueRequested(id);
    }
}

void CTrainingsDialog::DeleteSelected() {
    const TrainingSummary* training = Selected();
    TrainingStore* store = m_desk.Store();
    if (training == nullptr || store == nullptr) {
        return;
    }
    const std::string question =
        FormatString(ids::kIdsListDeleteAsk,
                     RussianDate(training->startedAt, QDateTime::currentSecsSinceEpoch()),
                     training->packageTitle);
    // Nothing has changed up to this point, so a refusal leaves both the store and the selection
    // as they were.
    if (!m_desk.Questions().Ask(this, question)) {
        return;
    }
    // Remembered now because Reload moves the selection to the first row.
    const int row = m_table->currentIndex().row();
    // Deleted through the desk and not straight in the store, since it may be the training being
    // played, which the desk has to detach.
    m_desk.DeleteTraining(training->id);
    Reload();
    if (m_model->rowCount() > 0) {
        // The selection stays at the same place, now the following training, or moves up when the
        // last went: of rows 0 to 4, deleting 4 leaves four rows and selects min(4, 3) = 3.
        m_table->selectRow(std::min(row, m_model->rowCount() - 1));
    }
}

void CTrainingsDialog::ExportSelected(const std::string& form) {
    const TrainingSummary* training = Selected();
    const TrainingStore* store = m_desk.Store();
    if (training == nullptr || store == nullptr) {
        return;
    }
    // The list holds summaries only, so the full record is read here; when the store returns none,
    // nothing is exported. The session built from it is a local one, apart from the training being
    // played.
    if (std::optional<TrainingRecord> record = store->Load(training->id)) {
        // Its package may be gone: the results are counted without its tours.
        const TrainingSession session(std::move(*record), {});
        // The result can be dropped: Export shows its own message on failure, and a cancelled file
        // dialog needs none.
        m_desk.Export(session, form, this);
    }
}

} // namespace halvestine
