// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <QAbstractItemModel>

#include <functional>
#include <string>
#include <vector>

namespace halvestine {

class CQuestionList;

// The package's outline over the loaded list: its tours, each with its questions as number
// and first words; questions before the first tour stand at the top. Nothing is copied out
// of the package: a row's text is decoded when a view asks for it, so a package of
// hundreds of thousands of questions costs what is on screen.
class COutlineModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // The marks of one question (empty when it has none): a training shows them in a column
    // of their own.
    using Marks = std::function<QString(int question)>;

    COutlineModel(const CQuestionList& list, QObject* parent = nullptr);

    // The list now holds another package (or the same one read again).
    void Reset(const std::string& questionWord);
    // Shows marks beside the questions, or none with an empty function.
    void SetMarks(Marks marks);
    // The marks of these questions changed.
    void MarksChanged(int first, int last);

    // The row of a question (from 0); invalid outside the package.
    QModelIndex IndexOf(int question) const;
    // The question of a row; -1 for a tour's row.
    int QuestionAt(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The words of a question's row: its number and the beginning of its text on one line.
    static QString RowText(const std::string& number, std::string_view text);
    // The first words of a text on one line.
    static QString FirstWords(std::string_view text);

private:
    // internalId: 0 for a top row, else the tour's index + 1 for a question in it.
    int TourCount() const { return static_cast<int>(m_tourStarts.size()); }
    int TourSize(int tour) const;

    const CQuestionList& m_list;
    std::string m_questionWord;
    int m_loose = 0;               // the questions before the first tour
    std::vector<int> m_tourStarts; // the first question of each tour
    int m_count = 0;
    Marks m_marks;
};

} // namespace halvestine
