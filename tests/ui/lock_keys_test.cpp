// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/main_window/lock_keys.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

namespace halvestine {
namespace {

// Expects ReadLockKeys to report caps, num and scroll as off on any platform but xcb, such as
// offscreen, which the test program picks when QT_QPA_PLATFORM is unset.
TEST(LockKeys, AreAllOffWhereThePlatformCannotReadThem) {
    if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
        GTEST_SKIP() << "under X11 the state is the keyboard's";
    }
    const LockKeyState state = ReadLockKeys();
    EXPECT_FALSE(state.caps);
    EXPECT_FALSE(state.num);
    EXPECT_FALSE(state.scroll);
}

} // namespace
} // namespace halvestine
