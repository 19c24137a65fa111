// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "settings/quiz_settings.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace halvestine {

// Microseconds of one steady clock, the same for every button and for the reader's commands.
using RingTime = std::int64_t;

inline constexpr RingTime kRingSecond = 1'000'000;

enum class RingTeam : std::uint8_t { A = 0, B = 1 };

constexpr int Index(RingTeam team) {
    return static_cast<int>(team);
}
constexpr RingTeam Other(RingTeam team) {
    return team == RingTeam::A ? RingTeam::B : RingTeam::A;
}

// The rules of a match, fixed when it begins.
struct BrainRingRules {
    int targetScore = 5;   // the match ends when a team has so many points
    int pressSeconds = 60; // from «Время» to the last moment a button counts
    // After a wrong answer the other team gets the time left when the first one pressed
    // (true) or `secondSeconds` afresh (false).
    bool restOfTime = false;
    int secondSeconds = 20;
    bool jackpot = false; // «вопрос в копилку»: a question not taken adds its point to the next
    bool falseStarts = true; // a press before «Время» shuts the team out of the question
    int beepSeconds = 5;     // the last seconds of the clock beep once each
};

// The rules as the settings file has them.
BrainRingRules MakeRingRules(const QuizSettings& settings);

enum class RingStage : std::uint8_t {
    Waiting,   // no question yet, or the last one is over
    Announced, // the reader reads: a press now is a false start
    Running,   // the clock runs and the live buttons count
    Answering, // a team pressed: the clock stands and the reader gives the verdict
    Over,      // a team reached the target score
};

// What the match asks to be sounded after an event.
enum class RingCue : std::uint8_t { None, Start, Press, FalseStart, Beep, TimeUp, Win };

// Everything the screens show of the match.
struct RingState {
    RingStage stage = RingStage::Waiting;
    std::array<int, 2> score{};
    int stake = 1;     // the points the current (or next) question is worth
    int question = -1; // the package's question being played, from 0
    // Shut out of this question: by a false start or a wrong answer.
    std::array<bool, 2> out{};
    std::array<bool, 2> falseStart{};
    std::array<bool, 2> wrong{};
    std::optional<RingTeam> answering; // the team that pressed first
    // When each team pressed in the current round, where it did.
    std::array<std::optional<RingTime>, 2> pressedAt{};
    // How much earlier the answering team pressed than the other, once both have.
    std::optional<RingTime> lead;
    bool secondChance = false;       // the other team's turn after a wrong answer
    RingTime roundStart = 0;         // when the clock of this round started
    RingTime deadline = 0;           // while Running: when the clock runs out
    RingTime left = 0;               // while not Running: what the clock shows
    std::optional<RingTeam> takenBy; // the last question closed, when it was taken
    bool closed = false;             // the last question announced is over
    std::optional<RingTeam> winner;
};

// Where the match tells what each question came to, so that it is kept as a training's marks.
class RingScoreSink {
public:
    virtual ~RingScoreSink() = default;
    // The team took `question`, and with it every question of the pot (their points carried).
    virtual void OnTaken(RingTeam team, int question, const std::vector<int>& pot) = 0;
    // Nobody took `question`; with the pot on it stays in the pot.
    virtual void OnNotTaken(int question) = 0;
    virtual void OnMatchOver(RingTeam winner) = 0;
};

// A брейн-ринг match of two teams as a pure state machine: every event carries its time, so
// the order of presses is that of their times, not of their arrival.
class BrainRingMatch {
public:
    explicit BrainRingMatch(BrainRingRules rules);

    void SetSink(RingScoreSink* sink) { m_sink = sink; }
    const BrainRingRules& Rules() const { return m_rules; }
    const RingState& State() const { return m_state; }
    // Questions not taken whose points the next one carries.
    const std::vector<int>& Pot() const { return m_pot; }

    // Goes on from a kept match: the scores, and the questions in the pot.
    void Resume(std::array<int, 2> score, std::vector<int> pot);

    // The reader shows question `question`: a question still played is closed as not taken;
    // one only read before is forgotten.
    RingCue Announce(int question);
    // «Время»: the clock starts at `now`.
    RingCue Start(RingTime now);
    RingCue Press(RingTeam team, RingTime at);
    RingCue Verdict(bool right, RingTime now);
    // The clock at `now`: beeps its last seconds and runs out.
    RingCue Tick(RingTime now);

    // A press of this team would count now (as a press, or as a false start).
    bool IsLive(RingTeam team) const;
    // What the clock shows at `now`, in microseconds.
    RingTime Left(RingTime now) const;

private:
    void StartRound(RingTime now, RingTime length);
    void CloseNotTaken();
    RingCue PressWhileRunning(RingTeam team, RingTime at);
    RingCue PressWhileAnswering(RingTeam team, RingTime at);

    BrainRingRules m_rules;
    RingState m_state;
    std::vector<int> m_pot;
    int m_nextBeep = 0; // the next whole second left that beeps; 0 when none
    RingScoreSink* m_sink = nullptr;
};

// «раньше на 0,04 с»: hundredths of a second, rounded up so that a lead is never shown as 0.
std::string LeadText(RingTime lead);

} // namespace halvestine
