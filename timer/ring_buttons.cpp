// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "timer/ring_buttons.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <vector>

namespace halvestine {
namespace {

// Reads a team's button from its settings text and writes it back, matches it against key and pad
// events, and filters and times presses. Text is split at colons and its numbers read strictly;
// whatever does not fit comes out as Kind::None, which SettingsRingButton replaces with the team's
// Shift key. The matching functions keep no state. ButtonDebounce and EventClock do remember
// earlier events, so events must reach them in the order they happened.
constexpr std::string_view kKeyPrefix = "key";
constexpr std::string_view kPadPrefix = "pad";
constexpr std::size_t kGuidLength = 32;

// X11's scan codes and key symbols of the two Shift keys, and Qt's Key_Shift.
constexpr std::uint32_t kLeftShiftScan = 50;
constexpr std::uint32_t kRightShiftScan = 62;
constexpr std::uint32_t kLeftShiftSymbol = 0xffe1;
constexpr std::uint32_t kRightShiftSymbol = 0xffe2;
constexpr int kShiftKey = 0x01000020;

constexpr RingTime kRetieAfter = kRingSecond;

// Empty pieces are kept, so "key::5:7" has four parts and an empty text has one. The views point
// into the caller's text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    while (true) {
        const std::size_t colon = text.find(':', from);
        // At the last piece colon is npos, and substr cuts the oversized length at the end of the
        // text.
        parts.push_back(text.substr(from, colon - from));
        if (colon == std::string_view::npos) {
            return parts;
        }
        from = colon + 1;
    }
}

template <typename T> std::optional<T> Number(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole piece: "12a", " 12", an empty piece and a value too large for
    // T all give nullopt.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

bool IsGuid(std::string_view text) {
    if (text.size() != kGuidLength) {
        return false;
    }
    for (const char c : text) {
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex) {
            return false;
        }
    }
    return true;
}

} // namespace

RingButton ParseRingButton(std::string_view text) {
    const std::vector<std::string_view> parts = Split(text);
    RingButton button;
    if (parts.size() == 4 && parts[0] == kKeyPrefix) {
        const auto scan = Number<std::uint32_t>(parts[1]);
        const auto symbol = Number<std::uint32_t>(parts[2]);
        const auto key = Number<int>(parts[3]);
        // A key with all three numbers 0 could match no event in IsRingKey, so it counts as no
        // button.
        if (scan && symbol && key && (*scan != 0 || *symbol != 0 || *key != 0)) {
            button.kind = RingButton::Kind::Key;
            button.scanCode = *scan;
            button.virtualKey = *symbol;
            button.key = *key;
        }
    } else if (parts.size() == 3 && parts[0] == kPadPrefix && IsGuid(parts[1])) {
        if (const auto number = Number<int>(parts[2]); number && *number >= 0) {
            button.kind = RingButton::Kind::Pad;
            button.pad = std::string(parts[1]);
            button.button = *number;
        }
    }
    return button;
}

std::string FormatRingButton(const RingButton& button) {
    switch (button.kind) {
    case RingButton::Kind::Key:
        return std::string(kKeyPrefix) + ':' + std::to_string(button.scanCode) + ':' +
               std::to_string(button.virtualKey) + ':' + std::to_string(button.key);
    case RingButton::Kind::Pad:
        return std::string(kPadPrefix) + ':' + button.pad + ':' + std::to_string(button.button);
    case RingButton::Kind::None:
        break;
    }
    return std::string();
}

bool IsRingKey(const RingButton& button, std::uint32_t scanCode, std::uint32_t virtualKey,
               int key) {
    if (button.kind != RingButton::Kind::Key) {
        return false;
    }
    // Known scan codes settle the matter, with no fallback on a mismatch: left Shift (50) rejects
    // right Shift (62) although both carry the same key number.
    if (button.scanCode != 0 && scanCode != 0) {
        return button.scanCode == scanCode;
    }
    if (button.virtualKey != 0 && virtualKey != 0) {
        return button.virtualKey == virtualKey;
    }
    return button.key != 0 && button.key == key;
}

bool IsRingPadButton(const RingButton& button, std::string_view pad, int padButton) {
    // The sizes are compared first because std::equal takes its length from pad alone and would
    // read past a shorter button.pad. Letter case is ignored, as IsGuid accepts both.
    return button.kind == RingButton::Kind::Pad && button.button == padButton &&
           button.pad.size() == pad.size() &&
           std::equal(pad.begin(), pad.end(), button.pad.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

RingButton DefaultRingButton(RingTeam team) {
    RingButton button;
    button.kind = RingButton::Kind::Key;
    button.scanCode = team == RingTeam::A ? kLeftShiftScan : kRightShiftScan;
    button.virtualKey = team == RingTeam::A ? kLeftShiftSymbol : kRightShiftSymbol;
    button.key = kShiftKey;
    return button;
}

RingButton SettingsRingButton(const QuizSettings& settings, RingTeam team) {
    const RingButton button =
        ParseRingButton(team == RingTeam::A ? settings.RingButtonA : settings.RingButtonB);
    return button.kind == RingButton::Kind::None ? DefaultRingButton(team) : button;
}

bool ButtonDebounce::Down(RingTime at) {
    if (m_down) {
        return false; // held: the window system repeats it
    }
    // Set even when the press is then refused as a bounce, so that the repeats of that press are
    // refused too.
    m_down = true;
    // The gap runs from the last release: with the default bounce, up at 100'000 and down at
    // 120'000 is refused, down at 130'000 counts. The first press has no release before it and
    // counts.
    return !(m_lastUp && at - *m_lastUp < m_bounce);
}

void ButtonDebounce::Up(RingTime at) {
    m_down = false;
    m_lastUp = at;
}

RingTime EventClock::ToSteady(std::uint64_t eventMs, RingTime now) {
    const RingTime event = static_cast<RingTime>(eventMs) * 1000;
    // First event 5000 ms at now 9'000'000 gives an offset of 4'000'000. Event 5016 arriving at
    // 9'030'000 then becomes 9'016'000: its late delivery does not shift it. An event that ties
    // the clock returns now itself.
    if (!m_offset || std::abs(event + *m_offset - now) > kRetieAfter) {
        m_offset = now - event;
    }
    return event + *m_offset;
}

} // namespace halvestine
