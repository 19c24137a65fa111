#include "ui/app_commands.h"

#include "resources/resource_ids.h"
#include "ui/about_box.h"

namespace halvestine {

bool ApplicationCommands::HandlesCommand(int command) const {
    return command == ids::kCmdAppAbout || command == ids::kCmdAppExit;
}

void ApplicationCommands::OnCommand(int command) {
    if (command == ids::kCmdAppAbout) {
        CAboutBox box(mainWindow.data());
        box.exec();
    } else if (command == ids::kCmdAppExit && mainWindow) {
        // Exactly as the close box: the window closes without a question.
        mainWindow->close();
    }
}

} // namespace halvestine
