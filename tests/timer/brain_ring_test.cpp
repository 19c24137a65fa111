// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "timer/brain_ring.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace halvestine {
namespace {

constexpr RingTime Ms(std::int64_t ms) {
    return ms * 1000;
}

// The state in one line: the stage, the score, then only what is set.
std::string Describe(const BrainRingMatch& match) {
    const RingState& s = match.State();
    static const char* const kStages[] = {"Waiting", "Announced", "Running", "Answering", "Over"};
    const auto name = [](RingTeam team) { return team == RingTeam::A ? "A" : "B"; };
    std::ostringstream out;
    out << kStages[static_cast<int>(s.stage)] << ' ' << s.score[0] << ':' << s.score[1];
    if (s.stake != 1) {
        out << " stake " << s.stake;
    }
    if (s.answering) {
        out << " answering " << name(*s.answering);
    }
    std::string live;
    for (const RingTeam team : {RingTeam::A, RingTeam::B}) {
        if (match.IsLive(team)) {
            live += name(team);
        }
    }
    if (!live.empty()) {
        out << " live " << live;
    }
    for (const RingTeam team : {RingTeam::A, RingTeam::B}) {
        if (s.falseStart[Index(team)]) {
            out << " falsestart " << name(team);
        }
        if (s.wrong[Index(team)]) {
            out << " wrong " << name(team);
        }
    }
    if (s.lead) {
        out << " lead " << *s.lead / 1000 << "ms";
    }
    if (s.closed) {
        out << (s.takenBy ? std::string(" taken ") + name(*s.takenBy) : std::string(" not taken"));
    }
    if (s.winner) {
        out << " winner " << name(*s.winner);
    }
    return out.str();
}

enum class Event { Announce, Start, PressA, PressB, Right, Wrong, Tick };

struct Step {
    Event event;
    std::int64_t ms; // the event's time; the question's number for Announce
    RingCue cue;
    const char* state; // nullptr: not checked at this step
};

struct Script {
    const char* name;
    BrainRingRules rules;
    std::vector<Step> steps;
};

RingCue Apply(BrainRingMatch& match, const Step& step) {
    switch (step.event) {
    case Event::Announce:
        return match.Announce(static_cast<int>(step.ms));
    case Event::Start:
        return match.Start(Ms(step.ms));
    case Event::PressA:
        return match.Press(RingTeam::A, Ms(step.ms));
    case Event::PressB:
        return match.Press(RingTeam::B, Ms(step.ms));
    case Event::Right:
        return match.Verdict(true, Ms(step.ms));
    case Event::Wrong:
        return match.Verdict(false, Ms(step.ms));
    case Event::Tick:
        return match.Tick(Ms(step.ms));
    }
    return RingCue::None;
}

BrainRingRules Rules(void (*change)(BrainRingRules&) = nullptr) {
    BrainRingRules rules;
    if (change != nullptr) {
        change(rules);
    }
    return rules;
}

using E = Event;
using C = RingCue;

const Script kScripts[] = {
    {"first press answers, right answer scores",
     Rules(),
     {
         {E::Announce, 0, C::None, "Announced 0:0 live AB"},
         {E::Start, 1000, C::Start, "Running 0:0 live AB"},
         {E::PressB, 3000, C::Press, "Answering 0:0 answering B"},
         {E::PressA, 3040, C::None, "Answering 0:0 answering B lead 40ms"},
         {E::Right, 5000, C::None, "Waiting 0:1 lead 40ms taken B"},
     }},
    {"earlier press told later still wins",
     Rules(),
     {
         {E::Announce, 0, C::None, nullptr},
         {E::Start, 1000, C::Start, nullptr},
         {E::PressA, 2005, C::Press, "Answering 0:0 answering A"},
         {E::PressB, 2000, C::Press, "Answering 0:0 answering B lead 5ms"},
         {E::PressA, 2010, C::None, "Answering 0:0 answering B lead 5ms"},
     }},
    {"equal times: the first told answers",
     Rules(),
     {
         {E::Announce, 0, C::None, nullptr},
         {E::Start, 1000, C::Start, nullptr},
         {E::PressA, 1500, C::Press, nullptr},
         {E::PressB, 1500, C::None, "Answering 0:0 answering A lead 0ms"},
     }},
    {"wrong answer: the other team gets 20 s, the first is locked",
     Rules(),
     {
         {E::Announce, 0, C::None, nullptr},
         {E::Start, 0, C::Start, nullptr},
         {E::PressA, 50000, C::Press, nullptr},
         {E::Wrong, 52000, C::None, "Running 0:0 live B wrong A"},
         {E::PressA, 53000, C::None, "Running 0:0 live B wrong A"},
         {E::Tick, 71999, C::Beep, nullptr},
         {E::PressB, 71900, C::Press, "Answering 0:0 answering B wrong A"},
         {E::Wrong, 75000, C::None, "Waiting 0:0 wrong A wrong B not taken"},
     }},
    {"wrong answer with the rest of the time",
     Rules([](BrainRingRules& r) { r.restOfTime = true; }),
     {
         {E::Announce, 0, C::None, nullptr},
         {E::Start, 0, C::Start, nullptr},
         {E::PressA, 50000, C::Press, nullptr},
         {E::Wrong, 52000, C::None, "Running 0:0 live B wrong A"},
         {E::Tick, 56999, C::None, nullptr},
         {E::Tick, 57000, C::Beep, nullptr},
         {E::Tick, 62000, C::TimeUp, "Waiting 0:0 wrong A not taken"},
     }},
    {"the other team's press while locked is not its turn",
     Rules(),
     {
         {E::Announce, 0, C::None, nullptr},
         {E::Start, 0, C::Start, nullptr},
         {E::PressA, 10000, C::Press, nullptr},
         {E::PressB, 11000, C::None, "Answering 0:0 answering A lead 1000ms"},
         {E::Wrong, 12000, C::None, "Running 0:0 live B wrong A"},
         // Told after the turn began, pressed before it: the press while locked.
         {E::PressB, 11500, C::None, "Running 0:0 live B wrong A"},
         {E::PressB, 12500, C::Press, "Answering 0:0 answering B wrong A"},
         {E::Right, 13000, C::None, "Waiting 0:1 wrong A taken B"},
     }},
    {"false start locks the team for the question",
     Rules(),
     {
         {E::Announce, 0, C::None, nullptr},
         {E::PressA, 500, C::FalseStart, "Announced 0:0 live B falsestart A"},
         {E::PressA, 600, C::None, "Announced 0:0 live B falsestart A"},
         {E::Start, 1000, C::Start, "Running 0:0 live B falsestart A"},
         {E::PressA, 1200, C::None, nullptr},
         {E::PressB, 1300, C::Press, "Answering 0:0 answering B falsestart A"},
         {E::Wrong, 2000, C::None, "Waiting 0:0 falsestart A wrong B not taken"},
     }},
    {"a press told after the start but made before it is a false start",
     Rules(),
     {
         {E::Announce, 0, C::None, nullptr},
         {E::Start, 1000, C::Start, nullptr},
         {E::PressB, 999, C::FalseStart, "Running 0:0 live A falsestart B"},
         {E::PressA, 1000, C::Press, "Answering 0:0 answering A falsestart B"},
     }},
    {"both false start: not taken",
     Rules(),
     {
         {E::Announce, 0, C::None, nullptr},
         {E::PressA, 100, C::FalseStart, nullptr},
         {E::PressB, 200, C::FalseStart, "Waiting 0:0 falsestart A falsestart B not taken"},
         {E::Start, 300, C::None, "Waiting 0:0 falsestart A falsestart B not taken"},
     }},
    {"false starts off: an early press is nothing",
     Rules([](BrainRingRules& r) { r.falseStarts = false; }),
     {
         {E::Announce, 0, C::None, "Announced 0:0"},
         {E::PressA, 500, C::None, "Announced 0:0"},
         {E::Start, 1000, C::Start, nullptr},
         {E::PressB, 900, C::None, "Running 0:0 live AB"},
         {E::PressA, 1100, C::Press, "Answering 0:0 answering A"},
     }},
    {"last five seconds beep once each, then time up",
     Rules([](BrainRingRules& r) { r.pressSeconds = 10; }),
     {
         {E::Announce, 0, C::None, nullptr},
         {E::Start, 0, C::Start, nullptr},
         {E::Tick, 4999, C::None, nullptr},
         {E::Tick, 5000, C::Beep, nullptr},
         {E::Tick, 5100, C::None, nullptr},
         {E::Tick, 6000, C::Beep, nullptr},
         {E::Tick, 8500, C::Beep, nullptr}, // a late tick: one beep for the two seconds
         {E::Tick, 9000, C::Beep, nullptr},
         {E::Tick, 9999, C::None, "Running 0:0 live AB"},
         {E::PressA, 10000, C::None, "Running 0:0 live AB"}, // too late, though told early
         {E::Tick, 10000, C::TimeUp, "Waiting 0:0 not taken"},
         {E::PressB, 10100, C::None, "Waiting 0:0 not taken"},
     }},
    {"в копилку: points carry to the next question taken",
     Rules([](BrainRingRules& r) { r.jackpot = true; }),
     {
         {E::Announce, 0, C::None, nullptr},
         {E::Start, 0, C::Start, nullptr},
         {E::Tick, 60000, C::TimeUp, "Waiting 0:0 stake 2 not taken"},
         {E::Announce, 1, C::None, "Announced 0:0 stake 2 live AB"},
         {E::PressA, 10, C::FalseStart, nullptr},
         {E::PressB, 20, C::FalseStart, "Waiting 0:0 stake 3 falsestart A falsestart B not taken"},
         {E::Announce, 2, C::None, nullptr},
         {E::Start, 0, C::Start, nullptr},
         {E::PressA, 100, C::Press, nullptr},
         {E::Right, 200, C::None, "Waiting 3:0 taken A"},
         {E::Announce, 3, C::None, "Announced 3:0 live AB"},
     }},
    {"without копилка a question not taken is worth nothing later",
     Rules(),
     {
         {E::Announce, 0, C::None, nullptr},
         {E::Start, 0, C::Start, nullptr},
         {E::Tick, 60000, C::TimeUp, "Waiting 0:0 not taken"},
         {E::Announce, 1, C::None, nullptr},
         {E::Start, 0, C::Start, nullptr},
         {E::PressA, 100, C::Press, nullptr},
         {E::Right, 200, C::None, "Waiting 1:0 taken A"},
     }},
    {"the target score ends the match and nothing counts after",
     Rules([](BrainRingRules& r) { r.targetScore = 2; }),
     {
         {E::Announce, 0, C::None, nullptr},
         {E::Start, 0, C::Start, nullptr},
         {E::PressB, 100, C::Press, nullptr},
         {E::Right, 200, C::None, "Waiting 0:1 taken B"},
         {E::Announce, 1, C::None, nullptr},
         {E::Start, 0, C::Start, nullptr},
         {E::PressB, 100, C::Press, nullptr},
         {E::Right, 200, C::Win, "Over 0:2 taken B winner B"},
         {E::Announce, 2, C::None, "Over 0:2 taken B winner B"},
         {E::Start, 300, C::None, nullptr},
         {E::PressA, 400, C::None, "Over 0:2 taken B winner B"},
     }},
    {"commands out of turn change nothing",
     Rules(),
     {
         {E::Start, 0, C::None, "Waiting 0:0"},
         {E::PressA, 10, C::None, "Waiting 0:0"},
         {E::Right, 20, C::None, "Waiting 0:0"},
         {E::Announce, 0, C::None, nullptr},
         {E::Right, 30, C::None, "Announced 0:0 live AB"},
         {E::Start, 40, C::Start, nullptr},
         {E::Start, 50, C::None, "Running 0:0 live AB"},
         {E::Wrong, 60, C::None, "Running 0:0 live AB"},
         {E::Announce, 0, C::None, "Running 0:0 live AB"}, // the same question shown again
     }},
    {"moving on from an open question leaves it not taken",
     Rules([](BrainRingRules& r) { r.jackpot = true; }),
     {
         {E::Announce, 0, C::None, nullptr},
         {E::Start, 0, C::Start, nullptr},
         {E::PressA, 100, C::Press, nullptr},
         {E::Announce, 1, C::None, "Announced 0:0 stake 2 live AB"},
     }},
    {"a question only read and left counts for nothing",
     Rules([](BrainRingRules& r) { r.jackpot = true; }),
     {
         {E::Announce, 0, C::None, nullptr},
         {E::PressA, 100, C::FalseStart, nullptr},
         {E::Announce, 1, C::None, "Announced 0:0 live AB"},
         {E::Start, 200, C::Start, nullptr},
         {E::PressA, 300, C::Press, "Answering 0:0 answering A"},
     }},
};

TEST(BrainRingMatch, EventScriptsGiveTheExpectedStates) {
    for (const Script& script : kScripts) {
        SCOPED_TRACE(script.name);
        BrainRingMatch match(script.rules);
        for (std::size_t i = 0; i < script.steps.size(); ++i) {
            const Step& step = script.steps[i];
            SCOPED_TRACE("step " + std::to_string(i));
            EXPECT_EQ(static_cast<int>(Apply(match, step)), static_cast<int>(step.cue));
            if (step.state != nullptr) {
                EXPECT_EQ(Describe(match), step.state);
            }
        }
    }
}

// The clock stands at the press, runs again for the other team, and shows what is left.
TEST(BrainRingMatch, ClockStandsAtThePressAndRestartsForTheOtherTeam) {
    BrainRingMatch match(Rules([](BrainRingRules& r) { r.restOfTime = true; }));
    match.Announce(0);
    EXPECT_EQ(match.Left(Ms(500)), Ms(60000));
    match.Start(Ms(1000));
    EXPECT_EQ(match.Left(Ms(11000)), Ms(50000));
    match.Press(RingTeam::A, Ms(21000));
    EXPECT_EQ(match.Left(Ms(30000)), Ms(40000)); // stands while the team answers
    match.Verdict(false, Ms(40000));
    EXPECT_EQ(match.Left(Ms(45000)), Ms(35000));
    EXPECT_EQ(match.Left(Ms(99000)), 0);
}

struct RecordedSink : RingScoreSink {
    void OnTaken(RingTeam team, int question, const std::vector<int>& pot) override {
        std::string line =
            std::string(team == RingTeam::A ? "A" : "B") + " took " + std::to_string(question);
        for (const int carried : pot) {
            line += " +" + std::to_string(carried);
        }
        lines.push_back(line);
    }
    void OnNotTaken(int question) override {
        lines.push_back("not taken " + std::to_string(question));
    }
    void OnMatchOver(RingTeam winner) override {
        lines.push_back(std::string("winner ") + (winner == RingTeam::A ? "A" : "B"));
    }
    std::vector<std::string> lines;
};

// The seam to the training record: each question once, the pot with the question that takes
// it.
TEST(BrainRingMatch, TellsTheSinkWhatEachQuestionCameTo) {
    BrainRingMatch match(Rules([](BrainRingRules& r) {
        r.jackpot = true;
        r.targetScore = 3;
    }));
    RecordedSink sink;
    match.SetSink(&sink);
    match.Announce(4);
    match.Start(0);
    match.Tick(Ms(60000));
    match.Announce(5);
    match.Start(0);
    match.Press(RingTeam::B, Ms(10));
    match.Verdict(false, Ms(20));
    match.Press(RingTeam::A, Ms(30));
    match.Verdict(false, Ms(40));
    match.Announce(6);
    match.Start(0);
    match.Press(RingTeam::A, Ms(10));
    match.Verdict(true, Ms(20));
    EXPECT_EQ(sink.lines, (std::vector<std::string>{"not taken 4", "not taken 5", "A took 6 +4 +5",
                                                    "winner A"}));
    EXPECT_EQ(match.State().score, (std::array<int, 2>{3, 0}));
}

TEST(BrainRingMatch, ResumesFromAKeptScoreAndPot) {
    const struct {
        const char* name;
        bool jackpot;
        std::array<int, 2> score;
        std::vector<int> pot;
        const char* state;
    } cases[] = {
        {"the pot carries", true, {2, 1}, {7, 8}, "Waiting 2:1 stake 3"},
        {"no pot without копилка", false, {2, 1}, {7, 8}, "Waiting 2:1"},
        {"a won match stays over", true, {1, 5}, {}, "Over 1:5 winner B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BrainRingRules rules;
        rules.jackpot = c.jackpot;
        BrainRingMatch match(rules);
        match.Resume(c.score, c.pot);
        EXPECT_EQ(match.Pot().size(), c.jackpot ? c.pot.size() : 0U);
        EXPECT_EQ(Describe(match), c.state);
    }
}

TEST(BrainRingRules, FromSettingsWithNonsenseHeldInBounds) {
    QuizSettings settings;
    EXPECT_EQ(MakeRingRules(settings).targetScore, 5);
    EXPECT_EQ(MakeRingRules(settings).pressSeconds, 60);
    EXPECT_FALSE(MakeRingRules(settings).restOfTime);
    EXPECT_EQ(MakeRingRules(settings).secondSeconds, 20);
    EXPECT_FALSE(MakeRingRules(settings).jackpot);
    EXPECT_TRUE(MakeRingRules(settings).falseStarts);
    settings.RingTarget = -3;
    settings.RingTime = 0;
    settings.RingRestOfTime = 1;
    settings.RingJackpot = 1;
    settings.RingFalseStarts = 0;
    const BrainRingRules rules = MakeRingRules(settings);
    EXPECT_EQ(rules.targetScore, 1);
    EXPECT_EQ(rules.pressSeconds, 1);
    EXPECT_TRUE(rules.restOfTime);
    EXPECT_TRUE(rules.jackpot);
    EXPECT_FALSE(rules.falseStarts);
}

TEST(BrainRingLead, HundredthsRoundedUp) {
    const struct {
        RingTime lead;
        const char* text;
    } cases[] = {
        {Ms(40), "раньше на 0,04 с"},   {Ms(5), "раньше на 0,01 с"}, {1, "раньше на 0,01 с"},
        {Ms(1234), "раньше на 1,24 с"}, {0, "раньше на 0,00 с"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LeadText(c.lead), c.text) << c.lead;
    }
}

} // namespace
} // namespace halvestine
