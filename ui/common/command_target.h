// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <functional>
#include <map>
#include <utility>

namespace halvestine {

// What one command does, when it may run and whether it shows checked: registered together,
// once, by the object that handles the command.
struct CommandHandler {
    std::function<void()> run;
    std::function<bool()> enabled; // empty: always enabled
    std::function<bool()> checked; // empty: never shown checked
};

// One link of the command route (active pane, frame, application object): the commands it
// handles.
class CommandTarget {
public:
    // An empty enable rule: always enabled; an empty check rule: never shown checked.
    void Register(int command, std::function<void()> run, std::function<bool()> enabled = {},
                  std::function<bool()> checked = {}) {
        m_handlers.insert_or_assign(
            command, CommandHandler{std::move(run), std::move(enabled), std::move(checked)});
    }
    // nullptr when this target does not handle the command.
    const CommandHandler* Find(int command) const {
        const auto it = m_handlers.find(command);
        return it == m_handlers.end() ? nullptr : &it->second;
    }

protected:
    // Not deleted through this base: each target is owned as what it is.
    ~CommandTarget() = default;

private:
    std::map<int, CommandHandler> m_handlers;
};

} // namespace halvestine
