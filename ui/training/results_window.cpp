// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/training/results_window.h"

#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "training/export.h"
#include "training/results.h"
#include "training/training_session.h"
#include "ui/common/qt_text.h"
#include "ui/training/training_desk.h"
#include "ui/training/training_text.h"

#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

namespace halvestine {
namespace {

// More questions than this and the printed sheet gives the tours' sums only.
constexpr int kSheetQuestionColumns = 40;

// The cells' colours: what a spreadsheet of results usually shows.
constexpr QRgb kTakenColour = 0xc8e6c9;
constexpr QRgb kNotTakenColour = 0xffcdd2;
constexpr QRgb kDisputedColour = 0xfff59d;
constexpr QRgb kRemovedColour = 0xe0e0e0;

// No mark becomes an empty text, which setData reads back as clearing the cell.
QString SymbolText(char symbol) {
    return symbol == '\0' ? QString() : QString(QLatin1Char(symbol));
}

// Rounds to the nearest whole, halves away from zero: 0.125 gives 13, two thirds give 67.
int Percent(double share) {
    return static_cast<int>(std::lround(share * 100));
}

// The symbol a key types into a question's cell; nullopt for any other key.
std::optional<char> KeySymbol(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_1:
    case Qt::Key_Plus:
        return '1';
    case Qt::Key_0:
    case Qt::Key_Minus:
        return '0';
    case Qt::Key_Question:
        return '?';
    case Qt::Key_X:
        return 'X';
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
    case Qt::Key_Space:
        // A value, not the absence of one: '\0' clears the mark, while nullopt leaves the key to
        // the table.
        return '\0';
    default:
        return std::nullopt;
    }
}

} // namespace

CResultsModel::CResultsModel(QObject* parent) : QAbstractTableModel(parent) {
}

// The model keeps only the pointer and reads the session at each request, so the session must stay
// alive until another one, or null, is set here.
void CResultsModel::SetSession(const TrainingSession* session) {
    beginResetModel();
    m_session = session;
    // The sizes are stored so that the view is told the same counts until the next reset, even if
    // the session grows meanwhile. With 8 teams, 3 tours and 36 questions there are 9 rows and 3 +
    // 3 + 36 = 42 columns. m_session is set first because FirstQuestionColumn reads it.
    m_rows = session ? session->TeamCount() + 1 : 0;
    m_columns = session ? FirstQuestionColumn() + session->QuestionCount() : 0;
    endResetModel();
}

void CResultsModel::Refresh() {
    const int rows = m_session ? m_session->TeamCount() + 1 : 0;
    const int columns = m_session ? FirstQuestionColumn() + m_session->QuestionCount() : 0;
    // A changed size can't be told through dataChanged, so the model resets itself; with the same
    // size the view keeps its selection and scroll position.
    if (rows != m_rows || columns != m_columns) {
        SetSession(m_session);
        return;
    }
    // Without a session both counts are zero and there is no cell to build an index from.
    if (rows > 0 && columns > 0) {
        emit dataChanged(index(0, 0), index(rows - 1, columns - 1));
    }
}

// The row just after the last team, so 8 teams give row 8. Without a session the answer is -1, and
// the comparisons in flags and headerData then match no row.
int CResultsModel::TakesRow() const {
    return m_session ? m_session->TeamCount() : -1;
}

int CResultsModel::FirstQuestionColumn() const {
    return kFirstTourColumn + (m_session ? m_session->Results().TourCount() : 0);
}

// Both ends are checked. With 3 tours and 36 questions, column 6 is question 0, column 5 is a tour
// and gives -1, and so does column 42.
int CResultsModel::QuestionOfColumn(int column) const {
    const int question = column - FirstQuestionColumn();
    return m_session && question >= 0 && question < m_session->QuestionCount() ? question : -1;
}

int CResultsModel::rowCount(const QModelIndex& parent) const {
    // A table has no children, so a valid parent gets zero; the same goes for the columns.
    return parent.isValid() ? 0 : m_rows;
}

int CResultsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columns;
}

QVariant CResultsModel::data(const QModelIndex& index, int role) const {
    // An index is checked against the stored sizes, the ones the view was told.
    if (!m_session || !index.isValid() || index.row() >= m_rows || index.column() >= m_columns) {
        return {};
    }
    const TrainingResults& results = m_session->Results();
    const int row = index.row();
    const int column = index.column();
    const int question = QuestionOfColumn(column);
    if (row == TakesRow()) {
        // No sort value is needed here: lessThan places this row by its number before it reads any
        // value.
        if (role == kSortRole) {
            return {};
        }
        if (role == Qt::DisplayRole) {
            if (column == kTeamColumn) {
                return TableString(ids::kIdsRowTakes);
            }
            // A question nobody has a mark on yet has no takes to tell.
            if (question >= 0 && !m_session->IsRemoved(question) &&
                results.MarkedCount(question) > 0) {
                return ToQString(FormatString(ids::kIdsTakesCell, results.TakenCount(question),
                                              Percent(results.TakenShare(question))));
            }
        }
        if (role == Qt::TextAlignmentRole && column != kTeamColumn) {
            return Qt::AlignCenter;
        }
        return {};
    }
    const int team = row;
    if (question >= 0) {
        // Removal belongs to the question, not to a team, and goes before the mark in the colour
        // and in the sort value.
        const bool removed = m_session->IsRemoved(question);
        const Mark mark = m_session->GetMark(team, question);
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return SymbolText(MarkSymbol(mark, removed));
        case kSortRole:
            // Taken sorts as 1; not taken, disputed and unmarked all sort as 0. A removed question
            // gives -1 for each team, so the whole column is a tie and lessThan falls back on the
            // teams' order.
            return removed ? -1 : static_cast<int>(mark == Mark::Taken);
        case Qt::TextAlignmentRole:
            return Qt::AlignCenter;
        case Qt::BackgroundRole:
            if (removed) {
                return QColor(kRemovedColour);
            }
            switch (mark) {
            case Mark::Taken:
                return QColor(kTakenColour);
            case Mark::NotTaken:
                return QColor(kNotTakenColour);
            case Mark::Disputed:
                return QColor(kDisputedColour);
            case Mark::None:
                return {};
            }
            return {};
        default:
            return {};
        }
    }
    if (role == Qt::TextAlignmentRole) {
        return column == kTeamColumn ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                     : QVariant(Qt::AlignCenter);
    }
    // For the columns that aren't questions the display and sort roles share the code below; only
    // the place answers them differently.
    if (role != Qt::DisplayRole && role != kSortRole) {
        return {};
    }
    switch (column) {
    case kPlaceColumn:
        // Sorting needs the number: as texts, «10» would come before «2».
        return role == kSortRole ? QVariant(results.PlaceOf(team).first)
                                 : QVariant(ToQString(results.PlaceText(team)));
    case kTeamColumn:
        return ToQString(m_session->TeamName(team));
    case kTakenColumn:
        return results.Total(team);
    default:
        // Tours start at column 3, so column 4 is tour 1, counted from zero.
        return results.TourTotal(team, column - kFirstTourColumn);
    }
}

QVariant CResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || !m_session) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        // The team's number in the session's order. The sorting model passes on the header of the
        // source row, so the number stays with its team however the table is sorted.
        return section < TakesRow() ? QVariant(section + 1) : QVariant();
    }
    const int question = QuestionOfColumn(section);
    if (question >= 0) {
        // Questions are numbered on through all the tours, not afresh in each.
        return question + 1;
    }
    switch (section) {
    case kPlaceColumn:
        return TableString(ids::kIdsColumnPlace);
    case kTeamColumn:
        return TableString(ids::kIdsResultsTeam);
    case kTakenColumn:
        return TableString(ids::kIdsResultsTaken);
    default:
        return ToQString(FormatString(ids::kIdsResultsTour, section - kFirstTourColumn + 1));
    }
}

Qt::ItemFlags CResultsModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    // Only a team's question cell can be edited. setData and the window's key filter both ask
    // here, so this one test decides for typing in an editor and for single keys.
    if (index.row() < TakesRow() && QuestionOfColumn(index.column()) >= 0) {
        result |= Qt::ItemIsEditable;
    }
    return result;
}

// Turns the typed text into one symbol and hands it to m_edit. The model stores no mark and sends
// no dataChanged from here; Refresh is what tells the view. The index must be this model's own,
// not the sorting model's.
bool CResultsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !m_edit || !(flags(index) & Qt::ItemIsEditable)) {
        return false;
    }
    // Spaces around the text don't count and a small x works as a capital one. A text of spaces
    // alone ends up empty and clears the mark.
    const QString text = value.toString().trimmed().toUpper();
    char symbol = '\0';
    if (text == QStringLiteral("1") || text == QStringLiteral("+")) {
        symbol = '1';
    } else if (text == QStringLiteral("0") || text == QStringLiteral("-") ||
               text == QStringLiteral("−")) {
        symbol = '0';
    } else if (text == QStringLiteral("?")) {
        symbol = '?';
    } else if (text == QStringLiteral("X") || text == QStringLiteral("Х")) {
        symbol = 'X'; // the Latin letter, or the Cyrillic one a Russian layout types there
    } else if (!text.isEmpty()) {
        // Unknown text is refused and the mark stays. Empty text passes this test with the symbol
        // still '\0'.
        return false;
    }
    // flags has already ruled out the takes row and the other columns, so the row is a team and
    // the question is never -1.
    m_edit(index.row(), QuestionOfColumn(index.column()), symbol);
    return true;
}

// For a descending order Qt calls this with the two sides swapped instead of negating the answer.
// What must keep its place in both directions, the takes row and the order of ties, therefore has
// to look at sortOrder.
bool CResultsSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const auto* results = static_cast<const CResultsModel*>(sourceModel());
    const bool ascending = sortOrder() == Qt::AscendingOrder;
    if (left.row() == results->TakesRow()) {
        // Ascending, the takes row is never the smaller one. Descending, Qt asks whether the later
        // row is less than the earlier, so answering true here keeps takes last.
        return !ascending;
    }
    if (right.row() == results->TakesRow()) {
        return ascending;
    }
    const QVariant a = left.data(CResultsModel::kSortRole);
    const QVariant b = right.data(CResultsModel::kSortRole);
    // Only the team column gives texts to sort by; names are compared by the rules of the user's
    // language.
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString) {
        return QString::localeAwareCompare(a.toString(), b.toString()) < 0;
    }
    if (a.toInt() != b.toInt()) {
        return a.toInt() < b.toInt();
    }
    // Equal: the teams' order on screen.
    return ascending ? left.row() < right.row() : left.row() > right.row();
}

// The desk is kept by reference and must outlive the window. The model, the sorting model and the
// table are children of the window, which deletes them.
CResultsWindow::CResultsWindow(QWidget* owner, CTrainingDesk& desk)
    : QDialog(owner), m_desk(desk), m_model(new CResultsModel(this)),
      m_sorted(new CResultsSortModel(this)), m_table(new QTableView(this)) {
    setObjectName(QStringLiteral("resultsWindow"));
    setWindowTitle(TableString(ids::kIdsResultsTitle));
    setSizeGripEnabled(true);
    // Edits from a cell's editor and from single keys both come through this callback, so the desk
    // is the one place where the window changes a mark.
    m_model->SetEdit([this](int team, int question, char symbol) {
        m_desk.SetCellMark(team, question, symbol);
    });
    m_sorted->setSourceModel(m_model);
    m_sorted->setSortRole(CResultsModel::kSortRole);
    // Rows move to their new places as soon as Refresh reports changed values, without a click on
    // a header.
    m_sorted->setDynamicSortFilter(true);
    m_table->setObjectName(QStringLiteral("resultsTable"));
    m_table->setModel(m_sorted);
    m_table->setSortingEnabled(true);
    // Comes after setSortingEnabled, which itself sorts by whatever column the header has at that
    // moment.
    m_table->sortByColumn(CResultsModel::kPlaceColumn, Qt::AscendingOrder);
    // Typing is left out of the triggers on purpose for this table: the mark keys act at once in
    // eventFilter, and other letters open no editor.
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setWordWrap(false);
    const QFontMetrics metrics = fontMetrics();
    // Every row one line high and every question's column as wide as «12 (100%)»: the
    // view lays out without measuring a cell.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(metrics.lineSpacing() + 6);
    m_table->horizontalHeader()->setDefaultSectionSize(
        metrics.horizontalAdvance(QStringLiteral("000 (100%)")) + 8);
    m_table->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    const std::pair<int, const char*> exports[] = {{ids::kIdsExportCsv, "csv"},
                                                   {ids::kIdsExportRating, "rating"},
                                                   {ids::kIdsExportPdf, "pdf"}};
    for (const auto& [text, form] : exports) {
        auto* button = new QPushButton(TableString(text), this);
        const QString name = QString::fromLatin1(form);
        // Builds the object's name from the form: "csv" gives "exportCsv".
        button->setObjectName(QStringLiteral("export") + name.left(1).toUpper() + name.mid(1));
        // Without this a dialog's button can become the default one, and Enter in the table would
        // press it.
        button->setAutoDefault(false);
        // The form is copied into the handler, but the session is read at the click, so the button
        // exports whichever training is shown then and does nothing when there is none.
        connect(button, &QPushButton::clicked, this, [this, form = std::string(form)] {
            if (m_session != nullptr) {
                m_desk.Export(*m_session, form, this);
            }
        });
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    auto* close = new QPushButton(TableString(ids::kIdsTeamsClose), this);
    close->setObjectName(QStringLiteral("resultsClose"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    buttons->addWidget(close);
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_table, 1);
    column->addLayout(buttons);
    resize(metrics.averageCharWidth() * 120, metrics.lineSpacing() * 30);
}

void CResultsWindow::SetSession(const TrainingSession* session) {
    // The same session only refreshes, so the team column keeps a width the user has dragged.
    if (session == m_session) {
        Refresh();
        return;
    }
    m_session = session;
    // Null empties the table. The window's title is left as it was, since it is set only from a
    // session.
    m_model->SetSession(session);
    if (session != nullptr) {
        setWindowTitle(
            ToQString(FormatString(ids::kIdsSheetTitle, session->Record().packageTitle)));
        // Has to follow the model's SetSession: until then there may be no column whose width
        // could be set.
        m_table->setColumnWidth(CResultsModel::kTeamColumn, fontMetrics().averageCharWidth() * 28);
    }
}

void CResultsWindow::Refresh() {
    m_model->Refresh();
}

// Marks the current cell with a single key press, with no editor opened. It sees the key before
// the table does.
bool CResultsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The view's index counts rows as sorted, while the model's setData takes the row for the
        // team's number. Without the mapping, a sorted table would mark the wrong team.
        const QModelIndex current = m_sorted->mapToSource(m_table->currentIndex());
        const std::optional<char> symbol = KeySymbol(*key);
        // The test is whether there is a symbol at all, so '\0' passes and clears. Ctrl and Alt
        // are left for shortcuts; Shift is allowed because many layouts need it for ? and +.
        if (symbol && current.isValid() && (m_model->flags(current) & Qt::ItemIsEditable) &&
            (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
            m_model->setData(current, SymbolText(*symbol), Qt::EditRole);
            // Taken here, so the table doesn't also act on the key, for example by selecting with
            // Space.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Header, rows and footer must be built with the same columns in the same order, because
// WriteResultsPdf matches them by position alone. The order differs from the window's: the total
// comes after the tours. The team stays at index 1, the column the PDF aligns to the left.
ResultsSheet MakeResultsSheet(const TrainingSession& session) {
    const TrainingResults& results = session.Results();
    const TrainingRecord& record = session.Record();
    // One choice for all three parts: 40 questions are still printed one by one, 41 leave only the
    // tours and the total.
    const bool questions = session.QuestionCount() <= kSheetQuestionColumns;
    ResultsSheet sheet;
    sheet.title = ToQString(FormatString(ids::kIdsSheetTitle, record.packageTitle));
    sheet.subtitle = ToQString(FormatString(ids::kIdsSheetDate, RussianFullDate(record.startedAt),
                                            session.TeamCount(), session.QuestionCount()));
    sheet.header << TableString(ids::kIdsColumnPlace) << TableString(ids::kIdsResultsTeam);
    for (int tour = 0; tour < results.TourCount(); ++tour) {
        sheet.header << ToQString(FormatString(ids::kIdsResultsTour, tour + 1));
    }
    sheet.header << TableString(ids::kIdsResultsTaken);
    if (questions) {
        for (int question = 0; question < session.QuestionCount(); ++question) {
            sheet.header << QString::number(question + 1);
        }
    }
    // Standings gives the teams' numbers by place, so the sheet doesn't depend on how the window
    // is sorted.
    for (const int team : results.Standings()) {
        QStringList row;
        row << ToQString(results.PlaceText(team)) << ToQString(session.TeamName(team));
        for (int tour = 0; tour < results.TourCount(); ++tour) {
            row << QString::number(results.TourTotal(team, tour));
        }
        row << QString::number(results.Total(team));
        if (questions) {
            for (int question = 0; question < session.QuestionCount(); ++question) {
                row << SymbolText(
                    MarkSymbol(session.GetMark(team, question), session.IsRemoved(question)));
            }
        }
        sheet.rows.push_back(row);
    }
    // Without question columns there is nothing to count per column; the footer stays empty and
    // WriteResultsPdf draws none.
    if (questions) {
        sheet.footer << QString() << TableString(ids::kIdsRowTakes);
        // One blank more than there are tours, for the total: 3 tours give 4 blanks after the two
        // first cells, and question 1 lands at index 6 as in the header.
        for (int tour = 0; tour <= results.TourCount(); ++tour) {
            sheet.footer << QString();
        }
        for (int question = 0; question < session.QuestionCount(); ++question) {
            // A removed question stays blank. Others print the bare count, so one with no marks
            // shows its count here, while the window leaves it empty.
            sheet.footer << (session.IsRemoved(question)
                                 ? QString()
                                 : QString::number(results.TakenCount(question)));
        }
    }
    return sheet;
}

} // namespace halvestine
