// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
// The only file that includes Xlib: its macros must not reach any Qt header.
#include "ui/main_window/lock_keys_x11.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace halvestine {
namespace {

enum Indicator { kCaps, kNum, kScroll, kIndicatorCount };

// Indicator names never change for a display, so each is asked of the server once (and made
// there if the keymap has not named it yet, so that the answer can be kept).
Atom IndicatorName(Display* display, Indicator key) {
    static constexpr const char* kNames[kIndicatorCount] = {"Caps Lock", "Num Lock", "Scroll Lock"};
    static Display* cachedFor = nullptr;
    static Atom cached[kIndicatorCount] = {};
    if (cachedFor != display) {
        for (int i = 0; i < kIndicatorCount; ++i) {
            cached[i] = XInternAtom(display, kNames[i], False);
        }
        cachedFor = display;
    }
    return cached[key];
}

// The indicator's bit is looked up by name: the keymap decides which bit is which.
bool IndicatorOn(Display* display, unsigned lit, Indicator key) {
    const Atom atom = IndicatorName(display, key);
    if (atom == None) {
        return false;
    }
    int index = -1;
    if (!XkbGetNamedIndicator(display, atom, &index, nullptr, nullptr, nullptr) || index < 0 ||
        index >= XkbNumIndicators) {
        return false;
    }
    return (lit & (1u << index)) != 0;
}

} // namespace

LockKeyState ReadX11LockKeys(Display* display) {
    unsigned lit = 0;
    if (XkbGetIndicatorState(display, XkbUseCoreKbd, &lit) != Success) {
        return {};
    }
    LockKeyState state;
    state.caps = IndicatorOn(display, lit, kCaps);
    state.num = IndicatorOn(display, lit, kNum);
    state.scroll = IndicatorOn(display, lit, kScroll);
    return state;
}

} // namespace halvestine
