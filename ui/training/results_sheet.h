// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace halvestine {

// The printable results sheet, as texts: what a club pins on its page.
struct ResultsSheet {
    QString title;    // «Результаты тренировки: <package>»
    QString subtitle; // when it was played, how many teams and questions
    QStringList header; // «Место», «Команда», the tours, the questions, «Взято»
    std::vector<QStringList> rows; // in the order of places
    QStringList footer;            // «Взятия» per column, empty cells where none apply
};

// Writes the sheet as a PDF of A4 pages, landscape when the table is wide, its font as large
// as lets the table fit the page's width; a long table goes on over pages with its heads
// again. False when the file cannot be written.
bool WriteResultsPdf(const ResultsSheet& sheet, const QString& file);

} // namespace halvestine
