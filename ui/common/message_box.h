// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <string>

class QWidget;

namespace halvestine {

enum class MessageIcon { Information, Warning, Stop };

// Message boxes with the program's caption. The frame and the options sheet get one through
// their constructors, so that tests can record the boxes instead of blocking on them.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows a modal box with the text, the icon and an OK button; returns when it is closed.
    virtual void Show(QWidget* owner, const std::string& text, MessageIcon icon) = 0;
};

// QMessageBox with the caption "Halvestine".
class SystemMessageBoxes : public MessageBoxes {
public:
    void Show(QWidget* owner, const std::string& text, MessageIcon icon) override;
};

} // namespace halvestine
