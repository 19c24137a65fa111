// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "timer/brain_ring.h"

#include "resources/resource_ids.h"
#include "resources/string_table.h"

#include <algorithm>
#include <utility>

namespace halvestine {

namespace {

// Lower bounds for the settings: a target of 0 would end a resumed 0:0 match at once, and a clock
// of 0 seconds would leave no moment before its deadline to press in.
constexpr int kMinTarget = 1;
constexpr int kMinSeconds = 1;

} // namespace

BrainRingRules MakeRingRules(const QuizSettings& settings) {
    BrainRingRules rules;
    rules.targetScore = std::max(kMinTarget, settings.RingTarget);
    rules.pressSeconds = std::max(kMinSeconds, settings.RingTime);
    rules.restOfTime = settings.RingRestOfTime != 0;
    rules.secondSeconds = std::max(kMinSeconds, settings.RingSecondTime);
    rules.jackpot = settings.RingJackpot != 0;
    rules.falseStarts = settings.RingFalseStarts != 0;
    return rules;
}

// The full press time is set here so that Left() has a clock to show before the first question.
BrainRingMatch::BrainRingMatch(BrainRingRules rules) : m_rules(rules) {
    m_state.left = static_cast<RingTime>(m_rules.pressSeconds) * kRingSecond;
}

void BrainRingMatch::Resume(std::array<int, 2> score, std::vector<int> pot) {
    m_state = RingState();
    m_state.score = score;
    m_state.left = static_cast<RingTime>(m_rules.pressSeconds) * kRingSecond;
    // Without the jackpot a kept pot is dropped, so the stake below comes out as 1. With it, a pot
    // of two questions makes the next one worth 3.
    m_pot = m_rules.jackpot ? std::move(pot) : std::vector<int>();
    m_state.stake = 1 + static_cast<int>(m_pot.size());
    for (const RingTeam team : {RingTeam::A, RingTeam::B}) {
        if (m_state.score[Index(team)] >= m_rules.targetScore) {
            m_state.stage = RingStage::Over;
            m_state.winner = team;
        }
    }
}

RingCue BrainRingMatch::Announce(int question) {
    if (m_state.stage == RingStage::Over) {
        return RingCue::None;
    }
    if (m_state.stage != RingStage::Waiting && !m_state.closed) {
        if (m_state.question == question) {
            return RingCue::None; // the same question shown again
        }
        // A question left while it is played is not taken; one only read (the reader
        // stepping through the package) was never played and counts for nothing.
        if (m_state.stage != RingStage::Announced) {
            CloseNotTaken();
        }
    }
    // Starting from a fresh state clears the false starts, presses and verdicts of the last
    // question; only the score and the stake go on. It is built after CloseNotTaken, which may
    // just have raised the stake.
    RingState next;
    next.stage = RingStage::Announced;
    next.score = m_state.score;
    next.stake = m_state.stake;
    next.question = question;
    next.left = static_cast<RingTime>(m_rules.pressSeconds) * kRingSecond;
    m_state = next;
    m_nextBeep = 0;
    return RingCue::None;
}

// Leaves `out` alone, so a team shut out earlier stays out in the second round. Clearing
// `pressedAt` makes a team that pressed in the first round press again.
void BrainRingMatch::StartRound(RingTime now, RingTime length) {
    m_state.stage = RingStage::Running;
    m_state.roundStart = now;
    m_state.deadline = now + length;
    m_state.pressedAt = {};
    m_state.lead.reset();
    // Only the crossings of whole seconds still ahead beep.
    m_nextBeep = m_rules.beepSeconds;
    // A round of 60 s keeps the first beep at 5 s left. A round of 3.5 s skips 5 and 4 and begins
    // at 3, and one of exactly 5 s begins at 4, so that no beep falls on the start.
    while (m_nextBeep > 0 && static_cast<RingTime>(m_nextBeep) * kRingSecond >= length) {
        --m_nextBeep;
    }
}

RingCue BrainRingMatch::Start(RingTime now) {
    if (m_state.stage != RingStage::Announced) {
        return RingCue::None;
    }
    StartRound(now, static_cast<RingTime>(m_rules.pressSeconds) * kRingSecond);
    return RingCue::Start;
}

RingCue BrainRingMatch::Press(RingTeam team, RingTime at) {
    const int t = Index(team);
    switch (m_state.stage) {
    case RingStage::Announced:
        if (!m_rules.falseStarts || m_state.out[t]) {
            return RingCue::None;
        }
        m_state.out[t] = true;
        m_state.falseStart[t] = true;
        if (m_state.out[0] && m_state.out[1]) {
            // The stage is still Announced here, so the clock goes on showing the full time and
            // not 0.
            CloseNotTaken(); // nobody may press for it any more
        }
        return RingCue::FalseStart;
    case RingStage::Running:
        return PressWhileRunning(team, at);
    case RingStage::Answering:
        return PressWhileAnswering(team, at);
    default:
        return RingCue::None;
    }
}

RingCue BrainRingMatch::PressWhileRunning(RingTeam team, RingTime at) {
    const int t = Index(team);
    // A press exactly at the deadline is too late. One made before it counts even when told
    // afterwards, provided no Tick has closed the question first, so presses should be passed on
    // before the tick.
    if (m_state.out[t] || at >= m_state.deadline) {
        return RingCue::None;
    }
    if (at < m_state.roundStart) {
        // Pressed before the clock started, though told after it: before «Время» that is a
        // false start; before the other team's turn it is a press while locked.
        if (m_state.secondChance || !m_rules.falseStarts) {
            return RingCue::None;
        }
        m_state.out[t] = true;
        m_state.falseStart[t] = true;
        if (m_state.out[0] && m_state.out[1]) {
            CloseNotTaken();
        }
        return RingCue::FalseStart;
    }
    m_state.stage = RingStage::Answering;
    m_state.answering = team;
    m_state.pressedAt[t] = at;
    // The clock stops at the time of the press, not of its arrival: pressing 12.5 s into a 60 s
    // round leaves 47.5 s. Verdict gives this remainder to the other team under `restOfTime`.
    m_state.left = m_state.deadline - at;
    return RingCue::Press;
}

RingCue BrainRingMatch::PressWhileAnswering(RingTeam team, RingTime at) {
    const int t = Index(team);
    const RingTeam first = *m_state.answering;
    if (team == first || m_state.out[t] || m_state.pressedAt[t] || at < m_state.roundStart) {
        return RingCue::None; // held, bounced, shut out, or before this round
    }
    // Example: A is told first with 2,000,000 and B then arrives with 1,960,000. B becomes the
    // answering team, the clock gains the 40,000 between them, and that is also the lead. On equal
    // times the team told first keeps the answer.
    const RingTime firstAt = *m_state.pressedAt[Index(first)];
    m_state.pressedAt[t] = at;
    if (at < firstAt && at < m_state.deadline) {
        // Told later but pressed earlier (both within one pass of the window's loop): the
        // earlier press wins.
        m_state.answering = team;
        m_state.left = m_state.deadline - at;
        m_state.lead = firstAt - at;
        return RingCue::Press;
    }
    m_state.lead = at - firstAt;
    return RingCue::None;
}

RingCue BrainRingMatch::Verdict(bool right, RingTime now) {
    if (m_state.stage != RingStage::Answering) {
        return RingCue::None;
    }
    const RingTeam team = *m_state.answering;
    const int t = Index(team);
    // The score, stage, stake and pot are settled before the sink is called, so a sink that looks
    // at the match sees the question closed and the pot empty. The old pot reaches it as an
    // argument. OnMatchOver follows OnTaken, once the stage is Over.
    if (right) {
        m_state.score[t] += m_state.stake;
        m_state.takenBy = team;
        m_state.answering.reset();
        m_state.closed = true;
        m_state.stage = RingStage::Waiting;
        m_state.stake = 1;
        const std::vector<int> pot = std::exchange(m_pot, {});
        if (m_sink != nullptr) {
            m_sink->OnTaken(team, m_state.question, pot);
        }
        if (m_state.score[t] >= m_rules.targetScore) {
            m_state.stage = RingStage::Over;
            m_state.winner = team;
            if (m_sink != nullptr) {
                m_sink->OnMatchOver(team);
            }
            return RingCue::Win;
        }
        return RingCue::None;
    }
    m_state.out[t] = true;
    m_state.wrong[t] = true;
    m_state.answering.reset();
    const RingTeam other = Other(team);
    // With `restOfTime` the length is what was left at the press, so the time spent answering
    // costs the other team nothing.
    const RingTime length = m_rules.restOfTime
                                ? m_state.left
                                : static_cast<RingTime>(m_rules.secondSeconds) * kRingSecond;
    // After a wrong answer in the second round both teams are out, so a question has at most two
    // rounds.
    if (m_state.out[Index(other)] || length <= 0) {
        CloseNotTaken();
        return RingCue::None;
    }
    // Set before the round runs, so that PressWhileRunning ignores a press older than the new
    // start instead of taking it for a false start.
    m_state.secondChance = true;
    StartRound(now, length);
    return RingCue::None;
}

RingCue BrainRingMatch::Tick(RingTime now) {
    if (m_state.stage != RingStage::Running) {
        return RingCue::None;
    }
    const RingTime left = m_state.deadline - now;
    if (left <= 0) {
        m_state.left = 0;
        CloseNotTaken();
        return RingCue::TimeUp;
    }
    // With 2.5 s left and the next beep at 5, the loop passes 5, 4 and 3, stops at 2 and returns a
    // single beep.
    RingCue cue = RingCue::None;
    // A late tick beeps once for every second it missed: one beep is all it makes.
    while (m_nextBeep > 0 && left <= static_cast<RingTime>(m_nextBeep) * kRingSecond) {
        --m_nextBeep;
        cue = RingCue::Beep;
    }
    return cue;
}

// Answers false while a team answers: a press made now could only be the later one, though Press
// still takes it to work out the lead.
bool BrainRingMatch::IsLive(RingTeam team) const {
    const bool out = m_state.out[Index(team)];
    switch (m_state.stage) {
    case RingStage::Running:
        return !out;
    case RingStage::Announced:
        return !out && m_rules.falseStarts;
    default:
        return false;
    }
}

RingTime BrainRingMatch::Left(RingTime now) const {
    // Never below 0, as the deadline may have passed before a Tick closes the question.
    if (m_state.stage == RingStage::Running) {
        return std::max<RingTime>(0, m_state.deadline - now);
    }
    return m_state.left;
}

// The shared end of a question nobody took, reached from Announced, Running or Answering. Only a
// running clock drops to 0; a stopped one keeps its reading. The question joins the pot before the
// stake is counted, so the second miss in a row makes the next question worth 3. The sink is told
// last, when the state is complete.
void BrainRingMatch::CloseNotTaken() {
    if (m_state.stage == RingStage::Running) {
        m_state.left = 0;
    }
    m_state.stage = RingStage::Waiting;
    m_state.closed = true;
    m_state.takenBy.reset();
    m_state.answering.reset();
    if (m_rules.jackpot) {
        m_pot.push_back(m_state.question);
        m_state.stake = 1 + static_cast<int>(m_pot.size());
    } else {
        m_state.stake = 1;
    }
    if (m_sink != nullptr) {
        m_sink->OnNotTaken(m_state.question);
    }
}

std::string LeadText(RingTime lead) {
    // Rounds up to units of 10,000 microseconds: 40,000 gives 4, shown as 0 and 04, while a lead
    // of 1 still gives 1.
    const RingTime hundredths = (lead + kRingSecond / 100 - 1) / (kRingSecond / 100);
    return FormatString(ids::kIdsRingLead, static_cast<int>(hundredths / 100),
                        static_cast<int>(hundredths % 100));
}

} // namespace halvestine
