#pragma once

#include "ui/command_target.h"

#include <QPointer>
#include <QWidget>

namespace halvestine {

// The commands of the application object: About (57664) and Exit (57665), the last link of
// the command route.
class ApplicationCommands : public CommandTarget {
public:
    // The window that Exit closes and that owns the About box.
    void SetMainWindow(QWidget* window) { mainWindow = window; }

    bool HandlesCommand(int command) const override;
    void OnCommand(int command) override;

private:
    QPointer<QWidget> mainWindow;
};

} // namespace halvestine
