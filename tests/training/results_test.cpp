// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "core/question_list.h"
#include "tests/common/temp_dir.h"
#include "training/results.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halvestine {
namespace {

// A record from rows of marks, one character a question: '1' taken, '0' not, '?' disputed,
// '.' none; `removed` marks «снят» questions with 'X'.
TrainingRecord Record(const std::vector<std::string>& rows, const std::string& removed = {}) {
    // The marks, answers and teams built below stay index-aligned, so team t's row is at t in each
    // of the three.
    TrainingRecord record;
    // The first row sets the width. With no rows, `removed` sets it, which gives a record of
    // questions without teams.
    record.questionCount =
        rows.empty() ? static_cast<int>(removed.size()) : static_cast<int>(rows.front().size());
    // Sized by questionCount, not by `removed`, so a short or omitted `removed` leaves the
    // remaining questions counted. A `removed` longer than the rows would write past the end in
    // the loop below.
    record.removed.assign(static_cast<std::size_t>(record.questionCount), false);
    for (std::size_t q = 0; q < removed.size(); ++q) {
        record.removed[q] = removed[q] == 'X';
    }
    for (const std::string& row : rows) {
        // The size is read before the push, so the first team becomes «Команда 1». Ids stay 0
        // because these records never pass through a store.
        record.teams.push_back({0, "Команда " + std::to_string(record.teams.size() + 1)});
        std::vector<Mark> marks;
        for (const char c : row) {
            marks.push_back(c == '1'   ? Mark::Taken
                            : c == '0' ? Mark::NotTaken
                            : c == '?' ? Mark::Disputed
                                       : Mark::None);
        }
        record.marks.push_back(marks);
        // Passing a count builds a vector of that many empty strings, one answer per question.
        record.answers.emplace_back(row.size());
    }
    return record;
}

// Lists places by team index in the record, not by rank, so a result lines up with the rows given
// to Record.
std::vector<std::string> PlaceTexts(const TrainingResults& results) {
    std::vector<std::string> places;
    for (int t = 0; t < results.TeamCount(); ++t) {
        places.push_back(results.PlaceText(t));
    }
    return places;
}

// Places follow totals, and equal totals share a range. With totals 0, 1, 1, 4, 1, team 3 is
// first, teams 1, 2 and 4 share 2–4, and team 0 is fifth. Disputed and missing marks add nothing,
// so "0?", ".0" and "?." tie at zero.
TEST(TrainingResults, PlacesTeamsAndLetEqualTotalsShareAPlace) {
    const struct {
        const char* why;
        std::vector<std::string> rows;
        // Indexed by team, with an en dash inside a shared range.
        std::vector<std::string> places;
        // Indexed by rank and holding team indices, best first. Tied teams keep their record
        // order, so totals 0, 1, 1, 4, 1 give {3, 1, 2, 4, 0}.
        std::vector<int> standings;
    } cases[] = {
        {"all apart", {"110", "111", "100"}, {"2", "1", "3"}, {1, 0, 2}},
        {"two share the second place",
         {"111", "110", "011", "000"},
         {"1", "2\u20133", "2\u20133", "4"},
         {0, 1, 2, 3}},
        {"two share the first place", {"10", "01", "00"}, {"1\u20132", "1\u20132", "3"}, {0, 1, 2}},
        {"everyone equal", {"0?", ".0", "?."}, {"1\u20133", "1\u20133", "1\u20133"}, {0, 1, 2}},
        {"one team", {"1.0"}, {"1"}, {0}},
        {"three share after the first",
         {"0000", "1000", "0100", "1111", "0010"},
         {"5", "2\u20134", "2\u20134", "1", "2\u20134"},
         {3, 1, 2, 4, 0}},
    };
    for (const auto& c : cases) {
        // An empty tour list is enough here, because places and standings come from whole totals.
        const TrainingResults results(Record(c.rows), {});
        EXPECT_EQ(PlaceTexts(results), c.places) << c.why;
        EXPECT_EQ(results.Standings(), c.standings) << c.why;
    }
}

// Adjacent literals join into one row per team, so the first row is "1101?1". Team 1's row
// "011011" gives 2 in the first tour but 1 in the second, since its take of question 4 is dropped.
TEST(TrainingResults, SumsToursAndCountsTakesWithoutRemovedQuestions) {
    // Two tours of three questions; the fifth question is «снят».
    const TrainingRecord record = Record({"110"
                                          "1?1",
                                          "011"
                                          "011",
                                          "000"
                                          "0.0"},
                                         "....X.");
    // One tour index per question: questions 0 to 2 form tour 0 and questions 3 to 5 form tour 1.
    const TrainingResults results(record, {0, 0, 0, 1, 1, 1});
    ASSERT_EQ(results.TourCount(), 2);
    EXPECT_EQ(results.TourTotal(0, 0), 2);
    EXPECT_EQ(results.TourTotal(0, 1), 2);
    EXPECT_EQ(results.TourTotal(1, 1), 1); // its take of the «снят» question counts for nothing
    EXPECT_EQ(results.Total(0), 4);
    EXPECT_EQ(results.Total(1), 3);
    EXPECT_EQ(results.Total(2), 0);
    // Column sums of the '1' marks, with question 4 forced to 0 although team 1 took it.
    const std::vector<int> taken{1, 2, 1, 1, 0, 2};
    for (int q = 0; q < 6; ++q) {
        EXPECT_EQ(results.TakenCount(q), taken[static_cast<std::size_t>(q)]) << q;
        // The share is over all three teams, whether or not they have a mark, so question 5 gives
        // 2/3.
        EXPECT_DOUBLE_EQ(results.TakenShare(q), taken[static_cast<std::size_t>(q)] / 3.0) << q;
    }
    EXPECT_EQ(results.MarkedCount(4), 2); // «снят» or not, the marks stay
    // The bound is inclusive: questions 0 to 5 are six, less the removed one. The -1 below stands
    // for nothing played yet.
    EXPECT_EQ(results.CountedUpTo(5), 5);
    EXPECT_EQ(results.CountedUpTo(-1), 0);
}

// Every change kept step by step must leave what counting again from the record gives.
void ExpectSameAsRecount(const TrainingResults& kept, const TrainingRecord& record,
                         const std::vector<int>& tours, const std::string& step) {
    // Loop bounds come from the fresh count, and comparing the standings at the end also catches a
    // differing number of teams.
    const TrainingResults fresh(record, tours);
    for (int t = 0; t < fresh.TeamCount(); ++t) {
        EXPECT_EQ(kept.Total(t), fresh.Total(t)) << step << ", team " << t;
        EXPECT_EQ(kept.PlaceText(t), fresh.PlaceText(t)) << step << ", team " << t;
        for (int tour = 0; tour < fresh.TourCount(); ++tour) {
            EXPECT_EQ(kept.TourTotal(t, tour), fresh.TourTotal(t, tour)) << step;
        }
    }
    for (int q = 0; q < fresh.QuestionCount(); ++q) {
        EXPECT_EQ(kept.TakenCount(q), fresh.TakenCount(q)) << step << ", question " << q;
        EXPECT_EQ(kept.MarkedCount(q), fresh.MarkedCount(q)) << step << ", question " << q;
    }
    EXPECT_EQ(kept.Standings(), fresh.Standings()) << step;
}

// The steps cover a first take, a take withdrawn, a dispute turned into a take and a mark cleared,
// over three tours of unequal length, so tour totals, places and per-question counts each have to
// move both ways.
TEST(TrainingResults, KeepsCurrentMarkByMarkAsACountFromScratchWould) {
    const std::vector<int> tours{0, 0, 1, 1, 2};
    TrainingRecord record = Record({".....", ".....", ".....", "....."});
    TrainingResults results(record, tours);
    const struct {
        int team;
        int question;
        Mark mark;
    } steps[] = {
        {0, 0, Mark::Taken},    {1, 0, Mark::Taken},    {2, 4, Mark::Taken},
        {0, 0, Mark::NotTaken}, {3, 2, Mark::Disputed}, {3, 2, Mark::Taken},
        {1, 1, Mark::Taken},    {1, 1, Mark::None},     {0, 4, Mark::Taken},
    };
    int step = 0;
    for (const auto& s : steps) {
        Mark& cell =
            record.marks[static_cast<std::size_t>(s.team)][static_cast<std::size_t>(s.question)];
        // `cell` is a reference into the record, so the old mark must be copied before the
        // assignment. MarkChanged is then called with the record already holding the new mark.
        const Mark before = cell;
        cell = s.mark;
        results.MarkChanged(record, s.team, s.question, before, s.mark);
        ExpectSameAsRecount(results, record, tours, "mark " + std::to_string(++step));
    }
    // «Снят» and given back, with marks changed in between.
    record.removed[4] = true;
    // As with marks, the record is changed first and the results are told afterwards.
    results.RemovedChanged(record, 4);
    ExpectSameAsRecount(results, record, tours, "removed");
    EXPECT_EQ(results.TakenCount(4), 0);
    // This take must not count yet, but must not be lost either: it shows up once the question is
    // given back.
    record.marks[1][4] = Mark::Taken;
    results.MarkChanged(record, 1, 4, Mark::None, Mark::Taken);
    ExpectSameAsRecount(results, record, tours, "marked while removed");
    record.removed[4] = false;
    results.RemovedChanged(record, 4);
    ExpectSameAsRecount(results, record, tours, "given back");
    // Teams 2 and 0 took question 4 in the steps, and team 1 took it while it was removed.
    EXPECT_EQ(results.TakenCount(4), 3);
}

TEST(ToursOf, NumbersThePackagesToursInTheirOrder) {
    const testing::TempDir dir;
    CQuestionList list;
    ASSERT_TRUE(
        list.Load(dir.Write("tury.4s", "? Разминка без тура?\n! да\n\n"
                                       "## Тур 1\n\n? Первый?\n! раз\n\n? Второй?\n! два\n\n"
                                       "## Тур 2\n\n? Третий?\n! три\n")));
    EXPECT_EQ(list.TourOf(0), -1);
    EXPECT_EQ(list.TourOf(1), 0);
    EXPECT_EQ(list.TourOf(3), 1);
    EXPECT_EQ(list.TourOf(4), -1); // outside the list
    // The warm-up question has no tour in the list (-1), yet ToursOf puts it in tour 0 with the
    // two questions of «Тур 1», so the numbering starts at 0 without gaps.
    EXPECT_EQ(ToursOf(list), (std::vector<int>{0, 0, 0, 1}));

    CQuestionList untoured;
    ASSERT_TRUE(untoured.Load(dir.Write("bez.4s", "? Один?\n! раз\n\n? Два?\n! два\n")));
    // A package without tour headings gives an empty vector rather than a single tour, and
    // TrainingResults takes that as no tours.
    EXPECT_TRUE(ToursOf(untoured).empty());
    const TrainingResults results(Record({"11"}), ToursOf(untoured));
    EXPECT_EQ(results.TourCount(), 0);
    EXPECT_EQ(results.TourOf(0), -1);
}

} // namespace
} // namespace halvestine
