// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <optional>
#include <string>

class QWidget;

namespace halvestine {

// The small questions the window asks the user: a line of text, or yes or no. The frame
// gets them through this seam, so that tests answer them instead of blocking on a dialog.
class Prompts {
public:
    virtual ~Prompts() = default;
    // A line of text, starting with `initial`; nullopt when the user cancels.
    virtual std::optional<std::string> AskText(QWidget* owner, const std::string& title,
                                               const std::string& label,
                                               const std::string& initial) = 0;
    // Yes or no, with a question icon; yes is the default button.
    virtual bool AskYesNo(QWidget* owner, const std::string& text) = 0;
};

// QInputDialog and QMessageBox with the program's caption.
class SystemPrompts : public Prompts {
public:
    std::optional<std::string> AskText(QWidget* owner, const std::string& title,
                                       const std::string& label,
                                       const std::string& initial) override;
    bool AskYesNo(QWidget* owner, const std::string& text) override;
};

} // namespace halvestine
