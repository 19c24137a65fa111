// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "ui/common/command_target.h"

#include <QPointer>
#include <QWidget>

namespace halvestine {

// The commands of the application object: About (57664) and Exit (57665), the last link of
// the command route.
class ApplicationCommands : public CommandTarget {
public:
    ApplicationCommands();
    // The window that Exit closes and that owns the About box.
    void SetMainWindow(QWidget* window) { m_mainWindow = window; }

private:
    QPointer<QWidget> m_mainWindow;
};

} // namespace halvestine
