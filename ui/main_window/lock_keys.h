// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

namespace halvestine {

struct LockKeyState {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

// The lock keys as the window system reports them; all off where it gives no way to read
// them (any platform but X11).
LockKeyState ReadLockKeys();

} // namespace halvestine
