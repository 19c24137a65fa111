// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "timer/question_timer.h"

#include "resources/resource_ids.h"
#include "tests/timer/phase_stretch.h"
#include "timer/phase_schedule.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace halvestine {
namespace {

std::string MainText(int n) {
    return "text Прошло секунд основного времени: " + std::to_string(n);
}
std::string ExtraText(int n) {
    return "text Идет дополнительное время: " + std::to_string(n);
}
std::string Position(int n) {
    return "position " + std::to_string(n);
}

const char* const kRange60 = "range 60";
const char* const kYellow = "colour 255 255 0";
const char* const kStartTick = "start tick";
const char* const kStopTick = "stop tick";
const char* const kCaptionStop = "caption Стоп";
const char* const kCaptionStart = "caption Старт";

// Every call the timer makes on the window, in order.
class RecordingTimerDisplay : public TimerDisplay {
public:
    void SetBarRange(std::uint16_t upper) override { Add("range " + std::to_string(upper)); }
    void SetBarColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) override {
        Add("colour " + std::to_string(red) + " " + std::to_string(green) + " " +
            std::to_string(blue));
    }
    void SetBarPosition(int position) override { Add(Position(position)); }
    void DrawTimerText(const std::string& text) override { Add("text " + text); }
    void SetButtonCaption(const std::string& text) override { Add("caption " + text); }
    void StartTick() override { Add(kStartTick); }
    void StopTick() override { Add(kStopTick); }
    void PlaySoundFile(const std::filesystem::path& path) override { Add("play " + path.string()); }

    // The calls since the last Take.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

protected:
    void Add(std::string event) { events.push_back(std::move(event)); }

private:
    std::vector<std::string> events;
};

// A timer driving a recording window; the automatic answers it asks for are counted.
class TimerTest : public ::testing::Test {
protected:
    // Starts a count and ticks it as the window would, until it stops or `maxTicks` have come;
    // returns the events of each tick (index 0 holds the start's own).
    std::vector<std::vector<std::string>> Run(int maxTicks) {
        std::vector<std::vector<std::string>> ticks;
        timer.OnCommand(ids::kCmdTimerToggle);
        ticks.push_back(display.Take());
        for (int i = 0; i < maxTicks && timer.IsRunning(); ++i) {
            timer.OnTimerTick();
            ticks.push_back(display.Take());
        }
        return ticks;
    }

    QuizSettings settings;
    RecordingTimerDisplay display;
    int answers = 0;
    QuestionTimer timer{settings, display, [this] { ++answers; }};
};

TEST_F(TimerTest, DefaultRunCountsToSixtyAndStopsWithTheMainTimeSound) {
    settings.Notification2 = 1;
    settings.Sound2 = "/snd/gong.wav";
    const auto ticks = Run(1000);

    EXPECT_EQ(ticks[0], (std::vector<std::string>{kRange60, kYellow, kStartTick, kCaptionStop}));
    ASSERT_EQ(ticks.size(), 61u);
    for (int n = 1; n < 60; ++n) {
        EXPECT_EQ(ticks[n], (std::vector<std::string>{Position(n), MainText(n)})) << n;
    }
    EXPECT_EQ(ticks[60], (std::vector<std::string>{Position(60), MainText(60), "play /snd/gong.wav",
                                                   kStopTick, Position(0), kCaptionStart}));
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_EQ(timer.GetElapsed(), 0);
    EXPECT_EQ(timer.GetLimit(), 60);
}

TEST_F(TimerTest, ExtraTimeRunsFromTheMainTimeToTheSecondWarning) {
    settings.Notification3 = 1;
    settings.Sound3 = "/snd/bell.wav";
    settings.Notification2 = 1; // on, with an empty path: the built-in signal at 60
    const auto ticks = Run(1000);

    ASSERT_EQ(ticks.size(), 71u);
    EXPECT_EQ(ticks[59], (std::vector<std::string>{Position(59), MainText(59)}));
    EXPECT_EQ(ticks[60],
              (std::vector<std::string>{Position(60), ExtraText(0), "play :/sounds/signal2.wav"}));
    EXPECT_EQ(ticks[65], (std::vector<std::string>{Position(65), ExtraText(5)}));
    EXPECT_EQ(ticks[70],
              (std::vector<std::string>{Position(70), ExtraText(10), "play /snd/bell.wav",
                                        kStopTick, Position(0), kCaptionStart}));
    EXPECT_EQ(timer.GetLimit(), 70);
}

TEST_F(TimerTest, StopBeforeTheFirstTickDrawsAndPlaysNothing) {
    settings.AutoAnswer = 1;
    settings.Notification1 = settings.Notification2 = settings.Notification3 = 1;
    settings.Sound1 = settings.Sound2 = settings.Sound3 = "/snd/any.wav";

    timer.OnCommand(ids::kCmdTimerStart);
    EXPECT_TRUE(timer.IsRunning());
    display.Take();
    timer.OnCommand(ids::kCmdTimerToggle);
    EXPECT_EQ(display.Take(), (std::vector<std::string>{kStopTick, Position(0), kCaptionStart}));
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_EQ(answers, 0);
}

TEST_F(TimerTest, ManualStopNeverShowsTheAnswer) {
    settings.AutoAnswer = 1;
    for (const int stopCommand : {ids::kCmdTimerStop, ids::kCmdTimerToggle}) {
        SCOPED_TRACE(stopCommand);
        timer.OnCommand(ids::kCmdTimerStart);
        for (int n = 0; n < 59; ++n) {
            timer.OnTimerTick();
        }
        display.Take();
        timer.OnCommand(stopCommand);
        // A stop neither draws nor erases text and leaves range and colour alone.
        EXPECT_EQ(display.Take(),
                  (std::vector<std::string>{kStopTick, Position(0), kCaptionStart}));
        EXPECT_FALSE(timer.IsRunning());
        EXPECT_EQ(answers, 0);
    }
}

TEST_F(TimerTest, AutomaticStopAsksForTheAnswerOnlyWithAutoAnswerOn) {
    for (const int autoAnswer : {1, 7, 0}) {
        SCOPED_TRACE(autoAnswer);
        answers = 0;
        settings.AutoAnswer = autoAnswer;
        settings.Time2 = 3;
        std::vector<std::string> atAnswer;
        QuestionTimer caseTimer(settings, display, [&] {
            ++answers;
            atAnswer = display.Take(); // the stop is done before the answer is asked for
        });
        caseTimer.StartTimer();
        for (int n = 0; n < 3; ++n) {
            caseTimer.OnTimerTick();
        }
        ASSERT_FALSE(caseTimer.IsRunning());
        EXPECT_EQ(answers, autoAnswer != 0 ? 1 : 0);
        if (autoAnswer != 0) {
            ASSERT_FALSE(atAnswer.empty());
            EXPECT_EQ(atAnswer.back(), kCaptionStart);
        }
        display.Take();
    }
    // Without anyone to ask, the stop is the same.
    settings.AutoAnswer = 1;
    QuestionTimer alone(settings, display, {});
    alone.StartTimer();
    for (int n = 0; n < 3; ++n) {
        alone.OnTimerTick();
    }
    EXPECT_FALSE(alone.IsRunning());
}

TEST_F(TimerTest, CommandsFollowTheirEnableRules) {
    // The options command's rule belongs to the window, not to the timer.
    const int commands[] = {ids::kCmdTimerToggle, ids::kCmdTimerStart, ids::kCmdTimerStop,
                            ids::kCmdOptions, ids::kCmdNextQuestion};
    const std::map<int, bool> stopped = {{ids::kCmdTimerToggle, true},
                                         {ids::kCmdTimerStart, true},
                                         {ids::kCmdTimerStop, false},
                                         {ids::kCmdOptions, false},
                                         {ids::kCmdNextQuestion, false}};
    const std::map<int, bool> running = {{ids::kCmdTimerToggle, true},
                                         {ids::kCmdTimerStart, false},
                                         {ids::kCmdTimerStop, true},
                                         {ids::kCmdOptions, false},
                                         {ids::kCmdNextQuestion, false}};
    for (const int command : commands) {
        EXPECT_EQ(timer.IsCommandEnabled(command), stopped.at(command)) << command;
    }
    // Esc while stopped does nothing.
    timer.OnCommand(ids::kCmdTimerStop);
    EXPECT_TRUE(display.Take().empty());

    timer.OnCommand(ids::kCmdTimerStart);
    EXPECT_TRUE(timer.IsRunning());
    for (const int command : commands) {
        EXPECT_EQ(timer.IsCommandEnabled(command), running.at(command)) << command;
    }
    timer.OnTimerTick();
    timer.OnTimerTick();
    display.Take();
    // Ctrl+Space while running neither restarts nor resets the count.
    timer.OnCommand(ids::kCmdTimerStart);
    EXPECT_TRUE(display.Take().empty());
    EXPECT_EQ(timer.GetElapsed(), 2);

    timer.OnCommand(ids::kCmdTimerStop);
    EXPECT_FALSE(timer.IsRunning());
}

TEST_F(TimerTest, EveryStartCountsAfreshWithTheSettingsOfThatMoment) {
    timer.OnCommand(ids::kCmdTimerToggle);
    for (int n = 0; n < 10; ++n) {
        timer.OnTimerTick();
    }
    timer.OnCommand(ids::kCmdTimerToggle);
    settings.Time2 = 20;
    settings.Notification3 = 1;
    settings.Time3 = 25;
    display.Take();
    timer.OnCommand(ids::kCmdTimerToggle);
    EXPECT_EQ(display.Take(),
              (std::vector<std::string>{"range 20", kYellow, kStartTick, kCaptionStop}));
    EXPECT_EQ(timer.GetLimit(), 25);
    timer.OnTimerTick();
    EXPECT_EQ(display.Take(), (std::vector<std::string>{Position(1), MainText(1)}));
}

// Runs that differ only in their settings.
struct RunCase {
    const char* name;
    std::function<void(QuizSettings&)> set;
    int maxTicks;
    std::string range;
    int stopsAt;                                     // 0: still running after maxTicks
    std::vector<std::pair<int, std::string>> texts;  // tick -> text drawn
    std::vector<std::pair<int, std::string>> sounds; // every sound played, in order
};

std::ostream& operator<<(std::ostream& out, const RunCase& c) {
    return out << c.name;
}

class TimerRun : public TimerTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(TimerRun, TicksTextsSoundsAndStop) {
    const RunCase& c = GetParam();
    settings.Sound1 = "one.wav";
    settings.Sound2 = "two.wav";
    settings.Sound3 = "three.wav";
    c.set(settings);
    const auto ticks = Run(c.maxTicks);

    ASSERT_FALSE(ticks.empty());
    ASSERT_FALSE(ticks[0].empty());
    EXPECT_EQ(ticks[0][0], c.range);
    if (c.stopsAt == 0) {
        EXPECT_TRUE(timer.IsRunning());
        EXPECT_EQ(ticks.size(), static_cast<std::size_t>(c.maxTicks) + 1);
    } else {
        EXPECT_FALSE(timer.IsRunning());
        ASSERT_EQ(ticks.size(), static_cast<std::size_t>(c.stopsAt) + 1);
        EXPECT_EQ(ticks.back().back(), kCaptionStart);
    }
    for (const auto& [tick, text] : c.texts) {
        ASSERT_LT(static_cast<std::size_t>(tick), ticks.size());
        ASSERT_GE(ticks[tick].size(), 2u);
        EXPECT_EQ(ticks[tick][0], Position(tick)) << "tick " << tick;
        EXPECT_EQ(ticks[tick][1], text) << "tick " << tick;
    }
    std::vector<std::pair<int, std::string>> sounds;
    for (std::size_t tick = 0; tick < ticks.size(); ++tick) {
        for (const std::string& event : ticks[tick]) {
            if (event.rfind("play ", 0) == 0) {
                sounds.emplace_back(static_cast<int>(tick), event.substr(5));
            }
        }
    }
    EXPECT_EQ(sounds, c.sounds);
}

const RunCase kRuns[] = {
    {"AllWarnings_InTheirOrder",
     [](QuizSettings& s) { s.Notification1 = s.Notification2 = s.Notification3 = 1; },
     1000,
     kRange60,
     70,
     {{50, MainText(50)}, {60, ExtraText(0)}, {70, ExtraText(10)}},
     {{50, "one.wav"}, {60, "two.wav"}, {70, "three.wav"}}},
    {"SwitchesOff_NothingPlays",
     [](QuizSettings&) {},
     1000,
     kRange60,
     60,
     {{1, MainText(1)}, {60, MainText(60)}},
     {}},
    {"MainTimeZero_NeverEnds",
     [](QuizSettings& s) {
         s.Time2 = 0;
         s.Notification2 = 1;
     },
     500,
     "range 0",
     0,
     {{1, MainText(1)}, {500, MainText(500)}},
     {}},
    {"MainTimeZeroWithSecondWarning_ExtraTimeFromTheFirstTick",
     [](QuizSettings& s) {
         s.Time2 = 0;
         s.Notification3 = 1;
         s.Time3 = 0;
     },
     300,
     "range 0",
     0,
     {{1, ExtraText(1)}, {300, ExtraText(300)}},
     {}},
    {"CoincidingTimes_SoundsOneTwoThree",
     [](QuizSettings& s) {
         s.Notification1 = s.Notification2 = s.Notification3 = 1;
         s.Time1 = s.Time2 = s.Time3 = 60;
     },
     1000,
     kRange60,
     60,
     {{59, MainText(59)}, {60, ExtraText(0)}},
     {{60, "one.wav"}, {60, "two.wav"}, {60, "three.wav"}}},
    {"SecondWarningBeforeMainTime_EndsThereInMainTime",
     [](QuizSettings& s) {
         s.Notification1 = s.Notification2 = s.Notification3 = 1;
         s.Time1 = 55;
         s.Time3 = 50;
     },
     1000,
     kRange60,
     50,
     {{50, MainText(50)}},
     {{50, "three.wav"}}},
    {"FirstWarningAfterLimit_NeverSounds",
     [](QuizSettings& s) {
         s.Notification1 = 1;
         s.Time1 = 61;
     },
     1000,
     kRange60,
     60,
     {},
     {}},
    {"WarningTimesZeroOrBelow_NeverSound",
     [](QuizSettings& s) {
         s.Notification1 = s.Notification3 = 1;
         s.Time1 = 0;
         s.Time2 = 5;
         s.Time3 = -3;
     },
     100,
     "range 5",
     0,
     {{1, MainText(1)}, {5, ExtraText(0)}, {100, ExtraText(95)}},
     {}},
    {"SwitchOnWithEmptyPath_PlaysTheBuiltInSignal",
     [](QuizSettings& s) {
         s.Notification1 = s.Notification2 = s.Notification3 = 1;
         s.Sound1.clear();
         s.Sound3.clear();
         s.Time1 = 10;
     },
     1000,
     kRange60,
     70,
     {},
     {{10, ":/sounds/signal1.wav"}, {60, "two.wav"}, {70, ":/sounds/signal3.wav"}}},
    {"SwitchesOffWithEmptyPaths_NothingPlays",
     [](QuizSettings& s) {
         s.Sound1.clear();
         s.Sound2.clear();
         s.Sound3.clear();
         s.Time1 = 10;
     },
     1000,
     kRange60,
     60,
     {},
     {}},
    {"SwitchStoredAsFive_CountsAsOn",
     [](QuizSettings& s) {
         s.Notification1 = 5;
         s.Time1 = 3;
         s.Time2 = 4;
     },
     100,
     "range 4",
     4,
     {{4, MainText(4)}},
     {{3, "one.wav"}}},
    {"MainTime65536_RangeZero",
     [](QuizSettings& s) {
         s.Time2 = 65536;
         s.Notification2 = 1;
     },
     70000,
     "range 0",
     65536,
     {{65536, MainText(65536)}},
     {{65536, "two.wav"}}},
    {"MainTime70000_RangeLowSixteenBits",
     [](QuizSettings& s) { s.Time2 = 70000; },
     80000,
     "range 4464",
     70000,
     {{4464, MainText(4464)}, {70000, MainText(70000)}},
     {}},
    {"NegativeMainTime_RangeWrapsAndExtraTimeFromIt",
     [](QuizSettings& s) {
         s.Time2 = -1;
         s.Notification3 = 1;
         s.Time3 = 3;
     },
     100,
     "range 65535",
     3,
     {{1, ExtraText(2)}, {3, ExtraText(4)}},
     {{3, "three.wav"}}},
    {"LowestMainTime_ExtraTimeWithoutOverflow",
     [](QuizSettings& s) {
         s.Time2 = -2147483647 - 1;
         s.Notification3 = 1;
         s.Time3 = 2;
     },
     100,
     "range 0",
     2,
     {{1, ExtraText(-2147483647)}},
     {{2, "three.wav"}}},
};

INSTANTIATE_TEST_SUITE_P(Settings, TimerRun, ::testing::ValuesIn(kRuns),
                         [](const auto& test) { return std::string(test.param.name); });

// ---- Phases and parts ----------------------------------------------------------------

std::string PhaseEvent(Phase phase, int left, int part, int parts) {
    return "phase " + std::string(PhaseName(phase)) + " " + std::to_string(left) + " part " +
           std::to_string(part) + "/" + std::to_string(parts);
}

// The recording window with the players' screen's calls as well.
class PhaseRecordingDisplay : public RecordingTimerDisplay {
public:
    void ShowPhase(const PhasePlan& plan, const PhaseState& state) override {
        Add(PhaseEvent(state.phase, state.secondsLeft, state.part, plan.kind.parts));
    }
    void EndPhases(bool manual) override { Add(manual ? "end manual" : "end"); }
};

using test::Stretch;

struct PhaseCase {
    const char* name;
    std::function<void(QuizSettings&)> adjust;
    QuestionKind kind;
    int mainTime;                           // the bar's range
    int parts;                              // as the players' screen counts them
    std::vector<Stretch> stretches;         // every tick from the start to the last
    std::map<int, std::vector<int>> sounds; // tick -> the warning sounds played then
    std::map<int, std::string> texts;       // some ticks -> the text over the bar
    // Ticks after which the count waits for the reader's start -> the button's caption then.
    std::map<int, std::string> waits;
};

std::ostream& operator<<(std::ostream& out, const PhaseCase& c) {
    return out << c.name;
}

class PhaseRun : public ::testing::TestWithParam<PhaseCase> {
protected:
    PhaseRun() {
        // Every sound on, each with a file of its own.
        settings.Notification1 = settings.Notification2 = settings.Notification3 = 1;
        settings.Sound1 = "/snd/1.wav";
        settings.Sound2 = "/snd/2.wav";
        settings.Sound3 = "/snd/3.wav";
        settings.AutoAnswer = 1;
        timer.SetQuestionKind([this] { return kind; });
    }

    QuizSettings settings;
    QuestionKind kind;
    PhaseRecordingDisplay display;
    int answers = 0;
    QuestionTimer timer{settings, display, [this] { ++answers; }};
};

TEST_P(PhaseRun, EveryTickShowsItsPhasePartTextAndSounds) {
    const PhaseCase& c = GetParam();
    if (c.adjust) {
        c.adjust(settings);
    }
    kind = c.kind;
    timer.OnCommand(ids::kCmdTimerToggle);
    std::vector<std::vector<std::string>> ticks{display.Take()};
    std::map<int, std::vector<std::string>> resumed; // tick -> the events of the start after it
    while (timer.IsRunning() && ticks.size() < 1000) {
        EXPECT_FALSE(timer.IsWaiting());
        timer.OnTimerTick();
        ticks.push_back(display.Take());
        if (timer.IsWaiting()) {
            // No tick comes while it waits; the reader's start goes on with the next part.
            EXPECT_FALSE(timer.IsCommandEnabled(ids::kCmdTimerPause));
            EXPECT_TRUE(timer.IsCommandEnabled(ids::kCmdTimerStart));
            timer.OnCommand(ids::kCmdTimerToggle);
            resumed[static_cast<int>(ticks.size()) - 1] = display.Take();
        }
    }
    const int last = c.stretches.back().to;
    ASSERT_EQ(ticks.size(), static_cast<std::size_t>(last + 1));

    const Stretch& first = c.stretches.front();
    EXPECT_EQ(ticks[0],
              (std::vector<std::string>{
                  "range " + std::to_string(c.mainTime), kYellow, kStartTick, kCaptionStop,
                  PhaseEvent(first.phase, first.leftAtFrom, first.part, c.parts)}));
    for (const Stretch& s : c.stretches) {
        for (int n = std::max(s.from, 1); n <= s.to; ++n) {
            SCOPED_TRACE(::testing::Message() << "tick " << n);
            const std::vector<std::string>& events = ticks[static_cast<std::size_t>(n)];
            ASSERT_GE(events.size(), 3u);
            EXPECT_EQ(events[0], Position(n));
            const auto text = c.texts.find(n);
            if (text != c.texts.end()) {
                EXPECT_EQ(events[1], "text " + text->second);
            }
            EXPECT_EQ(events[2], PhaseEvent(s.phase, s.leftAtFrom - (n - s.from), s.part, c.parts));
            std::vector<std::string> rest(events.begin() + 3, events.end());
            std::vector<std::string> expected;
            const auto due = c.sounds.find(n);
            if (due != c.sounds.end()) {
                for (const int k : due->second) {
                    expected.push_back("play /snd/" + std::to_string(k) + ".wav");
                }
            }
            if (n == last) {
                for (const char* stop : {kStopTick, "position 0", kCaptionStart, "end"}) {
                    expected.push_back(stop);
                }
            }
            const auto wait = c.waits.find(n);
            if (wait != c.waits.end()) {
                expected.push_back(kStopTick);
                expected.push_back("caption " + wait->second);
                ASSERT_EQ(resumed[n].size(), 4u);
                EXPECT_EQ(resumed[n][0], kStartTick);
                EXPECT_EQ(resumed[n][1], kCaptionStop);
                // The next part shows whole until its first second has passed.
                const Stretch& next = *std::find_if(c.stretches.begin(), c.stretches.end(),
                                                    [n](const Stretch& t) { return t.from > n; });
                EXPECT_EQ(resumed[n][3],
                          PhaseEvent(Phase::Discussion, next.leftAtFrom + 1, next.part, c.parts));
            } else {
                EXPECT_EQ(resumed.count(n), 0u);
            }
            EXPECT_EQ(rest, expected);
        }
    }
    EXPECT_EQ(answers, 1);
}

const QuestionKind kDuplet{QuestionForm::Duplet, 2};
const QuestionKind kBlitz{QuestionForm::Blitz, 3};

const PhaseCase kPhaseCases[] = {
    {"Ordinary",
     nullptr,
     {},
     60,
     1,
     {{0, 49, Phase::Discussion, 60, 1},
      {50, 59, Phase::TenSecondsLeft, 10, 1},
      {60, 69, Phase::WriteAnswers, 10, 1},
      {70, 70, Phase::TimeUp, 0, 1}},
     {{50, {1}}, {60, {2}}, {70, {3}}},
     {{1, "Прошло секунд основного времени: 1"},
      {59, "Прошло секунд основного времени: 59"},
      {60, "Идет дополнительное время: 0"},
      {70, "Идет дополнительное время: 10"}},
     {}},
    // Each part ends with its signal and «Время!»; the first warning has no place in parts.
    {"Duplet",
     nullptr,
     kDuplet,
     60,
     2,
     {{0, 29, Phase::Discussion, 30, 1},
      {30, 30, Phase::TimeUp, 0, 1},
      {31, 59, Phase::Discussion, 29, 2},
      {60, 69, Phase::WriteAnswers, 10, 2},
      {70, 70, Phase::TimeUp, 0, 2}},
     {{30, {2}}, {60, {2}}, {70, {3}}},
     {{5, "Дуплет, часть 1 из 2: прошло 5 с"},
      {30, "Дуплет, часть 1 из 2: прошло 30 с"},
      {31, "Дуплет, часть 2 из 2: прошло 1 с"},
      {65, "Идет дополнительное время: 5"}},
     {{30, "Старт: часть 2 из 2"}}},
    {"BlitzCountingDown",
     [](QuizSettings& s) { s.Countdown = 1; },
     kBlitz,
     60,
     3,
     {{0, 19, Phase::Discussion, 20, 1},
      {20, 20, Phase::TimeUp, 0, 1},
      {21, 39, Phase::Discussion, 19, 2},
      {40, 40, Phase::TimeUp, 0, 2},
      {41, 59, Phase::Discussion, 19, 3},
      {60, 69, Phase::WriteAnswers, 10, 3},
      {70, 70, Phase::TimeUp, 0, 3}},
     {{20, {2}}, {40, {2}}, {60, {2}}, {70, {3}}},
     {{1, "Блиц, часть 1 из 3: осталось 19 с"},
      {45, "Блиц, часть 3 из 3: осталось 15 с"},
      {62, "Осталось секунд дополнительного времени: 8"},
      {70, "Время!"}},
     {{20, "Старт: часть 2 из 3"}, {40, "Старт: часть 3 из 3"}}},
    {"MainTimeChangedCountingDown",
     [](QuizSettings& s) {
         s.Countdown = 1;
         s.Time1 = 35;
         s.Time2 = 45;
         s.Time3 = 60;
     },
     {},
     45,
     1,
     {{0, 34, Phase::Discussion, 45, 1},
      {35, 44, Phase::TenSecondsLeft, 10, 1},
      {45, 59, Phase::WriteAnswers, 15, 1},
      {60, 60, Phase::TimeUp, 0, 1}},
     {{35, {1}}, {45, {2}}, {60, {3}}},
     {{1, "Осталось секунд основного времени: 44"},
      {44, "Осталось секунд основного времени: 1"},
      {45, "Осталось секунд дополнительного времени: 15"}},
     {}},
    {"TenSecondsPhaseOff",
     [](QuizSettings& s) { s.Notification1 = 0; },
     {},
     60,
     1,
     {{0, 59, Phase::Discussion, 60, 1},
      {60, 69, Phase::WriteAnswers, 10, 1},
      {70, 70, Phase::TimeUp, 0, 1}},
     {{60, {2}}, {70, {3}}},
     {{50, "Прошло секунд основного времени: 50"}},
     {}},
    {"DupletWithPartsOffTimedAsAnOrdinaryQuestion",
     [](QuizSettings& s) { s.TimeParts = 0; },
     kDuplet,
     60,
     1,
     {{0, 49, Phase::Discussion, 60, 1},
      {50, 59, Phase::TenSecondsLeft, 10, 1},
      {60, 69, Phase::WriteAnswers, 10, 1},
      {70, 70, Phase::TimeUp, 0, 1}},
     {{50, {1}}, {60, {2}}, {70, {3}}},
     {{5, "Прошло секунд основного времени: 5"}},
     {}},
};

INSTANTIATE_TEST_SUITE_P(Questions, PhaseRun, ::testing::ValuesIn(kPhaseCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(PhaseStop, AManualStopEndsThePhasesAndTheNextStartTimesTheQuestionThenShown) {
    QuizSettings settings;
    PhaseRecordingDisplay display;
    QuestionTimer timer(settings, display, nullptr);
    QuestionKind kind{QuestionForm::Duplet, 2};
    timer.SetQuestionKind([&kind] { return kind; });
    timer.OnCommand(ids::kCmdTimerStart);
    timer.OnTimerTick();
    display.Take();
    // The reader moves on while the duplet is timed: its count runs on in its parts.
    kind = QuestionKind{};
    timer.OnTimerTick();
    const std::vector<std::string> second = display.Take();
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[2], PhaseEvent(Phase::Discussion, 28, 1, 2));
    timer.OnCommand(ids::kCmdTimerStop);
    EXPECT_EQ(display.Take(),
              (std::vector<std::string>{kStopTick, Position(0), kCaptionStart, "end manual"}));
    timer.OnCommand(ids::kCmdTimerStart);
    EXPECT_EQ(display.Take().back(), PhaseEvent(Phase::Discussion, 60, 1, 1));
    EXPECT_EQ(timer.GetLimit(), 60);
}

TEST(PhasePause, APauseHoldsTheCountWhereItIsAndTheSameCommandGoesOn) {
    QuizSettings settings;
    PhaseRecordingDisplay display;
    int answers = 0;
    QuestionTimer timer(settings, display, [&answers] { ++answers; });
    EXPECT_FALSE(timer.IsCommandEnabled(ids::kCmdTimerPause));
    timer.OnCommand(ids::kCmdTimerPause); // nothing to pause
    EXPECT_TRUE(display.Take().empty());
    timer.OnCommand(ids::kCmdTimerStart);
    for (int i = 0; i < 5; ++i) {
        timer.OnTimerTick();
    }
    display.Take();
    ASSERT_TRUE(timer.IsCommandEnabled(ids::kCmdTimerPause));
    timer.OnCommand(ids::kCmdTimerPause);
    EXPECT_TRUE(timer.IsPaused());
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_EQ(display.Take(), (std::vector<std::string>{
                                  kStopTick, "text Пауза · Прошло секунд основного времени: 5",
                                  PhaseEvent(Phase::Discussion, 55, 1, 1)}));
    timer.OnCommand(ids::kCmdTimerPause);
    EXPECT_FALSE(timer.IsPaused());
    EXPECT_EQ(display.Take(), (std::vector<std::string>{kStartTick, kCaptionStop,
                                                        "text Прошло секунд основного времени: 5",
                                                        PhaseEvent(Phase::Discussion, 55, 1, 1)}));
    timer.OnTimerTick();
    EXPECT_EQ(timer.GetElapsed(), 6);
    // A stop while paused ends the count as any manual stop does.
    timer.OnCommand(ids::kCmdTimerPause);
    display.Take();
    timer.OnCommand(ids::kCmdTimerStop);
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_FALSE(timer.IsPaused());
    EXPECT_EQ(display.Take(),
              (std::vector<std::string>{kStopTick, Position(0), kCaptionStart, "end manual"}));
    EXPECT_EQ(answers, 0);
}

} // namespace
} // namespace halvestine
