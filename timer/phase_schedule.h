// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "core/question_kind.h"
#include "settings/quiz_settings.h"

#include <array>
#include <string>
#include <string_view>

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

    bool IsSoundDue(int k) const { return k >= 1 && k <= 3 && sounds[k - 1]; }
};

// The plan for a question of `kind`; with `timeParts` off a duplet or blitz is timed as an
// ordinary question.
PhasePlan MakePhasePlan(const QuizSettings& settings, QuestionKind kind, bool timeParts);

// The state after `elapsed` seconds (0: just started, before the first tick).
PhaseState PhaseAt(const PhasePlan& plan, int elapsed);

// The phase as the players' screen names it («Обсуждение», «Время!», ...).
std::string_view PhaseName(Phase phase);

// «Дуплет, часть 1 из 2» for a part of a duplet or blitz; empty for an ordinary question.
std::string PartCaption(const PhasePlan& plan, const PhaseState& state);

// The line over the main window's timer bar after `elapsed` seconds: the seconds passed as
// always, or with `countdown` the seconds left; a duplet or blitz names its part.
std::string TimerText(const PhasePlan& plan, int elapsed, bool countdown);

} // namespace halvestine
