// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "timer/ring_buttons.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class QTimer;

namespace halvestine {

class RingPads;

// The steady clock of the match, in microseconds.
RingTime SteadyNow();

// The teams' buttons: keys of the keyboard in every window of the program (taken before any
// window sees them), and buttons of game controllers read from SDL every few milliseconds.
// Each press carries the time it was made, from the event, not the time it was read.
class CRingInput : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<RingTime()>;

    explicit CRingInput(QObject* parent = nullptr, Clock clock = SteadyNow);
    ~CRingInput() override;

    void SetClock(Clock clock) { m_clock = std::move(clock); }
    void SetButtons(const RingButton& a, const RingButton& b);
    const RingButton& Button(RingTeam team) const { return m_buttons[Index(team)]; }

    // While listening, the teams' buttons are presses and never reach a window.
    void SetListening(bool on);
    bool IsListening() const { return m_listening; }
    // The next key or controller button pressed is told by Captured, and nothing else; Esc
    // calls it off.
    void Capture();
    void CancelCapture();
    bool IsCapturing() const { return m_capturing; }

    // SDL's controllers: whether they could be started, and why not.
    bool PadsReady() const;
    QString PadProblem() const;
    // «левый Shift», «клавиша L», «Gamepad, кнопка 3».
    QString ButtonName(const RingButton& button) const;

    // Reads the controllers now; the poll timer does this while listening or capturing.
    void PollPads();

signals:
    void Pressed(halvestine::RingTeam team, halvestine::RingTime at);
    void Captured(const halvestine::RingButton& button);
    void CaptureCancelled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateWatching();
    bool OpenPads();
    void Down(RingTeam team, RingTime at);

    Clock m_clock;
    std::array<RingButton, 2> m_buttons;
    std::array<ButtonDebounce, 2> m_debounce;
    EventClock m_keyClock;
    std::unique_ptr<RingPads> m_pads;
    QTimer* m_poll;
    bool m_listening = false;
    bool m_capturing = false;
    bool m_filtering = false;
};

} // namespace halvestine
