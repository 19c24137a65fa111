// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
// The window tests' own configuration and runtime folders, so that what Qt's file dialog
// remembers (QtProject.conf) and anything else the program saves lands in a scratch folder
// that goes with the run, never in the home of the user who runs the tests.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace halvestine::testing {

// Call before QApplication exists; `dir` must outlive the application.
inline bool UsePrivateFolders(const QTemporaryDir& dir) {
    if (!dir.isValid() || !QDir(dir.path()).mkpath(QStringLiteral("config")) ||
        !QDir(dir.path()).mkpath(QStringLiteral("run")) ||
        !QDir(dir.path()).mkpath(QStringLiteral("data"))) {
        return false;
    }
    QFile::setPermissions(dir.filePath(QStringLiteral("run")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))), 1);
    // Where the trainings are kept.
    setenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))), 1);
    if (std::getenv("XDG_RUNTIME_DIR") == nullptr) {
        setenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.filePath(QStringLiteral("run"))), 1);
    }
    return true;
}

} // namespace halvestine::testing
