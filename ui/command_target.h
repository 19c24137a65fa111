#pragma once

#include <optional>

namespace halvestine {

// One link of the command route (active pane, frame, application object). Each target holds
// the enable rule of the commands it handles.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    virtual bool HandlesCommand(int command) const = 0;
    // A handled command without a rule of its own is always enabled.
    virtual bool IsCommandEnabled(int command) const {
        static_cast<void>(command);
        return true;
    }
    // nullopt for a command that is never shown checked.
    virtual std::optional<bool> IsCommandChecked(int command) const {
        static_cast<void>(command);
        return std::nullopt;
    }
    virtual void OnCommand(int command) = 0;
};

} // namespace halvestine
