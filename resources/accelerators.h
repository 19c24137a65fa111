// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <span>

namespace halvestine {

// Keys by their place on the keyboard (virtual keys), not by the letter they type, so
// that an accelerator works whatever the keyboard layout.
enum class VirtualKey {
    Backspace,
    Return,
    Escape,
    Space,
    Left,
    Right,
    Down,
    Insert,
    Delete,
    C,
    D,
    O,
    P,
    R,
    V,
    X,
    Z,
    Plus,   // the key that types "+", wherever the layout puts it, and the keypad's
    Equal,  // the "=" key, which holds "+" on many layouts
    Minus,  // "-", and the keypad's
    Digit0, // "0" of the main row
    Digit1, // "1" to "9" of the main row, in order
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    F4,
    F5,
    F6,
    F7,
    F11,
    Pause,
    PageUp,
    PageDown,
    B,
    Period,
};

enum KeyModifiers : unsigned {
    kModNone = 0,
    kModShift = 1u << 0,
    kModCtrl = 1u << 1,
    kModAlt = 1u << 2,
};

struct AcceleratorEntry {
    VirtualKey key;
    unsigned modifiers;
    int command;
};

// The main window's accelerator table, in stored order.
std::span<const AcceleratorEntry> MainAccelerators();
// The keys the players' screen handles itself; the main window's work there too.
std::span<const AcceleratorEntry> PlayersScreenAccelerators();
// The keys a presentation remote sends, while «Управление с пульта» is on: in both windows,
// before the panes' own use of them.
std::span<const AcceleratorEntry> RemoteAccelerators();

// Whether a held key runs its command again and again. Moving through the package, showing an
// answer, the timer and full screen act once per press: a held Ctrl+Enter must never race
// through the answers.
bool RepeatsWhileHeld(int command);

} // namespace halvestine
