// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "tests/timer/phase_stretch.h"
#include "timer/phase_schedule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace halvestine {
namespace {

using test::Stretch;

struct PlanCase {
    const char* name;
    std::function<void(QuizSettings&)> adjust;
    QuestionKind kind;
    bool timeParts;
    int limit;
    int partCount;
    std::vector<Stretch> stretches;      // every second from 0 to limit
    std::map<int, std::set<int>> sounds; // second -> the warning sounds due then
};

void PrintTo(const PlanCase& c, std::ostream* out) {
    *out << c.name;
}

QuizSettings WithBothWarnings() {
    QuizSettings settings;
    settings.Notification1 = 1;
    settings.Notification3 = 1;
    return settings;
}

const QuestionKind kOrdinary{};
const QuestionKind kDuplet{QuestionForm::Duplet, 2};
const QuestionKind kBlitz{QuestionForm::Blitz, 3};

class PhaseSequence : public testing::TestWithParam<PlanCase> {};

TEST_P(PhaseSequence, EverySecondShowsItsPhaseCountdownPartAndSounds) {
    const PlanCase& c = GetParam();
    QuizSettings settings = WithBothWarnings();
    if (c.adjust) {
        c.adjust(settings);
    }
    const PhasePlan plan = MakePhasePlan(settings, c.kind, c.timeParts);
    ASSERT_EQ(plan.limit, c.limit);

    int expectedSecond = 0;
    for (const Stretch& s : c.stretches) {
        ASSERT_EQ(s.from, expectedSecond) << "the table leaves out a second";
        for (int e = s.from; e <= s.to; ++e) {
            SCOPED_TRACE(testing::Message() << "second " << e);
            const PhaseState state = PhaseAt(plan, e);
            EXPECT_EQ(state.phase, s.phase);
            EXPECT_EQ(state.secondsLeft, s.leftAtFrom - (e - s.from));
            EXPECT_EQ(state.part, s.part);
            EXPECT_EQ(state.partCount, c.partCount);
            EXPECT_EQ(state.ends, e == c.limit);
            const auto due = c.sounds.find(e);
            for (int k = 1; k <= 3; ++k) {
                EXPECT_EQ(state.IsSoundDue(k), due != c.sounds.end() && due->second.contains(k))
                    << "sound " << k;
            }
        }
        expectedSecond = s.to + 1;
    }
    EXPECT_EQ(expectedSecond, c.limit + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Plans, PhaseSequence,
    testing::Values(PlanCase{"OrdinaryWithBothWarnings",
                             nullptr,
                             kOrdinary,
                             true,
                             70,
                             1,
                             {{0, 49, Phase::Discussion, 60, 1},
                              {50, 59, Phase::TenSecondsLeft, 10, 1},
                              {60, 69, Phase::WriteAnswers, 10, 1},
                              {70, 70, Phase::TimeUp, 0, 1}},
                             {{50, {1}}, {60, {2}}, {70, {3}}}},
                    PlanCase{"OrdinaryWithoutWarnings",
                             [](QuizSettings& s) { s.Notification1 = s.Notification3 = 0; },
                             kOrdinary,
                             true,
                             60,
                             1,
                             {{0, 59, Phase::Discussion, 60, 1}, {60, 60, Phase::TimeUp, 0, 1}},
                             {{60, {2}}}},
                    PlanCase{"MainTimeAndWarningsMoved",
                             [](QuizSettings& s) {
                                 s.Time1 = 35;
                                 s.Time2 = 45;
                                 s.Time3 = 60;
                             },
                             kOrdinary,
                             true,
                             60,
                             1,
                             {{0, 34, Phase::Discussion, 45, 1},
                              {35, 44, Phase::TenSecondsLeft, 10, 1},
                              {45, 59, Phase::WriteAnswers, 15, 1},
                              {60, 60, Phase::TimeUp, 0, 1}},
                             {{35, {1}}, {45, {2}}, {60, {3}}}},
                    // The first warning after the main time: no warning phase, but its sound plays
                    // in the writing time as it always has.
                    PlanCase{"MainTimeShortenedBelowTheFirstWarning",
                             [](QuizSettings& s) { s.Time2 = 45; },
                             kOrdinary,
                             true,
                             70,
                             1,
                             {{0, 44, Phase::Discussion, 45, 1},
                              {45, 69, Phase::WriteAnswers, 25, 1},
                              {70, 70, Phase::TimeUp, 0, 1}},
                             {{45, {2}}, {50, {1}}, {70, {3}}}},
                    PlanCase{"WritingPhaseOff",
                             [](QuizSettings& s) { s.Notification3 = 0; },
                             kOrdinary,
                             true,
                             60,
                             1,
                             {{0, 49, Phase::Discussion, 60, 1},
                              {50, 59, Phase::TenSecondsLeft, 10, 1},
                              {60, 60, Phase::TimeUp, 0, 1}},
                             {{50, {1}}, {60, {2}}}},
                    // Each part ends with «Время!» and the signal; the next part counts on at once.
                    PlanCase{"Duplet",
                             nullptr,
                             kDuplet,
                             true,
                             70,
                             2,
                             {{0, 29, Phase::Discussion, 30, 1},
                              {30, 30, Phase::TimeUp, 0, 1},
                              {31, 59, Phase::Discussion, 29, 2},
                              {60, 69, Phase::WriteAnswers, 10, 2},
                              {70, 70, Phase::TimeUp, 0, 2}},
                             {{30, {2}}, {60, {2}}, {70, {3}}}},
                    PlanCase{"BlitzWithoutTheWritingPhase",
                             [](QuizSettings& s) { s.Notification3 = 0; },
                             kBlitz,
                             true,
                             60,
                             3,
                             {{0, 19, Phase::Discussion, 20, 1},
                              {20, 20, Phase::TimeUp, 0, 1},
                              {21, 39, Phase::Discussion, 19, 2},
                              {40, 40, Phase::TimeUp, 0, 2},
                              {41, 59, Phase::Discussion, 19, 3},
                              {60, 60, Phase::TimeUp, 0, 3}},
                             {{20, {2}}, {40, {2}}, {60, {2}}}},
                    // The parts do not depend on the main time; the writing time is the extra time.
                    PlanCase{"BlitzOfFourPartsWithTheTimesMoved",
                             [](QuizSettings& s) {
                                 s.Time2 = 45;
                                 s.Time3 = 50;
                             },
                             QuestionKind{QuestionForm::Blitz, 4},
                             true,
                             85,
                             4,
                             {{0, 19, Phase::Discussion, 20, 1},
                              {20, 20, Phase::TimeUp, 0, 1},
                              {21, 39, Phase::Discussion, 19, 2},
                              {40, 40, Phase::TimeUp, 0, 2},
                              {41, 59, Phase::Discussion, 19, 3},
                              {60, 60, Phase::TimeUp, 0, 3},
                              {61, 79, Phase::Discussion, 19, 4},
                              {80, 84, Phase::WriteAnswers, 5, 4},
                              {85, 85, Phase::TimeUp, 0, 4}},
                             {{20, {2}}, {40, {2}}, {60, {2}}, {80, {2}}, {85, {3}}}},
                    // A second warning before the main time leaves no writing time: the last part's
                    // end is also the end of the count.
                    PlanCase{"DupletWithTheSecondWarningBeforeTheMainTime",
                             [](QuizSettings& s) { s.Time3 = 40; },
                             QuestionKind{QuestionForm::Duplet, 1},
                             true,
                             60,
                             2,
                             {{0, 29, Phase::Discussion, 30, 1},
                              {30, 30, Phase::TimeUp, 0, 1},
                              {31, 59, Phase::Discussion, 29, 2},
                              {60, 60, Phase::TimeUp, 0, 2}},
                             {{30, {2}}, {60, {2, 3}}}},
                    PlanCase{"DupletTimedAsAnOrdinaryQuestionWhenPartsAreOff",
                             nullptr,
                             kDuplet,
                             false,
                             70,
                             1,
                             {{0, 49, Phase::Discussion, 60, 1},
                              {50, 59, Phase::TenSecondsLeft, 10, 1},
                              {60, 69, Phase::WriteAnswers, 10, 1},
                              {70, 70, Phase::TimeUp, 0, 1}},
                             {{50, {1}}, {60, {2}}, {70, {3}}}}),
    [](const testing::TestParamInfo<PlanCase>& param) { return std::string(param.param.name); });

// Today's rules for an ordinary question, as the timer has always applied them at a tick.
struct OldTick {
    std::string text;
    std::set<int> sounds;
    bool stops;
};

OldTick OldRules(const QuizSettings& s, int elapsed) {
    OldTick tick;
    const bool secondWarning = s.Notification3 != 0;
    if (elapsed >= s.Time2 && secondWarning) {
        const auto extra = static_cast<std::int32_t>(std::int64_t{elapsed} - std::int64_t{s.Time2});
        tick.text = "Идет дополнительное время: " + std::to_string(extra);
    } else {
        tick.text = "Прошло секунд основного времени: " + std::to_string(elapsed);
    }
    if (elapsed == s.Time1 && s.Notification1 != 0) {
        tick.sounds.insert(1);
    }
    if (elapsed == s.Time2) {
        tick.sounds.insert(2);
    }
    if (elapsed == s.Time3 && secondWarning) {
        tick.sounds.insert(3);
    }
    tick.stops = elapsed == (secondWarning ? s.Time3 : s.Time2);
    return tick;
}

// Odd times from hand-edited settings files included: nothing changes for an ordinary
// question, with or without the parts timed apart.
TEST(OrdinaryPlan, KeepsTodaysLimitTextsAndSoundsForAnySettings) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    for (const int n1 : {0, 1, 5}) {
        for (const int n3 : {0, 1}) {
            for (const int t1 : {-5, 0, 1, 50, 60, 75}) {
                for (const int t2 : {kMin, -3, 0, 1, 45, 60, 65536}) {
                    for (const int t3 : {-1, 1, 45, 60, 70, kMax}) {
                        QuizSettings s;
                        s.Notification1 = n1;
                        s.Notification3 = n3;
                        s.Time1 = t1;
                        s.Time2 = t2;
                        s.Time3 = t3;
                        SCOPED_TRACE(testing::Message()
                                     << n1 << " " << n3 << " " << t1 << " " << t2 << " " << t3);
                        for (const bool timeParts : {true, false}) {
                            const PhasePlan plan = MakePhasePlan(s, kOrdinary, timeParts);
                            ASSERT_EQ(plan.limit, n3 != 0 ? t3 : t2);
                            ASSERT_EQ(plan.mainTime, t2); // the bar's full scale
                            for (int e = 1; e <= 100; ++e) {
                                const OldTick old = OldRules(s, e);
                                const PhaseState state = PhaseAt(plan, e);
                                ASSERT_EQ(TimerText(plan, e, false), old.text) << e;
                                ASSERT_EQ(state.ends, old.stops) << e;
                                for (int k = 1; k <= 3; ++k) {
                                    ASSERT_EQ(state.IsSoundDue(k), old.sounds.contains(k))
                                        << e << " sound " << k;
                                }
                                ASSERT_GE(state.secondsLeft, 0) << e;
                            }
                        }
                    }
                }
            }
        }
    }
}

TEST(PhasePlan, NothingIsDueAtTheStart) {
    QuizSettings s = WithBothWarnings();
    s.Time1 = s.Time2 = s.Time3 = 0;
    for (const QuestionKind& kind : {kOrdinary, kDuplet, kBlitz}) {
        const PhaseState state = PhaseAt(MakePhasePlan(s, kind, true), 0);
        EXPECT_FALSE(state.ends);
        for (int k = 1; k <= 3; ++k) {
            EXPECT_FALSE(state.IsSoundDue(k)) << k;
        }
    }
}

TEST(PhasePlan, HugeTimesFromTheSettingsFileNeitherOverflowNorEndTheCount) {
    QuizSettings s = WithBothWarnings();
    s.Time2 = std::numeric_limits<int>::min();
    s.Time3 = std::numeric_limits<int>::max();
    const PhasePlan duplet = MakePhasePlan(s, kDuplet, true);
    EXPECT_EQ(duplet.limit, std::numeric_limits<int>::max());
    const PhaseState writing = PhaseAt(duplet, 61);
    EXPECT_EQ(writing.phase, Phase::WriteAnswers);
    EXPECT_EQ(writing.secondsLeft, std::numeric_limits<int>::max() - 61);
    EXPECT_FALSE(writing.ends);

    const PhasePlan blitz = MakePhasePlan(s, QuestionKind{QuestionForm::Blitz, 1 << 30}, true);
    EXPECT_EQ(blitz.mainTime, std::numeric_limits<int>::max());
    EXPECT_EQ(PhaseAt(blitz, 1).phase, Phase::Discussion);
}

TEST(TimerText, ShowsSecondsLeftWithCountdownAndNamesTheParts) {
    struct Case {
        QuestionKind kind;
        int notification3;
        int elapsed;
        bool countdown;
        const char* text;
    };
    const Case cases[] = {
        {kOrdinary, 1, 0, true, "Осталось секунд основного времени: 60"},
        {kOrdinary, 1, 55, true, "Осталось секунд основного времени: 5"},
        {kOrdinary, 1, 60, true, "Осталось секунд дополнительного времени: 10"},
        {kOrdinary, 1, 69, true, "Осталось секунд дополнительного времени: 1"},
        {kOrdinary, 1, 70, true, "Время!"},
        {kOrdinary, 0, 60, true, "Время!"},
        {kOrdinary, 1, 55, false, "Прошло секунд основного времени: 55"},
        {kOrdinary, 1, 62, false, "Идет дополнительное время: 2"},
        {kDuplet, 1, 5, true, "Дуплет, часть 1 из 2: осталось 25 с"},
        {kDuplet, 1, 5, false, "Дуплет, часть 1 из 2: прошло 5 с"},
        {kDuplet, 1, 30, true, "Дуплет, часть 1 из 2: осталось 0 с"},
        {kDuplet, 1, 30, false, "Дуплет, часть 1 из 2: прошло 30 с"},
        {kDuplet, 1, 31, true, "Дуплет, часть 2 из 2: осталось 29 с"},
        {kDuplet, 1, 31, false, "Дуплет, часть 2 из 2: прошло 1 с"},
        {kDuplet, 1, 65, true, "Осталось секунд дополнительного времени: 5"},
        {kDuplet, 1, 65, false, "Идет дополнительное время: 5"},
        {kDuplet, 1, 70, true, "Время!"},
        {kBlitz, 0, 45, true, "Блиц, часть 3 из 3: осталось 15 с"},
        {kBlitz, 0, 60, false, "Прошло секунд основного времени: 60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QuizSettings s;
        s.Notification3 = c.notification3;
        EXPECT_EQ(TimerText(MakePhasePlan(s, c.kind, true), c.elapsed, c.countdown), c.text);
    }
}

TEST(TimerText, PartCaptionAndPhaseNamesAreThePlayersWords) {
    const QuizSettings s = WithBothWarnings();
    const PhasePlan blitz = MakePhasePlan(s, kBlitz, true);
    EXPECT_EQ(PartCaption(blitz, PhaseAt(blitz, 25)), "Блиц, часть 2 из 3");
    const PhasePlan ordinary = MakePhasePlan(s, kDuplet, false);
    EXPECT_EQ(PartCaption(ordinary, PhaseAt(ordinary, 25)), "");

    EXPECT_EQ(PhaseName(PhaseAt(ordinary, 10).phase), "Обсуждение");
    EXPECT_EQ(PhaseName(PhaseAt(ordinary, 50).phase), "Осталось 10 секунд");
    EXPECT_EQ(PhaseName(PhaseAt(ordinary, 60).phase), "Записывайте ответы");
    EXPECT_EQ(PhaseName(PhaseAt(ordinary, 70).phase), "Время!");
}

TEST(PartWait, EachPartButTheLastWaitsForTheReadersStart) {
    struct Case {
        QuestionKind kind;
        bool timeParts;
        std::vector<int> waits; // the seconds after which the count waits
        std::vector<std::string> captions;
    };
    const Case cases[] = {
        {kOrdinary, true, {}, {}},
        {kDuplet, true, {30}, {"Старт: часть 2 из 2"}},
        {kBlitz, true, {20, 40}, {"Старт: часть 2 из 3", "Старт: часть 3 из 3"}},
        {QuestionKind{QuestionForm::Blitz, 4},
         true,
         {20, 40, 60},
         {"Старт: часть 2 из 4", "Старт: часть 3 из 4", "Старт: часть 4 из 4"}},
        {kDuplet, false, {}, {}},
    };
    for (const Case& c : cases) {
        const PhasePlan plan = MakePhasePlan(WithBothWarnings(), c.kind, c.timeParts);
        std::vector<int> waits;
        std::vector<std::string> captions;
        for (int elapsed = 0; elapsed <= plan.limit + 5; ++elapsed) {
            if (WaitsForNextPart(plan, elapsed)) {
                waits.push_back(elapsed);
                captions.push_back(NextPartCaption(plan, elapsed));
            }
        }
        EXPECT_EQ(waits, c.waits) << plan.kind.parts;
        EXPECT_EQ(captions, c.captions);
    }
}

// However narrow the bar, one wording fits, and every wording keeps its number.
TEST(TimerText, ShorterWordingsKeepTheNumberAndComeFullestFirst) {
    struct Case {
        QuestionKind kind;
        int elapsed;
        bool countdown;
        bool paused;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {kOrdinary,
         62,
         true,
         false,
         {"Осталось секунд дополнительного времени: 8", "Записывайте ответы: 8 с", "Запись: 8 с",
          "8 с"}},
        {kOrdinary,
         62,
         false,
         false,
         {"Идет дополнительное время: 2", "Доп. время: 2 с", "Запись: 2 с", "2 с"}},
        {kOrdinary,
         12,
         false,
         false,
         {"Прошло секунд основного времени: 12", "Прошло: 12 с", "12 с"}},
        {kOrdinary,
         12,
         true,
         false,
         {"Осталось секунд основного времени: 48", "Осталось: 48 с", "48 с"}},
        {kOrdinary, 70, true, false, {"Время!"}},
        {kBlitz,
         25,
         true,
         false,
         {"Блиц, часть 2 из 3: осталось 15 с", "Часть 2 из 3: 15 с", "2/3: 15 с", "15 с"}},
        {kDuplet,
         5,
         false,
         true,
         {"Пауза · Дуплет, часть 1 из 2: прошло 5 с", "Пауза · Часть 1 из 2: 5 с",
          "Пауза · 1/2: 5 с", "Пауза · 5 с", "Пауза"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts.front());
        const PhasePlan plan = MakePhasePlan(WithBothWarnings(), c.kind, true);
        const std::vector<std::string> texts = TimerTexts(plan, c.elapsed, c.countdown, c.paused);
        EXPECT_EQ(texts, c.texts);
        if (!c.paused) {
            EXPECT_EQ(texts.front(), TimerText(plan, c.elapsed, c.countdown));
        }
        for (std::size_t i = 1; i < texts.size(); ++i) {
            EXPECT_LT(texts[i].size(), texts[i - 1].size());
        }
    }
    PhaseState paused;
    paused.paused = true;
    EXPECT_EQ(ShownPhaseName(paused), "Пауза");
    EXPECT_EQ(ShownPhaseName(PhaseState{}), "Обсуждение");
}

} // namespace
} // namespace halvestine
