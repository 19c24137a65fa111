// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "core/question_kind.h"
#include "settings/quiz_settings.h"
#include "timer/phase_schedule.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace halvestine {

// What the question timer needs from the window and the platform.
class TimerDisplay {
public:
    virtual ~TimerDisplay() = default;
    virtual void SetBarRange(std::uint16_t upper) = 0;
    virtual void SetBarColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) = 0;
    virtual void SetBarPosition(int position) = 0;
    virtual void DrawTimerText(const std::string& text) = 0;
    // The same line in wordings from the fullest to the shortest; a window whose bar is too
    // narrow for the first shows the fullest that fits.
    virtual void DrawTimerTexts(const std::vector<std::string>& texts) {
        DrawTimerText(texts.front());
    }
    virtual void SetButtonCaption(const std::string& text) = 0;
    // The same caption from the fullest to the shortest; a window whose button is too narrow
    // for the first shows the fullest that fits.
    virtual void SetButtonCaptions(const std::vector<std::string>& texts) {
        SetButtonCaption(texts.front());
    }
    virtual void StartTick() = 0; // window timer 101, 1000 ms
    virtual void StopTick() = 0;
    virtual void PlaySoundFile(const std::filesystem::path& path) = 0;
    // The phase of the count, at its start and at every tick, for the players' screen.
    virtual void ShowPhase(const PhasePlan& /*plan*/, const PhaseState& /*state*/) {}
    // The count has stopped: by the reader (manual) or at its end.
    virtual void EndPhases(bool /*manual*/) {}
};

// The one-second count of a question with its warnings and automatic stop, in the phases
// and parts of the question's plan. Each part of a duplet or blitz but the last ends in a
// wait for the reader's start of the next; the reader may pause the count and go on.
class QuestionTimer {
public:
    // onAutoAnswer runs at the automatic stop when AutoAnswer is on.
    QuestionTimer(const QuizSettings& settings, TimerDisplay& display,
                  std::function<void()> onAutoAnswer);

    // Tells each start what kind of question it times; without it every one is ordinary.
    void SetQuestionKind(std::function<QuestionKind()> currentKind);

    void StartTimer();
    void StopTimer(bool manual);
    void OnTimerTick();
    bool IsCommandEnabled(int command) const; // 1024, 32781, 32782, 63510
    void OnCommand(int command);              // 1024, 32781, 32782, 63510
    // From the start to the stop, waits and pauses included.
    bool IsRunning() const;
    // A part has ended; the next one waits for the reader's start.
    bool IsWaiting() const { return m_waiting; }
    bool IsPaused() const { return m_paused; }
    std::int32_t GetElapsed() const { return m_elapsed; }
    std::int32_t GetLimit() const { return m_limit; }

private:
    void PlayWarningSound(int k);
    // Goes on after a wait or a pause.
    void Resume();
    void TogglePause();
    void DrawTexts();

    const QuizSettings& m_settings;
    TimerDisplay& m_display;
    std::function<void()> m_onAutoAnswer;
    std::function<QuestionKind()> m_currentKind;
    PhasePlan m_plan;
    bool m_running = false;
    bool m_waiting = false;
    bool m_paused = false;
    std::int32_t m_elapsed = 0;
    std::int32_t m_limit = 0;
};

} // namespace halvestine
