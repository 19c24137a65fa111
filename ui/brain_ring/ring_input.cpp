// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/brain_ring/ring_input.h"

#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "ui/brain_ring/ring_pads.h"
#include "ui/common/qt_text.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTimer>

#include <chrono>

namespace halvestine {
namespace {

// Often enough that a press is read well within a frame, rarely enough to cost nothing.
constexpr int kPadPollMs = 2;

bool IsKeyEvent(const QEvent* event) {
    return event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
}

} // namespace

RingTime SteadyNow() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

CRingInput::CRingInput(QObject* parent, Clock clock)
    : QObject(parent), m_clock(std::move(clock)), m_poll(new QTimer(this)) {
    m_buttons = {DefaultRingButton(RingTeam::A), DefaultRingButton(RingTeam::B)};
    m_poll->setTimerType(Qt::PreciseTimer);
    m_poll->setInterval(kPadPollMs);
    connect(m_poll, &QTimer::timeout, this, &CRingInput::PollPads);
}

CRingInput::~CRingInput() {
    if (m_filtering && QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

void CRingInput::SetButtons(const RingButton& a, const RingButton& b) {
    m_buttons = {a, b};
    m_debounce = {ButtonDebounce(), ButtonDebounce()};
}

void CRingInput::SetListening(bool on) {
    m_listening = on;
    m_debounce = {ButtonDebounce(), ButtonDebounce()};
    UpdateWatching();
}

void CRingInput::Capture() {
    m_capturing = true;
    UpdateWatching();
}

void CRingInput::CancelCapture() {
    if (m_capturing) {
        m_capturing = false;
        UpdateWatching();
        emit CaptureCancelled();
    }
}

bool CRingInput::OpenPads() {
    if (!m_pads) {
        m_pads = std::make_unique<RingPads>();
    }
    return m_pads->Ready();
}

bool CRingInput::PadsReady() const {
    return m_pads && m_pads->Ready();
}

QString CRingInput::PadProblem() const {
    return m_pads ? QString::fromStdString(m_pads->Problem()) : QString();
}

void CRingInput::UpdateWatching() {
    const bool watching = m_listening || m_capturing;
    if (watching != m_filtering && QCoreApplication::instance() != nullptr) {
        if (watching) {
            QCoreApplication::instance()->installEventFilter(this);
        } else {
            QCoreApplication::instance()->removeEventFilter(this);
        }
        m_filtering = watching;
    }
    if (watching && OpenPads()) {
        m_poll->start();
    } else {
        m_poll->stop();
    }
}

void CRingInput::Down(RingTeam team, RingTime at) {
    if (m_debounce[Index(team)].Down(at)) {
        emit Pressed(team, at);
    }
}

bool CRingInput::eventFilter(QObject* watched, QEvent* event) {
    if (!IsKeyEvent(event)) {
        return QObject::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (m_capturing) {
        if (event->type() != QEvent::KeyPress || key->isAutoRepeat()) {
            return true;
        }
        m_capturing = false;
        UpdateWatching();
        if (key->key() == Qt::Key_Escape) {
            emit CaptureCancelled();
            return true;
        }
        RingButton button;
        button.kind = RingButton::Kind::Key;
        button.scanCode = key->nativeScanCode();
        button.virtualKey = key->nativeVirtualKey();
        button.key = key->key();
        emit Captured(button);
        return true;
    }
    for (const RingTeam team : {RingTeam::A, RingTeam::B}) {
        if (!IsRingKey(m_buttons[Index(team)], key->nativeScanCode(), key->nativeVirtualKey(),
                       key->key())) {
            continue;
        }
        const RingTime now = m_clock();
        // An event made without a time (by another program) is taken as made now.
        const RingTime at =
            key->timestamp() != 0 ? m_keyClock.ToSteady(key->timestamp(), now) : now;
        if (event->type() == QEvent::KeyPress) {
            if (!key->isAutoRepeat()) {
                Down(team, at);
            }
        } else if (!key->isAutoRepeat()) {
            m_debounce[Index(team)].Up(at);
        }
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void CRingInput::PollPads() {
    if (!m_pads) {
        return;
    }
    const std::vector<RingPads::ButtonEvent> events = m_pads->Read();
    if (events.empty()) {
        return;
    }
    const RingTime now = m_clock();
    for (const RingPads::ButtonEvent& event : events) {
        const RingTime at = now - static_cast<RingTime>(event.ageMs) * 1000;
        if (m_capturing) {
            if (!event.down) {
                continue;
            }
            m_capturing = false;
            UpdateWatching();
            RingButton button;
            button.kind = RingButton::Kind::Pad;
            button.pad = event.guid;
            button.button = event.button;
            emit Captured(button);
            return;
        }
        if (!m_listening) {
            continue;
        }
        for (const RingTeam team : {RingTeam::A, RingTeam::B}) {
            if (IsRingPadButton(m_buttons[Index(team)], event.guid, event.button)) {
                if (event.down) {
                    Down(team, at);
                } else {
                    m_debounce[Index(team)].Up(at);
                }
            }
        }
    }
}

QString CRingInput::ButtonName(const RingButton& button) const {
    switch (button.kind) {
    case RingButton::Kind::Key:
        if (button == DefaultRingButton(RingTeam::A)) {
            return TableString(ids::kIdsRingLeftShift);
        }
        if (button == DefaultRingButton(RingTeam::B)) {
            return TableString(ids::kIdsRingRightShift);
        }
        return QString::fromStdString(FormatString(
            ids::kIdsRingKeyName,
            QKeySequence(button.key).toString(QKeySequence::NativeText).toStdString()));
    case RingButton::Kind::Pad: {
        std::string name = m_pads ? m_pads->NameOf(button.pad) : std::string();
        if (name.empty()) {
            name = button.pad.substr(0, 8);
        }
        return QString::fromStdString(FormatString(ids::kIdsRingPadName, name, button.button + 1));
    }
    case RingButton::Kind::None:
        break;
    }
    return TableString(ids::kIdsRingNoButton);
}

} // namespace halvestine
