// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/app/app_commands.h"

#include "resources/resource_ids.h"
#include "ui/documents/about_box.h"

namespace halvestine {

ApplicationCommands::ApplicationCommands() {
    Register(ids::kCmdAppAbout, [this] {
        CAboutBox box(m_mainWindow.data());
        box.exec();
    });
    Register(ids::kCmdAppExit, [this] {
        // Exactly as the close box: the window closes without a question.
        if (m_mainWindow) {
            m_mainWindow->close();
        }
    });
}

} // namespace halvestine
