// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "training/export.h"

#include "resources/resource_ids.h"
#include "resources/string_table.h"

#include <cstddef>
#include <string_view>

namespace halvestine {
namespace {

// Turns the marks of a training into two texts: a semicolon-separated table for spreadsheets and
// plain lines for the rating site. Both read each mark through bounds-checked helpers and one
// shared symbol function, then decide for themselves how a question without a mark looks. The
// table takes its sums and row order from the results object, while the plain lines need the
// record alone and keep its team order.
std::size_t At(int index) {
    return static_cast<std::size_t>(index);
}

// A field as a spreadsheet reads it back: quoted when it holds the separator, a quote, a line
// break or spaces at its ends, with its quotes doubled.
void AppendField(std::string& out, std::string_view field) {
    // The field A;"B" turns into "A;""B""" here, while Alpha goes out unchanged.
    const bool quote = field.find_first_of(";\"\r\n") != std::string_view::npos ||
                       (!field.empty() && (field.front() == ' ' || field.back() == ' '));
    if (!quote) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        if (c == '"') {
            out += '"';
        }
        out += c;
    }
    out += '"';
}

// Rows of marks may be fewer than the teams or shorter than the question count; a cell past either
// end reads as no mark, so callers can walk the full grid.
Mark MarkAt(const TrainingRecord& record, std::size_t team, int question) {
    if (team >= record.marks.size() || At(question) >= record.marks[team].size()) {
        return Mark::None;
    }
    return record.marks[team][At(question)];
}

bool RemovedAt(const TrainingRecord& record, int question) {
    return At(question) < record.removed.size() && record.removed[At(question)];
}

} // namespace

// Removal is tested first and hides the mark below it, so even a taken answer gives X.
char MarkSymbol(Mark mark, bool removed) {
    if (removed) {
        return 'X';
    }
    switch (mark) {
    case Mark::Taken:
        return '1';
    case Mark::NotTaken:
        return '0';
    case Mark::Disputed:
        return '?';
    case Mark::None:
        break;
    }
    return '\0';
}

std::string ResultsCsv(const TrainingRecord& record, const TrainingResults& results) {
    const int questions = record.questionCount;
    std::string out = "\xEF\xBB\xBF";
    // Two bytes a question cover a separator and a symbol; it is only an estimate, and the string
    // still grows when rows are longer.
    out.reserve(out.size() + (record.teams.size() + 1) * (At(questions) * 2 + 64));
    AppendField(out, LoadString(ids::kIdsResultsTeam));
    out += ';';
    AppendField(out, LoadString(ids::kIdsResultsTaken));
    for (int tour = 0; tour < results.TourCount(); ++tour) {
        out += ';';
        AppendField(out, FormatString(ids::kIdsResultsTour, tour + 1));
    }
    for (int q = 0; q < questions; ++q) {
        out += ';';
        out += std::to_string(q + 1);
    }
    out += "\r\n";
    for (const int team : results.Standings()) {
        const auto t = At(team);
        if (t >= record.teams.size()) {
            continue; // results of another record
        }
        AppendField(out, record.teams[t].name);
        out += ';';
        out += std::to_string(results.Total(team));
        for (int tour = 0; tour < results.TourCount(); ++tour) {
            out += ';';
            out += std::to_string(results.TourTotal(team, tour));
        }
        for (int q = 0; q < questions; ++q) {
            out += ';';
            const char symbol = MarkSymbol(MarkAt(record, t, q), RemovedAt(record, q));
            // A cell without a mark keeps its separator, so later columns stay under their
            // headings.
            if (symbol != '\0') {
                out += symbol;
            }
        }
        out += "\r\n";
    }
    return out;
}

std::string RatingSiteText(const TrainingRecord& record) {
    std::string out;
    for (std::size_t t = 0; t < record.teams.size(); ++t) {
        // One line a team: a tab or a line break inside a name would cut it.
        for (const char c : record.teams[t].name) {
            out += c == '\t' || c == '\r' || c == '\n' ? ' ' : c;
        }
        out += '\t';
        for (int q = 0; q < record.questionCount; ++q) {
            const char symbol = MarkSymbol(MarkAt(record, t, q), RemovedAt(record, q));
            // A question is known only by its position in the line, so a missing mark must still
            // fill one character: taken, none, disputed gives 10?.
            out += symbol == '\0' ? '0' : symbol;
        }
        out += '\n';
    }
    return out;
}

} // namespace halvestine
