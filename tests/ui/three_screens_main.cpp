// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
// main() of the window tests that need more than one screen: Qt's offscreen platform with
// three screens side by side, as a laptop with a projector and a monitor beside it.
#include "ui/app/dorvant_app.h"

#include "tests/ui/private_folders.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    QTemporaryDir folders;
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) ||
        !halvestine::testing::UsePrivateFolders(folders)) {
        return 1;
    }
    file.write(R"({"screens": [
        {"name": "Laptop", "x": 0, "y": 0, "width": 1280, "height": 800, "logicalDpi": 96},
        {"name": "Projector", "x": 1280, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96},
        {"name": "Monitor", "x": 2304, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96}
    ]})");
    file.close();
    // Whatever the test command set: these tests are about the screens.
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit().constData(), 1);
    QApplication app(argc, argv);
    halvestine::DescribeApplication();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
