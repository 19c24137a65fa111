// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/common/command_router.h"

#include "resources/accelerators.h"
#include "resources/bars.h"
#include "resources/menus.h"
#include "resources/resource_ids.h"
#include "ui/common/key_map.h"
#include "ui/common/qt_text.h"

#include <QAbstractButton>
#include <QAction>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <span>

namespace halvestine {
namespace {

// Every command the tables name, in the order they first name it.
std::vector<int> TableCommands() {
    std::vector<int> commands;
    const auto add = [&commands](int command) {
        if (command != 0 &&
            std::find(commands.begin(), commands.end(), command) == commands.end()) {
            commands.push_back(command);
        }
    };
    const std::function<void(std::span<const MenuItemEntry>)> addItems =
        [&](std::span<const MenuItemEntry> items) {
            for (const MenuItemEntry& item : items) {
                add(item.command);
                addItems(item.submenu);
            }
        };
    if (const MenuTable* menu = FindMenu(ids::kMainFrame)) {
        for (const MenuPopupEntry& popup : menu->popups) {
            addItems(popup.items);
        }
    }
    for (const ToolbarButtonEntry& button : MainToolbar()) {
        add(button.command);
    }
    for (const AcceleratorEntry& accelerator : MainAccelerators()) {
        add(accelerator.command);
    }
    return commands;
}

// Whether a handler found along the route lets its command run now.
bool Allows(const CommandHandler* handler) {
    return handler != nullptr && (!handler->enabled || handler->enabled());
}

} // namespace

void DescribeCommand(QAction& action, int command) {
    action.setObjectName(QString::number(command));
    action.setStatusTip(ToQString(CommandPrompt(command)));
    action.setToolTip(ToQString(CommandTooltip(command)));
    action.setAutoRepeat(RepeatsWhileHeld(command));
}

CommandRouter::CommandRouter(QWidget* window, Route route)
    : QObject(window), m_route(std::move(route)) {
    for (const int command : TableCommands()) {
        // The menu text as stored, with its "\t" key text; none for a command in no menu.
        const MenuItemEntry* item = FindMenuItem(ids::kMainFrame, command);
        auto* action = new QAction(item ? ToQString(item->text) : QString(), window);
        DescribeCommand(*action, command);
        action->setShortcuts(CommandKeys(command));
        action->setShortcutContext(Qt::WindowShortcut);
        const unsigned flags = item ? item->flags : kMenuNone;
        action->setCheckable((flags & (kMenuChecked | kMenuRadio)) != 0);
        action->setChecked((flags & kMenuChecked) != 0);
        action->setEnabled((flags & kMenuDisabled) == 0);
        connect(action, &QAction::triggered, this, [this, command, action] {
            Run(command);
            // A check mark follows the command's state, not the click.
            Apply(command, action);
        });
        window->addAction(action);
        m_byCommand[command] = action;
    }
}

QAction* CommandRouter::Action(int command) const {
    const auto it = m_byCommand.find(command);
    return it == m_byCommand.end() ? nullptr : it->second;
}

const CommandHandler* CommandRouter::FindHandler(int command) const {
    for (const CommandTarget* target : m_route()) {
        if (target == nullptr) {
            continue;
        }
        if (const CommandHandler* handler = target->Find(command)) {
            return handler;
        }
    }
    return nullptr;
}

bool CommandRouter::Run(int command) {
    const CommandHandler* handler = FindHandler(command);
    if (!Allows(handler)) {
        return false;
    }
    // A copy: the handler may change the route (a pane command moves the focus).
    const std::function<void()> run = handler->run;
    if (run) {
        run();
    }
    Invalidate();
    return true;
}

void CommandRouter::Bind(QAbstractButton* button, int command) {
    connect(button, &QAbstractButton::clicked, this, [this, command] { Run(command); });
    m_buttons.emplace_back(button, command);
    button->setEnabled(Allows(FindHandler(command)));
}

void CommandRouter::Invalidate() {
    if (m_pending) {
        return;
    }
    m_pending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_pending) {
            Refresh();
        }
    });
}

void CommandRouter::Refresh() {
    m_pending = false;
    for (const auto& [command, action] : m_byCommand) {
        Apply(command, action);
    }
    for (const auto& [button, command] : m_buttons) {
        button->setEnabled(Allows(FindHandler(command)));
    }
    emit Refreshed();
}

void CommandRouter::Apply(int command, QAction* action) const {
    const CommandHandler* handler = FindHandler(command);
    action->setEnabled(Allows(handler));
    if (handler != nullptr && handler->checked) {
        action->setCheckable(true);
        action->setChecked(handler->checked());
    }
}

} // namespace halvestine
