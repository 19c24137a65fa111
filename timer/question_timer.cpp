// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "timer/question_timer.h"

#include "resources/resource_ids.h"
#include "resources/sounds.h"
#include "resources/string_table.h"

#include <utility>

namespace halvestine {

namespace {
constexpr std::uint8_t kBarRed = 255;
constexpr std::uint8_t kBarGreen = 255;
constexpr std::uint8_t kBarBlue = 0;

// The switch of timer moment k (1, 2 or 3).
bool IsWarningOn(const QuizSettings& settings, int k) {
    switch (k) {
    case 1:
        return settings.Notification1 != 0;
    case 2:
        return settings.Notification2 != 0;
    case 3:
        return settings.Notification3 != 0;
    default:
        return false;
    }
}
} // namespace

QuestionTimer::QuestionTimer(const QuizSettings& settings, TimerDisplay& display,
                             std::function<void()> onAutoAnswer)
    : m_settings(settings), m_display(display), m_onAutoAnswer(std::move(onAutoAnswer)) {
}

void QuestionTimer::SetQuestionKind(std::function<QuestionKind()> currentKind) {
    m_currentKind = std::move(currentKind);
}

void QuestionTimer::StartTimer() {
    // The settings cannot change while a count runs, so the plan is made once, here.
    m_plan = MakePhasePlan(m_settings, m_currentKind ? m_currentKind() : QuestionKind{},
                           m_settings.TimeParts != 0);
    // The bar's range is 16 bits wide; the count itself uses the full main time.
    m_display.SetBarRange(static_cast<std::uint16_t>(m_plan.mainTime));
    m_display.SetBarColour(kBarRed, kBarGreen, kBarBlue);
    m_elapsed = 0;
    m_limit = m_plan.limit;
    m_waiting = false;
    m_paused = false;
    m_display.StartTick();
    m_running = true;
    m_display.SetButtonCaption(std::string(LoadString(ids::kIdsTimerStop)));
    m_display.ShowPhase(m_plan, PhaseAt(m_plan, 0));
}

void QuestionTimer::StopTimer(bool manual) {
    if (!m_running) {
        return;
    }
    m_display.StopTick();
    m_running = false;
    m_waiting = false;
    m_paused = false;
    m_elapsed = 0;
    m_display.SetBarPosition(0);
    m_display.SetButtonCaption(std::string(LoadString(ids::kIdsTimerStart)));
    m_display.EndPhases(manual);
    if (!manual && m_settings.AutoAnswer != 0 && m_onAutoAnswer) {
        m_onAutoAnswer();
    }
}

void QuestionTimer::OnTimerTick() {
    ++m_elapsed;
    m_display.SetBarPosition(m_elapsed);
    DrawTexts();
    const PhaseState state = PhaseAt(m_plan, m_elapsed);
    m_display.ShowPhase(m_plan, state);
    // Sounds due at the same second play in the order 1, 2, 3.
    for (int k = 1; k <= 3; ++k) {
        if (state.IsSoundDue(k)) {
            PlayWarningSound(k);
        }
    }
    if (state.ends) {
        StopTimer(false);
    } else if (WaitsForNextPart(m_plan, m_elapsed)) {
        // The players hear the next part's question before its seconds run.
        m_display.StopTick();
        m_waiting = true;
        m_display.SetButtonCaptions(NextPartCaptions(m_plan, m_elapsed));
    }
}

void QuestionTimer::DrawTexts() {
    m_display.DrawTimerTexts(TimerTexts(m_plan, m_elapsed, m_settings.Countdown != 0, m_paused));
}

void QuestionTimer::Resume() {
    PhaseState state = PhaseAt(m_plan, m_elapsed);
    state.sounds = {};
    state.ends = false;
    if (m_waiting) {
        // The next part starts whole.
        state.phase = Phase::Discussion;
        state.part += 1;
        state.secondsLeft = m_plan.partLength;
    }
    m_waiting = false;
    m_paused = false;
    m_display.StartTick();
    m_display.SetButtonCaption(std::string(LoadString(ids::kIdsTimerStop)));
    DrawTexts();
    m_display.ShowPhase(m_plan, state);
}

void QuestionTimer::TogglePause() {
    if (m_paused) {
        Resume();
        return;
    }
    m_display.StopTick();
    m_paused = true;
    DrawTexts();
    PhaseState state = PhaseAt(m_plan, m_elapsed);
    state.sounds = {};
    state.ends = false;
    state.paused = true;
    m_display.ShowPhase(m_plan, state);
}

void QuestionTimer::PlayWarningSound(int k) {
    // A switch that is off plays nothing; one that is on with no file of its own plays the
    // program's own signal, so that the warnings sound out of the box.
    if (!IsWarningOn(m_settings, k)) {
        return;
    }
    const std::string path = GetWarningSound(m_settings, k);
    m_display.PlaySoundFile(path.empty() ? std::filesystem::path(BuiltInSignal(k))
                                         : std::filesystem::path(path));
}

bool QuestionTimer::IsCommandEnabled(int command) const {
    switch (command) {
    case ids::kCmdTimerToggle:
        return true;
    case ids::kCmdTimerStart:
        return !m_running || m_waiting;
    case ids::kCmdTimerStop:
        return m_running;
    case ids::kCmdTimerPause:
        return m_running && !m_waiting;
    default:
        return false;
    }
}

void QuestionTimer::OnCommand(int command) {
    // A disabled command does nothing, whichever way it arrives.
    if (!IsCommandEnabled(command)) {
        return;
    }
    switch (command) {
    case ids::kCmdTimerToggle:
        if (m_waiting) {
            Resume();
        } else if (m_running) {
            StopTimer(true);
        } else {
            StartTimer();
        }
        break;
    case ids::kCmdTimerStart:
        if (m_waiting) {
            Resume();
        } else {
            StartTimer();
        }
        break;
    case ids::kCmdTimerPause:
        TogglePause();
        break;
    case ids::kCmdTimerStop:
        StopTimer(true);
        break;
    default:
        break;
    }
}

bool QuestionTimer::IsRunning() const {
    return m_running;
}

} // namespace halvestine
