// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "ui/main_window/lock_keys.h"

// Declared here without Xlib, whose macros (None, Bool, Status) clash with Qt's names.
struct _XDisplay;
typedef struct _XDisplay Display;

namespace halvestine {

// The lock keys' indicators of an open X display.
LockKeyState ReadX11LockKeys(Display* display);

} // namespace halvestine
