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

void QuestionTimer::StartTimer() {
    // The bar's range is 16 bits wide; the count itself uses the full main time.
    m_display.SetBarRange(static_cast<std::uint16_t>(m_settings.Time2));
    m_display.SetBarColour(kBarRed, kBarGreen, kBarBlue);
    m_elapsed = 0;
    m_limit = m_settings.Notification3 != 0 ? m_settings.Time3 : m_settings.Time2;
    m_display.StartTick();
    m_running = true;
    m_display.SetButtonCaption(std::string(LoadString(ids::kIdsTimerStop)));
}

void QuestionTimer::StopTimer(bool manual) {
    if (!m_running) {
        return;
    }
    m_display.StopTick();
    m_running = false;
    m_elapsed = 0;
    m_display.SetBarPosition(0);
    m_display.SetButtonCaption(std::string(LoadString(ids::kIdsTimerStart)));
    if (!manual && m_settings.AutoAnswer != 0 && m_onAutoAnswer) {
        m_onAutoAnswer();
    }
}

void QuestionTimer::OnTimerTick() {
    ++m_elapsed;
    m_display.SetBarPosition(m_elapsed);

    const bool secondWarning = m_settings.Notification3 != 0;
    if (m_elapsed >= m_settings.Time2 && secondWarning) {
        // Worked out in 64 bits: a main time far below zero must not overflow.
        const auto extra = static_cast<std::int32_t>(static_cast<std::int64_t>(m_elapsed) -
                                                     static_cast<std::int64_t>(m_settings.Time2));
        m_display.DrawTimerText(FormatString(ids::kIdsExtraTimeElapsed, extra));
    } else {
        m_display.DrawTimerText(FormatString(ids::kIdsMainTimeElapsed, m_elapsed));
    }

    if (m_elapsed == m_settings.Time1 && m_settings.Notification1 != 0) {
        PlayWarningSound(1);
    }
    if (m_elapsed == m_settings.Time2) {
        PlayWarningSound(2);
    }
    if (m_elapsed == m_settings.Time3 && secondWarning) {
        PlayWarningSound(3);
    }
    if (m_elapsed == m_limit) {
        StopTimer(false);
    }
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
        return !m_running;
    case ids::kCmdTimerStop:
        return m_running;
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
        if (m_running) {
            StopTimer(true);
        } else {
            StartTimer();
        }
        break;
    case ids::kCmdTimerStart:
        StartTimer();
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
