// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "settings/quiz_settings.h"
#include "timer/brain_ring.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace halvestine {

// A team's button as the settings file keeps it: a key of the keyboard, told apart by the
// key's place on the keyboard where the window system says it, or a button of a game
// controller, told by the controller's kind.
struct RingButton {
    enum class Kind : std::uint8_t { None, Key, Pad } kind = Kind::None;
    // A key: the window system's scan code and key symbol (0 where unknown) and the toolkit's
    // key number.
    std::uint32_t scanCode = 0;
    std::uint32_t virtualKey = 0;
    int key = 0;
    // A pad: the controller's GUID (32 hex digits) and its button, from 0.
    std::string pad;
    int button = -1;

    bool operator==(const RingButton&) const = default;
};

// "key:<scan code>:<key symbol>:<key>" or "pad:<GUID>:<button>"; an empty or unreadable text
// is no button.
RingButton ParseRingButton(std::string_view text);
std::string FormatRingButton(const RingButton& button);

// Whether a pressed key is this button: by scan code where both know it, else by key symbol,
// else by the key number.
bool IsRingKey(const RingButton& button, std::uint32_t scanCode, std::uint32_t virtualKey, int key);
bool IsRingPadButton(const RingButton& button, std::string_view pad, int padButton);

// The default buttons: left and right Shift.
RingButton DefaultRingButton(RingTeam team);
// The team's button as the settings have it: the default where none (or nonsense) is set.
RingButton SettingsRingButton(const QuizSettings& settings, RingTeam team);

// Counts a button's press once: a button held down repeats nothing, and one that bounces (up
// and down again within `bounce`) makes no second press.
class ButtonDebounce {
public:
    static constexpr RingTime kDefaultBounce = 30'000; // 30 ms

    ButtonDebounce() = default;
    explicit ButtonDebounce(RingTime bounce) : m_bounce(bounce) {}

    // True when this going down is a press.
    bool Down(RingTime at);
    void Up(RingTime at);

private:
    RingTime m_bounce = kDefaultBounce;
    bool m_down = false;
    std::optional<RingTime> m_lastUp;
};

// Puts an input source's own event times (milliseconds of a clock of its own) on the steady
// clock: the source's clock is tied to the steady one at its first event, and tied again only
// when the two have drifted more than a second apart, so that the times of one source keep
// their exact distances.
class EventClock {
public:
    RingTime ToSteady(std::uint64_t eventMs, RingTime now);

private:
    std::optional<RingTime> m_offset;
};

} // namespace halvestine
