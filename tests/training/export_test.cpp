// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "training/export.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halvestine {
namespace {

using Row = std::vector<std::string>;

// Reads CSV as a spreadsheet does: ';' between fields, CR LF between rows, quoted fields
// with doubled quotes. The BOM must lead.
std::vector<Row> ParseCsv(const std::string& text) {
    // The three bytes are the UTF-8 byte order mark. EXPECT is used because ASSERT needs a
    // function that returns void.
    EXPECT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
    std::vector<Row> rows;
    Row row;
    std::string field;
    // While this is set, ';' and line ends are part of the field, which is how a name of two lines
    // comes back whole.
    bool quoted = false;
    // Starts at 3, behind the byte order mark, which would otherwise end up in the first heading.
    for (std::size_t i = 3; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // The doubled quote has to be tried before the single one, or its first half would end
            // the field. In «Эрудит"""» the first two quotes give one character and the third
            // closes the field.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ';') {
            row.push_back(field);
            field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // The last field of a row has no ';' after it, so the line end has to store it before
            // the row is stored.
            row.push_back(field);
            field.clear();
            rows.push_back(row);
            row.clear();
            ++i;
        } else {
            // A lone CR or LF outside quotes lands here as well and stays in the field, so rows
            // ended in any other way would not be split.
            field += c;
        }
    }
    EXPECT_FALSE(quoted) << "a quote left open";
    // Rows are stored only at CR LF, so anything left over here would be missing from the result.
    EXPECT_TRUE(row.empty() && field.empty()) << "the last row has no line end";
    return rows;
}

// Builds a record by hand. The length of removed sets the number of questions, and marks holds one
// row for each name, in the same order, with one mark for each question.
TrainingRecord Training(const std::vector<std::string>& names,
                        const std::vector<std::vector<Mark>>& marks, std::vector<bool> removed) {
    TrainingRecord record;
    // Taken before the move on the next line, which leaves removed without a dependable size. The
    // answers below read record.removed for the same reason.
    record.questionCount = static_cast<int>(removed.size());
    record.removed = std::move(removed);
    for (const std::string& name : names) {
        record.teams.push_back({0, name});
    }
    record.marks = marks;
    // An empty text for each team and question, so the table has its full shape.
    record.answers.assign(names.size(), std::vector<std::string>(record.removed.size()));
    return record;
}

constexpr Mark T = Mark::Taken;
constexpr Mark N = Mark::NotTaken;
constexpr Mark D = Mark::Disputed;
constexpr Mark O = Mark::None;

TEST(ResultsCsv, ReadsBackAsTheTableWithToursAndEveryMark) {
    const TrainingRecord record =
        Training({"Сфинкс", "Ложная тревога"}, {{T, N, D, T, O}, {T, T, O, N, T}},
                 {false, false, false, true, false});
    // The second argument gives the tour of each question, counted from 0: the first three belong
    // to «Тур 1» and the last two to «Тур 2».
    const TrainingResults results(record, {0, 0, 0, 1, 1});
    const std::vector<Row> rows = ParseCsv(ResultsCsv(record, results));
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0], (Row{"Команда", "Взято", "Тур 1", "Тур 2", "1", "2", "3", "4", "5"}));
    // Three taken: questions 1 and 2 in the first tour and 5 in the second. The missing mark is an
    // empty cell.
    EXPECT_EQ(rows[1], (Row{"Ложная тревога", "3", "2", "1", "1", "1", "", "X", "1"}));
    // Question 4 was removed, so the team's Taken there shows as X and counts neither in the total
    // nor in the second tour: 1, 1, 0.
    EXPECT_EQ(rows[2], (Row{"Сфинкс", "1", "1", "0", "1", "0", "?", "X", ""}));
}

TEST(ResultsCsv, PutsTheBestFirstAndKeepsTiedTeamsInTheirOrderOnScreen) {
    // The teams took 1, 2, 3 and 2 questions, so the two with 2 have to keep the order they were
    // given in, А before Б.
    const TrainingRecord record =
        Training({"Третья", "Вторая А", "Первая", "Вторая Б"},
                 {{N, N, T}, {T, T, N}, {T, T, T}, {N, T, T}}, {false, false, false});
    const std::vector<Row> rows = ParseCsv(ResultsCsv(record, TrainingResults(record, {})));
    ASSERT_EQ(rows.size(), 5U);
    const std::vector<std::string> expected{"Первая", "Вторая А", "Вторая Б", "Третья"};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(rows[i + 1][0], expected[i]) << i;
    }
    // Every cell still belongs to its team.
    EXPECT_EQ(rows[3], (Row{"Вторая Б", "2", "0", "1", "1"}));
    EXPECT_EQ(rows[4], (Row{"Третья", "1", "0", "0", "1"}));
}

TEST(ResultsCsv, QuotesNamesThatASpreadsheetWouldCut) {
    // A separator, quotes, a line end, spaces at the edges, a plain name and an empty one. All
    // teams take the one question, so the tie keeps them in this order.
    const std::vector<std::string> names{"Мы; они",      "Клуб \"Эрудит\"", "Две\r\nстроки",
                                         " С пробелом ", "Обычное имя",     ""};
    const TrainingRecord record =
        Training(names, std::vector<std::vector<Mark>>(names.size(), {T}), {false});
    const std::string csv = ResultsCsv(record, TrainingResults(record, {}));
    const std::vector<Row> rows = ParseCsv(csv);
    ASSERT_EQ(rows.size(), names.size() + 1);
    for (std::size_t t = 0; t < names.size(); ++t) {
        EXPECT_EQ(rows[t + 1], (Row{names[t], "1", "1"})) << names[t];
    }
    // Looks at the raw text, as ParseCsv reads a quoted and an unquoted plain name alike.
    EXPECT_NE(csv.find("Обычное имя;1;1"), std::string::npos) << "plain names stay unquoted";
    EXPECT_NE(csv.find("\"Клуб \"\"Эрудит\"\"\""), std::string::npos);
}

TEST(ResultsCsv, WithoutToursHasNoTourColumnsAndWithoutTeamsOnlyItsHead) {
    const TrainingRecord record = Training({}, {}, {false, false});
    const std::vector<Row> rows = ParseCsv(ResultsCsv(record, TrainingResults(record, {})));
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0], (Row{"Команда", "Взято", "1", "2"}));
}

// Reads the rating site's lines back into names and marks.
std::vector<std::pair<std::string, std::string>> ParseRating(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        const std::size_t end = text.find('\n', begin);
        EXPECT_NE(end, std::string::npos) << "the last line has no line end";
        const std::string line = text.substr(begin, end - begin);
        // The last tab is the separator, so a tab left inside a name would stay in the name and
        // fail the comparison.
        const std::size_t tab = line.rfind('\t');
        EXPECT_NE(tab, std::string::npos) << line;
        lines.emplace_back(line.substr(0, tab), line.substr(tab + 1));
        begin = end + 1;
    }
    return lines;
}

TEST(RatingSiteText, WritesOneLineATeamAndOneCharacterAQuestion) {
    // The second team took three questions and the first only one, yet the lines keep the order of
    // the record, unlike the CSV. NotTaken and no mark both become 0, and the tab in the name
    // becomes a space.
    const TrainingRecord record = Training({"Сфинкс", "Имя\tс табуляцией", "Ничья"},
                                           {{T, N, D, T, O}, {O, T, T, N, T}, {N, N, N, N, N}},
                                           {false, false, false, true, false});
    const auto lines = ParseRating(RatingSiteText(record));
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0], (std::pair<std::string, std::string>{"Сфинкс", "10?X0"}));
    EXPECT_EQ(lines[1], (std::pair<std::string, std::string>{"Имя с табуляцией", "011X1"}));
    EXPECT_EQ(lines[2], (std::pair<std::string, std::string>{"Ничья", "000X0"}));
}

TEST(MarkSymbol, WritesTheRatingSitesMarks) {
    EXPECT_EQ(MarkSymbol(Mark::Taken, false), '1');
    EXPECT_EQ(MarkSymbol(Mark::NotTaken, false), '0');
    EXPECT_EQ(MarkSymbol(Mark::Disputed, false), '?');
    // No mark gives a zero character, and each export puts its own sign there: an empty cell in
    // the CSV, a 0 in the rating text.
    EXPECT_EQ(MarkSymbol(Mark::None, false), '\0');
    // Removal goes before the mark, whatever it was.
    EXPECT_EQ(MarkSymbol(Mark::Taken, true), 'X');
    EXPECT_EQ(MarkSymbol(Mark::None, true), 'X');
}

} // namespace
} // namespace halvestine
