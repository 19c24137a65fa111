// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/navigation/outline_model.h"

#include "core/question_list.h"
#include "core/question_markup.h"

#include <algorithm>

namespace halvestine {
namespace {

// How much of a question's text its row shows.
constexpr qsizetype kRowWords = 80;
// How many bytes of the text are looked at for them: enough for the row, however the
// text begins.
constexpr std::size_t kRowBytes = 4 * kRowWords;

} // namespace

COutlineModel::COutlineModel(const CQuestionList& list, QObject* parent)
    : QAbstractItemModel(parent), m_list(list) {
    Reset({});
}

// Rebuilds the row structure from the list in one pass. If the questions' tours are -1, -1, 0, 0,
// 0, 1, then m_loose becomes 2 and m_tourStarts {2, 5}: four top rows, the last two with three
// children and one.
void COutlineModel::Reset(const std::string& questionWord) {
    beginResetModel();
    m_questionWord = questionWord;
    m_count = m_list.GetCount();
    m_tourStarts.clear();
    m_loose = 0;
    // Tours follow one another: a question's tour is never before the one above it.
    int lastTour = -1;
    for (int i = 0; i < m_count; ++i) {
        const int tour = m_list.GetTourOf(i);
        if (tour < 0) {
            ++m_loose;
        } else if (tour != lastTour) {
            lastTour = tour;
            m_tourStarts.push_back(i);
        }
    }
    endResetModel();
}

void COutlineModel::SetMarks(Marks marks) {
    // A full reset, since the marks column may appear or vanish with the function. Views lose
    // their selection and open branches here, and the caller has to restore them.
    beginResetModel();
    m_marks = std::move(marks);
    endResetModel();
}

void COutlineModel::MarksChanged(int first, int last) {
    // Without marks there is no column 1 to announce.
    if (!m_marks || m_count == 0) {
        return;
    }
    first = std::max(first, 0);
    last = std::min(last, m_count - 1);
    // One range for each parent the questions stand under.
    while (first <= last) {
        const QModelIndex from = IndexOf(first);
        const int inParent = rowCount(from.parent()) - from.row();
        const int end = std::min(last, first + inParent - 1);
        emit dataChanged(from.siblingAtColumn(1), IndexOf(end).siblingAtColumn(1));
        first = end + 1;
    }
}

// A tour ends where the next one starts, and the last one at m_count. With starts {2, 5} and six
// questions the sizes are 3 and 1.
int COutlineModel::TourSize(int tour) const {
    const int begin = m_tourStarts[static_cast<std::size_t>(tour)];
    const int end =
        tour + 1 < TourCount() ? m_tourStarts[static_cast<std::size_t>(tour + 1)] : m_count;
    return end - begin;
}

QModelIndex COutlineModel::IndexOf(int question) const {
    if (question < 0 || question >= m_count) {
        return {};
    }
    if (question < m_loose || m_tourStarts.empty()) {
        return createIndex(question, 0, quintptr{0});
    }
    // The last tour that starts at or before the question.
    const auto after = std::upper_bound(m_tourStarts.begin(), m_tourStarts.end(), question);
    // With starts {2, 5}, question 4 finds the 5 at position 1, so its tour is 0, its row 4 - 2 =
    // 2 and its internalId 1.
    const int tour = static_cast<int>(after - m_tourStarts.begin()) - 1;
    return createIndex(question - m_tourStarts[static_cast<std::size_t>(tour)], 0,
                       static_cast<quintptr>(tour + 1));
}

// The inverse of IndexOf for a question's row; it takes either column, as only the row and the
// internalId count.
int COutlineModel::QuestionAt(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this) {
        return -1;
    }
    const auto tourPlusOne = static_cast<int>(index.internalId());
    // Top rows hold the loose questions first and then the tours, so a row from m_loose on is a
    // tour.
    if (tourPlusOne == 0) {
        return index.row() < m_loose ? index.row() : -1;
    }
    return m_tourStarts[static_cast<std::size_t>(tourPlusOne - 1)] + index.row();
}

QModelIndex COutlineModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column < 0 || column >= columnCount(parent) || row >= rowCount(parent)) {
        return {};
    }
    if (!parent.isValid()) {
        return createIndex(row, column, quintptr{0});
    }
    // Never negative: a loose question has no children, so the range check above has already
    // turned it away.
    const int tour = parent.row() - m_loose;
    return createIndex(row, column, static_cast<quintptr>(tour + 1));
}

QModelIndex COutlineModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || child.internalId() == 0) {
        return {};
    }
    const int tour = static_cast<int>(child.internalId()) - 1;
    // A tour's own row comes after the loose questions, and a parent is given in column 0, the
    // only one with children.
    return createIndex(m_loose + tour, 0, quintptr{0});
}

int COutlineModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) {
        return m_loose + TourCount();
    }
    // Only a tour's row in column 0 has children. Questions are leaves, whether they are loose or
    // inside a tour.
    if (parent.column() != 0 || parent.internalId() != 0 || parent.row() < m_loose) {
        return 0;
    }
    return TourSize(parent.row() - m_loose);
}

int COutlineModel::columnCount(const QModelIndex& /*parent*/) const {
    return m_marks ? 2 : 1;
}

QString COutlineModel::FirstWords(std::string_view text) {
    // Cut by bytes before decoding, so that a very long text costs no more than a short one. Line
    // breaks and runs of blanks are folded before the 80 are counted.
    text = text.substr(0, kRowBytes);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
        .simplified()
        .left(kRowWords);
}

QString COutlineModel::RowText(const std::string& number, std::string_view text) {
    return QString::fromStdString(number) + QLatin1String(". ") + FirstWords(text);
}

QVariant COutlineModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) {
        return {};
    }
    const int question = QuestionAt(index);
    // The list may already hold the next package while the view has not been told yet.
    if (question >= m_list.GetCount()) {
        return {};
    }
    if (index.column() == 1) {
        // A tour's row has no marks of its own and leaves the cell empty.
        return question >= 0 && m_marks ? QVariant(m_marks(question)) : QVariant();
    }
    if (question < 0) {
        const int tour = index.row() - m_loose;
        const QString title = QString::fromStdString(m_list.GetTourTitle(tour));
        // A tour without a title is shown by its number, counted from 1.
        return title.isEmpty() ? QString::number(tour + 1) : title;
    }
    // Kept in a local because the view taken from it below may point into it and is used until the
    // row's text is built.
    const std::string body = m_list.GetQuestionBody(question);
    const std::string_view text = TextAfterHeading(body, m_questionWord);
    return RowText(m_list.GetNumber(question), text);
}

} // namespace halvestine
