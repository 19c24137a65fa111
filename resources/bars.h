// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <span>

namespace halvestine {

// One place of toolbar 128: a command with the index of its image in bitmap 128,
// or a separator (command 0).
struct ToolbarButtonEntry {
    int command;
    int image;
};

inline constexpr int kToolbarImageWidth = 16;
inline constexpr int kToolbarImageHeight = 15;

std::span<const ToolbarButtonEntry> MainToolbar();

// The status bar's key-state indicators, left to right, after the message pane.
enum class LockKey { Caps, Num, Scroll };
struct IndicatorEntry {
    LockKey key;
    int text; // string number
};
std::span<const IndicatorEntry> StatusIndicators();

} // namespace halvestine
