// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "timer/phase_schedule.h"

#include "resources/resource_ids.h"
#include "resources/string_table.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace halvestine {

namespace {

// The part lengths are fixed here and not taken from the settings. The counts below stand in when
// the question itself names fewer than two parts.
constexpr int kDupletPartSeconds = 30;
constexpr int kBlitzPartSeconds = 20;
constexpr int kDupletParts = 2;
constexpr int kBlitzParts = 3;

// The times come from the settings file unchecked, so sums and differences of them are
// worked out in 64 bits and brought back into range.
int Clamp(std::int64_t value) {
    // The cast is sound only after the clamp: 3,000,000,000 becomes 2,147,483,647 instead of
    // wrapping.
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

bool IsMultiPart(const PhasePlan& plan) {
    return plan.kind.form != QuestionForm::Ordinary;
}

PhasePlan OrdinaryPlan(const QuizSettings& settings) {
    PhasePlan plan;
    plan.mainTime = settings.Time2;
    plan.firstWarning = settings.Notification1 != 0;
    plan.firstWarningAt = settings.Time1;
    plan.writing = settings.Notification3 != 0;
    // Time3 counts from the start of the question, not from Time2: with 60 and 70 the writing
    // lasts from second 60 to 70. It may also be below Time2, which PhaseAt allows for.
    plan.limit = plan.writing ? settings.Time3 : settings.Time2;
    return plan;
}

} // namespace

PhasePlan MakePhasePlan(const QuizSettings& settings, QuestionKind kind, bool timeParts) {
    if (!timeParts || kind.form == QuestionForm::Ordinary) {
        return OrdinaryPlan(settings);
    }
    const bool duplet = kind.form == QuestionForm::Duplet;
    PhasePlan plan;
    plan.kind.form = kind.form;
    // A blitz of 4 parts keeps its 4 and lasts 80 s; one marked with 0 or 1 gets 3 parts and 60 s.
    plan.kind.parts = kind.parts >= 2 ? kind.parts : (duplet ? kDupletParts : kBlitzParts);
    plan.partLength = duplet ? kDupletPartSeconds : kBlitzPartSeconds;
    plan.mainTime = Clamp(std::int64_t{plan.kind.parts} * plan.partLength);
    // The writing phase is the extra time the settings give an ordinary question.
    plan.writing = settings.Notification3 != 0;
    // Only the difference between the two settings carries over, as the parts set their own main
    // time. With Time2 at 60 and Time3 at 70 a 60 s duplet ends at 70; a negative difference adds
    // nothing.
    const std::int64_t writingTime =
        std::max<std::int64_t>(0, std::int64_t{settings.Time3} - settings.Time2);
    plan.limit = Clamp(plan.mainTime + (plan.writing ? writingTime : 0));
    return plan;
}

// Works from the plan and the second alone and remembers nothing between calls. A negative
// `elapsed` is treated as 0.
PhaseState PhaseAt(const PhasePlan& plan, int elapsed) {
    const std::int64_t e = std::max(elapsed, 0);
    PhaseState state;
    state.partCount = plan.kind.parts;
    // The last part is the default, which is what the writing phase and the end of the count show.
    state.part = state.partCount;

    // Nothing is due at the start: only ticks, from 1 on, sound and stop.
    if (e > 0) {
        // The end and the sounds are matched to the exact second, so a caller that skips a second
        // misses them. The phases below use ranges and still come out right.
        state.ends = e == plan.limit;
        if (IsMultiPart(plan)) {
            state.sounds[1] = e % plan.partLength == 0 && e <= plan.mainTime;
        } else {
            state.sounds[0] = plan.firstWarning && e == plan.firstWarningAt;
            state.sounds[1] = e == plan.mainTime;
        }
        state.sounds[2] = plan.writing && e == plan.limit;
    }

    // The limit is tested first because it may come before the main time, and then the count ends
    // there.
    if (e >= plan.limit) {
        state.phase = Phase::TimeUp;
        state.secondsLeft = 0;
    } else if (e >= plan.mainTime) {
        state.phase = Phase::WriteAnswers;
        state.secondsLeft = Clamp(plan.limit - e);
    } else if (IsMultiPart(plan)) {
        // A part's last second shows that part's «Время!»; the next part counts on from there.
        const std::int64_t done = e / plan.partLength;
        // In a blitz with 20 s parts, second 20 is still part 1 with 0 left, and second 21 is part
        // 2 with 19 left. Second 0 also divides evenly, so it is excluded and shows part 1 with 20
        // left.
        const bool partEnds = e > 0 && e % plan.partLength == 0;
        state.part = static_cast<int>(partEnds ? done : done + 1);
        state.phase = partEnds ? Phase::TimeUp : Phase::Discussion;
        state.secondsLeft = Clamp(std::int64_t{state.part} * plan.partLength - e);
    } else {
        const bool warned = plan.firstWarning && e >= plan.firstWarningAt;
        state.phase = warned ? Phase::TenSecondsLeft : Phase::Discussion;
        // Counts to whichever comes first: with a main time of 60 but a limit of 45, second 40 has
        // 5 left.
        state.secondsLeft = Clamp(std::min<std::int64_t>(plan.mainTime, plan.limit) - e);
    }
    return state;
}

std::string_view PhaseName(Phase phase) {
    switch (phase) {
    case Phase::Discussion:
        return LoadString(ids::kIdsPhaseDiscussion);
    case Phase::TenSecondsLeft:
        return LoadString(ids::kIdsPhaseTenSecondsLeft);
    case Phase::WriteAnswers:
        return LoadString(ids::kIdsPhaseWriteAnswers);
    case Phase::TimeUp:
        break;
    }
    return LoadString(ids::kIdsPhaseTimeUp);
}

std::string_view ShownPhaseName(const PhaseState& state) {
    return state.paused ? LoadString(ids::kIdsTimerPaused) : PhaseName(state.phase);
}

bool WaitsForNextPart(const PhasePlan& plan, int elapsed) {
    // For a blitz of three 20 s parts this holds at 20 and 40 but not at 60, where no part
    // follows. The length is checked before the division, so a plan without parts cannot divide by
    // zero.
    return IsMultiPart(plan) && plan.partLength > 0 && elapsed > 0 &&
           elapsed % plan.partLength == 0 && elapsed < plan.mainTime;
}

std::string NextPartCaption(const PhasePlan& plan, int elapsed) {
    // Meant for a second at which WaitsForNextPart holds: at 20 of a blitz, 20 / 20 + 1 names part
    // 2.
    const int next = plan.partLength > 0 ? elapsed / plan.partLength + 1 : 1;
    return FormatString(ids::kIdsStartNextPart, next, plan.kind.parts);
}

std::vector<std::string> NextPartCaptions(const PhasePlan& plan, int elapsed) {
    const int next = plan.partLength > 0 ? elapsed / plan.partLength + 1 : 1;
    return {NextPartCaption(plan, elapsed),
            FormatString(ids::kIdsStartNextPartShort, next, plan.kind.parts)};
}

std::string PartCaption(const PhasePlan& plan, const PhaseState& state) {
    if (!IsMultiPart(plan)) {
        return {};
    }
    const int format =
        plan.kind.form == QuestionForm::Duplet ? ids::kIdsDupletPart : ids::kIdsBlitzPart;
    return FormatString(format, state.part, state.partCount);
}

std::string TimerText(const PhasePlan& plan, int elapsed, bool countdown) {
    const PhaseState state = PhaseAt(plan, elapsed);
    if (IsMultiPart(plan) && elapsed < plan.mainTime) {
        if (countdown) {
            return FormatString(ids::kIdsPartTimeLeft, PartCaption(plan, state), state.secondsLeft);
        }
        // Seconds within the part, not since the start: at second 45 of a blitz part 3 has 15
        // left, so 5 have passed. At the very end of a part the full length is shown.
        const int passed = plan.partLength - state.secondsLeft;
        return FormatString(ids::kIdsPartTimeElapsed, PartCaption(plan, state), passed);
    }
    if (countdown) {
        switch (state.phase) {
        case Phase::TimeUp:
            return std::string(PhaseName(state.phase));
        case Phase::WriteAnswers:
            return FormatString(ids::kIdsExtraTimeLeft, state.secondsLeft);
        default:
            return FormatString(ids::kIdsMainTimeLeft, state.secondsLeft);
        }
    }
    // The captions the timer has always drawn, down to the wrap of an absurd main time.
    if (plan.writing && elapsed >= plan.mainTime) {
        // The writing phase counts up from its own start, so second 65 after a main time of 60
        // shows 5.
        return FormatString(ids::kIdsExtraTimeElapsed,
                            static_cast<int>(std::int64_t{elapsed} - plan.mainTime));
    }
    return FormatString(ids::kIdsMainTimeElapsed, elapsed);
}

std::vector<std::string> TimerTexts(const PhasePlan& plan, int elapsed, bool countdown,
                                    bool paused) {
    // The branches below follow the conditions in TimerText, and both must change together, or the
    // shorter wordings would show another number than the full one.
    std::vector<std::string> texts{TimerText(plan, elapsed, countdown)};
    const PhaseState state = PhaseAt(plan, elapsed);
    const int seconds = state.secondsLeft;
    if (IsMultiPart(plan) && elapsed < plan.mainTime) {
        const int shown = countdown ? seconds : plan.partLength - seconds;
        texts.push_back(
            FormatString(ids::kIdsPartSecondsShort, state.part, state.partCount, shown));
        texts.push_back(
            FormatString(ids::kIdsPartSecondsShortest, state.part, state.partCount, shown));
        texts.push_back(FormatString(ids::kIdsSecondsOnly, shown));
    } else if (state.phase == Phase::TimeUp && countdown) {
        // «Время!» is as short as it gets.
    } else if (elapsed >= plan.mainTime && (plan.writing || countdown)) {
        // Reached in the writing phase, or past the main time when counting up: at second 65 of 60
        // and 70, both ways of counting give 5.
        const int extra =
            countdown ? seconds : static_cast<int>(std::int64_t{elapsed} - plan.mainTime);
        texts.push_back(FormatString(
            countdown ? ids::kIdsWritingSecondsLeft : ids::kIdsWritingSecondsPassed, extra));
        texts.push_back(FormatString(ids::kIdsWritingSecondsShort, extra));
        texts.push_back(FormatString(ids::kIdsSecondsOnly, extra));
    } else {
        const int shown = countdown ? seconds : elapsed;
        texts.push_back(FormatString(
            countdown ? ids::kIdsMainSecondsLeftShort : ids::kIdsMainSecondsPassedShort, shown));
        texts.push_back(FormatString(ids::kIdsSecondsOnly, shown));
    }
    if (paused) {
        for (std::string& text : texts) {
            text = FormatString(ids::kIdsPausedText, text);
        }
        // Added after the loop so that the bare pause caption is not itself wrapped in the paused
        // wording. It is the last resort for the narrowest bar and carries no number.
        texts.emplace_back(LoadString(ids::kIdsTimerPaused));
    }
    return texts;
}

} // namespace halvestine
