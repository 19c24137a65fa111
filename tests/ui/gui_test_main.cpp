// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
// main() of the window tests: the real widgets on the offscreen platform, so no X server is
// needed, in an application named as the program names itself.
#include "ui/app/dorvant_app.h"

#include "tests/ui/private_folders.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QTemporaryDir folders;
    if (!halvestine::testing::UsePrivateFolders(folders)) {
        return 1;
    }
    QApplication app(argc, argv);
    halvestine::DescribeApplication();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
