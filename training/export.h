// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "training/results.h"
#include "training/training_record.h"

#include <string>

namespace halvestine {

// A mark as the rating site writes it: '1', '0', '?', 'X' for a «снят» question, and '\0'
// for no mark.
char MarkSymbol(Mark mark, bool removed);

// The results as CSV for a spreadsheet: UTF-8 with a BOM, fields separated by ';', CR LF
// between rows; «Команда;Взято;Тур 1;…;1;2;…», then one row a team, best first (equal
// totals in their order on screen).
std::string ResultsCsv(const TrainingRecord& record, const TrainingResults& results);

// The rating site's form: one line a team, its name, a tab, then one character a question
// (1, 0, ?, X; a question without a mark is 0). LF between lines.
std::string RatingSiteText(const TrainingRecord& record);

} // namespace halvestine
