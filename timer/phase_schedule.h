// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "core/question_kind.h"
#include "settings/quiz_settings.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace halvestine {

// What the players are doing at a given second of a question's count.
enum class Phase { Discussion, TenSecondsLeft, WriteAnswers, TimeUp };

// The timing of one question, fixed when its count starts. An ordinary question keeps the
// timing the settings have always meant; a duplet or blitz runs its parts in turn.
struct PhasePlan {
    QuestionKind kind;  // Ordinary when the parts are not timed apart
    int partLength = 0; // seconds of each part of a duplet or blitz; 0 for an ordinary one
    int mainTime = 60;  // end of the discussion: Time2, or all the parts together
    bool firstWarning = false; // the «Осталось 10 секунд» phase and sound 1 (ordinary only)
    int firstWarningAt = 50;
    bool writing = false; // the writing phase (the extra time) follows the main time
    int limit = 60;       // the second at which the count ends by itself
};

// The state of the count after `elapsed` seconds.
struct PhaseState {
    Phase phase = Phase::Discussion;
    int secondsLeft = 0; // of the discussion (or of the current part), or of the writing
    int part = 1;        // the current part, counted from 1
    int partCount = 1;
    std::array<bool, 3> sounds{}; // sounds[k - 1]: warning sound k is due at this second
    bool ends = false;            // the count ends by itself at this second
    bool paused = false;          // the reader has paused the count (set by the timer)

    bool IsSoundDue(int k) const { return k >= 1 && k <= 3 && sounds[k - 1]; }
};

// The plan for a question of `kind`; with `timeParts` off a duplet or blitz is timed as an
// ordinary question.
PhasePlan MakePhasePlan(const QuizSettings& settings, QuestionKind kind, bool timeParts);

// The state after `elapsed` seconds (0: just started, before the first tick).
PhaseState PhaseAt(const PhasePlan& plan, int elapsed);

// The phase as the players' screen names it («Обсуждение», «Время!», ...).
std::string_view PhaseName(Phase phase);
// The name the players see: the phase's, or «Пауза» while the count is paused.
std::string_view ShownPhaseName(const PhaseState& state);

// Whether the count stops after `elapsed` seconds to wait for the reader's start: at the end
// of each part of a duplet or blitz but the last, so that the next question can be read.
bool WaitsForNextPart(const PhasePlan& plan, int elapsed);
// The start button's caption while the count waits after `elapsed`: «Старт: часть 2 из 3».
std::string NextPartCaption(const PhasePlan& plan, int elapsed);
// The same caption from the fullest to the shortest, «Старт: часть 2 из 3» to «Старт 2/3».
std::vector<std::string> NextPartCaptions(const PhasePlan& plan, int elapsed);

// «Дуплет, часть 1 из 2» for a part of a duplet or blitz; empty for an ordinary question.
std::string PartCaption(const PhasePlan& plan, const PhaseState& state);

// The line over the main window's timer bar after `elapsed` seconds: the seconds passed as
// always, or with `countdown` the seconds left; a duplet or blitz names its part.
std::string TimerText(const PhasePlan& plan, int elapsed, bool countdown);

// The same line in wordings from the fullest (TimerText's) to the shortest, each with its
// number, for a bar too narrow for the fuller ones; with `paused` each says «Пауза» first.
std::vector<std::string> TimerTexts(const PhasePlan& plan, int elapsed, bool countdown,
                                    bool paused = false);

} // namespace halvestine
