// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "ui/common/command_target.h"

#include <QObject>

#include <functional>
#include <map>
#include <vector>

class QAbstractButton;
class QAction;
class QWidget;

namespace halvestine {

// Gives an action what the tables say of its command: its number as its object name, its
// prompt and tooltip, and whether a held key runs it again. Every command's action, the
// router's or a window's own, is made alike so.
void DescribeCommand(QAction& action, int command);

// The window's commands: one QAction for every command the menu, accelerator and toolbar
// tables name, carrying its number (object name), menu text, keys, prompt and tooltip. A
// command goes along the route (active pane, frame, application object) to the first target
// that handles it, and runs after one more check of its enable rule. Enable and check states
// are pushed: whoever changes what a rule reads calls Invalidate, and the states are applied
// once at the next pass of the event loop, never on passes where nothing changed.
class CommandRouter : public QObject {
    Q_OBJECT
public:
    using Route = std::function<std::vector<const CommandTarget*>()>;

    // The actions are added to `window`, so that their keys work wherever the focus is in it.
    CommandRouter(QWidget* window, Route route);

    // nullptr for a command no table names.
    QAction* Action(int command) const;

    // Runs the command if a target along the route handles it and its rule allows it now.
    bool Run(int command);
    // A button outside the tables (a band button) that runs the command and follows its rule.
    void Bind(QAbstractButton* button, int command);

    // Something an enable or check rule reads has changed.
    void Invalidate();
    // Applies every rule at once (a menu is about to open).
    void Refresh();

signals:
    // The states have just been applied.
    void Refreshed();

private:
    const CommandHandler* FindHandler(int command) const;
    void Apply(int command, QAction* action) const;

    Route m_route;
    std::map<int, QAction*> m_byCommand;
    std::vector<std::pair<QAbstractButton*, int>> m_buttons;
    bool m_pending = false;
};

} // namespace halvestine
