// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <array>
#include <string_view>

namespace halvestine {

// The program's own warning signals (resources/sounds/), compiled in with Qt's resource system
// and named by their resource paths, which the sound player plays like file paths.
inline constexpr std::array<std::string_view, 3> kBuiltInSignals = {
    ":/sounds/signal1.wav", // before the main time: two short beeps
    ":/sounds/signal2.wav", // at the main time: three rising chimes
    ":/sounds/signal3.wav", // at the end of the extra time: a gong
};

// The брейн-ринг's signals.
inline constexpr std::string_view kRingStartSignal = ":/sounds/ring_start.wav"; // «Время»
inline constexpr std::string_view kRingPressSignal = ":/sounds/ring_press.wav"; // a team pressed
inline constexpr std::string_view kRingFalseStartSignal = ":/sounds/ring_false.wav";
inline constexpr std::string_view kRingBeepSignal = ":/sounds/ring_beep.wav"; // the last seconds

// The built-in signal for warning k (1, 2 or 3); empty for any other k.
constexpr std::string_view BuiltInSignal(int k) {
    return k >= 1 && k <= static_cast<int>(kBuiltInSignals.size()) ? kBuiltInSignals[k - 1]
                                                                   : std::string_view();
}

} // namespace halvestine
