// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/training/team_answers.h"

#include "resources/resource_ids.h"
#include "ui/common/qt_text.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace halvestine {
namespace {

// CTeamAnswers multiplies this by the row height to cap how tall the table grows. It is a height
// in rows, not a limit on teams.
constexpr int kTableRowsShown = 5;

} // namespace

// When the count is unchanged the rows are replaced in place and reported through dataChanged, so
// selection, scroll position and an open editor survive. A different count needs a full model
// reset, because dataChanged cannot tell a view that rows appeared or went.
void CTeamAnswersModel::SetRows(std::vector<TeamAnswerRow> rows) {
    if (rows.size() != m_rows.size()) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        return;
    }
    m_rows = std::move(rows);
    // With no rows the last index would be row -1, so nothing is reported when an empty model is
    // set to empty again.
    if (!m_rows.empty()) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1));
    }
}

// The model is a flat table: a valid parent is a cell, and cells have no children. The same holds
// for columnCount.
int CTeamAnswersModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int CTeamAnswersModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

// The edit role gives the same text as the display role, so the editor opens on the answer already
// there instead of an empty line. Roles not handled here return an empty QVariant, which leaves
// the view its defaults.
QVariant CTeamAnswersModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const TeamAnswerRow& row = m_rows[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (index.column()) {
        case kTeamColumn:
            return row.team;
        case kAnswerColumn:
            return row.answer;
        case kMarkColumn:
            // A proposal waits for the reader's key, as the fields show it.
            return row.proposed ? row.mark + QLatin1Char('?') : row.mark;
        default:
            return {};
        }
    }
    if (role == Qt::FontRole && index.column() == kMarkColumn && row.proposed) {
        QFont italic;
        italic.setItalic(true); // a proposal waits for the reader's key
        return italic;
    }
    return {};
}

QVariant CTeamAnswersModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    // Rows are numbered from 1 for the reader: row 0 shows 1.
    if (orientation == Qt::Vertical) {
        return section + 1;
    }
    switch (section) {
    case kTeamColumn:
        return TableString(ids::kIdsResultsTeam);
    case kAnswerColumn:
        return TableString(ids::kIdsTeamAnswer);
    case kMarkColumn:
        return TableString(ids::kIdsColumnMark);
    default:
        return {};
    }
}

Qt::ItemFlags CTeamAnswersModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    if (index.column() == kAnswerColumn) {
        result |= Qt::ItemIsEditable;
    }
    return result;
}

// Stores the typed answer, then tells the view and the owner. The desk answers AnswerEdited by
// calling SetRows with the same number of rows, so m_rows is replaced while this method is still
// running. That is why the signal carries the local copy and not a reference into m_rows.
bool CTeamAnswersModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || index.column() != kAnswerColumn || index.row() >= rowCount()) {
        return false;
    }
    const QString answer = value.toString();
    m_rows[static_cast<std::size_t>(index.row())].answer = answer;
    emit dataChanged(index, index);
    emit AnswerEdited(index.row(), answer);
    return true;
}

// Builds both forms, the grid of fields and the table, and leaves the choice between them to
// SetRows. Both report typing through the one AnswerEdited signal, so the owner need not know
// which form is in use.
CTeamAnswers::CTeamAnswers(QWidget* parent)
    : QWidget(parent), m_model(new CTeamAnswersModel(this)), m_table(new QTableView(this)),
      m_fields(new QWidget(this)), m_grid(new QGridLayout(m_fields)), m_notes(new QLabel(this)) {
    setObjectName(QStringLiteral("teamAnswers"));
    m_table->setObjectName(QStringLiteral("teamAnswersTable"));
    // The model must be set before the resize mode below, which addresses a column by its number:
    // until then the header has no sections. The columns exist even while there are no rows.
    m_table->setModel(m_model);
    m_table->horizontalHeader()->setSectionResizeMode(CTeamAnswersModel::kAnswerColumn,
                                                      QHeaderView::Stretch);
    // Fixed keeps every row at the default height set below, which the maximum height relies on.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Compact: one line a team, a few teams in sight, the rest a scroll away, so that the
    // panes keep their room.
    const int row = fontMetrics().lineSpacing() + 4;
    m_table->verticalHeader()->setDefaultSectionSize(row);
    // With a line spacing of 16 a row is 20 pixels, so the table stops growing at 100 pixels plus
    // its header and the frame at top and bottom.
    m_table->setMaximumHeight(row * kTableRowsShown +
                              m_table->horizontalHeader()->sizeHint().height() +
                              2 * m_table->frameWidth());
    m_table->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_table->hide();
    m_notes->setObjectName(QStringLiteral("judgeNotes"));
    m_notes->setTextFormat(Qt::PlainText);
    m_notes->setWordWrap(true);
    m_notes->hide();
    m_grid->setContentsMargins(0, 0, 0, 0);
    // The answer column takes the spare width; names and marks keep to what they need.
    m_grid->setColumnStretch(1, 1);
    connect(m_model, &CTeamAnswersModel::AnswerEdited, this, &CTeamAnswers::AnswerEdited);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 2, 4, 2);
    column->addWidget(m_fields);
    column->addWidget(m_table, 1);
    column->addWidget(m_notes);
}

// Throws away the old widgets and makes count new sets, or none when count is 0. Deleting a widget
// also takes it out of the grid and ends its connections. The three vectors stay parallel, and an
// index in them is both the team's number and its grid row. The texts are left to SetRows.
void CTeamAnswers::BuildFields(int count) {
    for (QLabel* label : m_names) {
        delete label;
    }
    for (QLineEdit* edit : m_edits) {
        delete edit;
    }
    for (QLabel* label : m_marks) {
        delete label;
    }
    m_names.clear();
    m_edits.clear();
    m_marks.clear();
    for (int team = 0; team < count; ++team) {
        auto* name = new QLabel(m_fields);
        name->setTextFormat(Qt::PlainText);
        auto* edit = new QLineEdit(m_fields);
        edit->setObjectName(QStringLiteral("teamAnswer%1").arg(team + 1));
        edit->setPlaceholderText(TableString(ids::kIdsTeamAnswer));
        name->setBuddy(edit);
        auto* mark = new QLabel(m_fields);
        mark->setObjectName(QStringLiteral("teamMark%1").arg(team + 1));
        mark->setTextFormat(Qt::PlainText);
        // As wide as the longest mark, so that the fields do not jump as marks change.
        mark->setMinimumWidth(mark->fontMetrics().horizontalAdvance(QStringLiteral("не взят?")) +
                              8);
        // textEdited fires for typing only, not for setText, so filling a field from SetRows does
        // not come back as an edit. The captured number is the field's place: when teams are
        // reordered the field stays and shows whichever team now holds that place.
        connect(edit, &QLineEdit::textEdited, this,
                [this, team](const QString& text) { emit AnswerEdited(team, text); });
        // Enter goes on to the next team's field, as answer cards are read one after another.
        connect(edit, &QLineEdit::returnPressed, this, [this, team] {
            // The next field is looked up at the key press, not captured, since it does not exist
            // yet when this connection is made. In the last field Enter does nothing here.
            const auto next = static_cast<std::size_t>(team + 1);
            if (next < m_edits.size()) {
                m_edits[next]->setFocus();
                m_edits[next]->selectAll();
            }
        });
        m_grid->addWidget(name, team, 0);
        m_grid->addWidget(edit, team, 1);
        m_grid->addWidget(mark, team, 2);
        m_names.push_back(name);
        m_edits.push_back(edit);
        m_marks.push_back(mark);
    }
}

// Up to kMaxFields teams are shown as fields, more as the table: 6 rows give six fields, 7 give
// the table. With no rows the form is the fields, and there are none of them. The form not in use
// is emptied, so it holds no old answers.
void CTeamAnswers::SetRows(const std::vector<TeamAnswerRow>& rows) {
    const int count = static_cast<int>(rows.size());
    const bool asFields = count <= kMaxFields;
    m_fields->setVisible(asFields);
    m_table->setVisible(!asFields);
    if (!asFields) {
        if (!m_edits.empty()) {
            BuildFields(0); // the fields of fewer teams go: one form at a time
        }
        m_model->SetRows(rows);
        return;
    }
    m_model->SetRows({});
    if (static_cast<int>(m_edits.size()) != count) {
        BuildFields(count);
    }
    for (int team = 0; team < count; ++team) {
        const TeamAnswerRow& row = rows[static_cast<std::size_t>(team)];
        const auto at = static_cast<std::size_t>(team);
        // A single team's field is simply «Ответ команды».
        m_names[at]->setText(count == 1 ? TableString(ids::kIdsTeamAnswer) : row.team);
        // An edit travels to the owner and comes back here with the text the field already holds.
        // Skipping setText then keeps the cursor where the reader is typing, as setText would move
        // it to the end.
        if (m_edits[at]->text() != row.answer) {
            const QSignalBlocker quiet(m_edits[at]);
            m_edits[at]->setText(row.answer);
        }
        m_marks[at]->setText(row.proposed ? row.mark + QLatin1Char('?') : row.mark);
        // The label's own font is taken and only its slant changed, so size and family stay, and a
        // confirmed mark turns upright again.
        QFont font = m_marks[at]->font();
        font.setItalic(row.proposed);
        m_marks[at]->setFont(font);
    }
}

// An empty text hides the label, so that it takes no room in the column.
void CTeamAnswers::SetNotes(const QString& notes) {
    m_notes->setText(notes);
    m_notes->setVisible(!notes.isEmpty());
}

} // namespace halvestine
