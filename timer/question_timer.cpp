#include "timer/question_timer.h"

#include "resources/resource_ids.h"
#include "resources/string_table.h"

namespace halvestine {

namespace {
constexpr std::uint8_t kBarRed = 255;
constexpr std::uint8_t kBarGreen = 255;
constexpr std::uint8_t kBarBlue = 0;
} // namespace

QuestionTimer::QuestionTimer(const QuizSettings& settings, TimerDisplay& display,
                             QuizController& quiz)
    : settings(settings), display(display), quiz(quiz) {
}

void QuestionTimer::StartTimer() {
    // The bar's range is 16 bits wide; the count itself uses the full main time.
    display.SetBarRange(static_cast<std::uint16_t>(settings.Time2));
    display.SetBarColour(kBarRed, kBarGreen, kBarBlue);
    elapsed = 0;
    limit = settings.Notification3 != 0 ? settings.Time3 : settings.Time2;
    display.StartTick();
    running = true;
    display.SetButtonCaption(std::string(LoadString(ids::kIdsTimerStop)));
}

void QuestionTimer::StopTimer(bool manual) {
    if (!running) {
        return;
    }
    display.StopTick();
    running = false;
    elapsed = 0;
    display.SetBarPosition(0);
    display.SetButtonCaption(std::string(LoadString(ids::kIdsTimerStart)));
    if (!manual && settings.AutoAnswer != 0) {
        quiz.OnAnswer();
    }
}

void QuestionTimer::OnTimerTick() {
    ++elapsed;
    display.SetBarPosition(elapsed);

    const bool secondWarning = settings.Notification3 != 0;
    if (elapsed >= settings.Time2 && secondWarning) {
        // Worked out in 64 bits: a main time far below zero must not overflow.
        const auto extra = static_cast<std::int32_t>(static_cast<std::int64_t>(elapsed) -
                                                     static_cast<std::int64_t>(settings.Time2));
        display.DrawTimerText(FormatString(ids::kIdsExtraTimeElapsed, extra));
    } else {
        display.DrawTimerText(FormatString(ids::kIdsMainTimeElapsed, elapsed));
    }

    if (elapsed == settings.Time1 && settings.Notification1 != 0) {
        PlayWarningSound(1);
    }
    if (elapsed == settings.Time2) {
        PlayWarningSound(2);
    }
    if (elapsed == settings.Time3 && secondWarning) {
        PlayWarningSound(3);
    }
    if (elapsed == limit) {
        StopTimer(false);
    }
}

void QuestionTimer::PlayWarningSound(int k) {
    const std::string path = GetWarningSound(settings, k);
    // An empty path plays nothing, so a sound already playing goes on.
    if (path.empty()) {
        return;
    }
    display.PlaySoundFile(path);
}

bool QuestionTimer::IsCommandEnabled(int command) const {
    switch (command) {
    case ids::kCmdTimerToggle:
        return true;
    case ids::kCmdTimerStart:
    case ids::kCmdOptions:
        return !running;
    case ids::kCmdTimerStop:
        return running;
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
        if (running) {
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
    return running;
}

} // namespace halvestine
