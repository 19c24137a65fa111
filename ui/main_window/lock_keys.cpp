// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/main_window/lock_keys.h"

#if defined(HALVESTINE_X11)
#include "ui/main_window/lock_keys_x11.h"
#endif

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

namespace halvestine {

LockKeyState ReadLockKeys() {
#if defined(HALVESTINE_X11) && QT_CONFIG(xcb)
    if (const auto* x11 =
            qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr) {
        if (Display* display = x11->display()) {
            return ReadX11LockKeys(display);
        }
    }
#endif
    return {};
}

} // namespace halvestine
