// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <optional>
#include <string>
#include <string_view>

class QCheckBox;
class QLineEdit;
class QWidget;

namespace halvestine {

class MessageBoxes;

// The number in a time box: blanks or tabs, an optional sign, digits, blanks or tabs, and
// nothing else. nullopt for anything else, an empty box, or a number beyond int.
std::optional<int> ParseWholeNumber(std::string_view text);

// One run of a page's exchange routine, in one direction. The routine calls one method per
// control in its fixed order; after a box fails, the remaining calls do nothing.
class DataExchange {
public:
    DataExchange(bool take, QWidget* owner, MessageBoxes& messages);

    // False once a box has failed: the caller's step must stop.
    bool Ok() const { return !m_failed; }

    void Switch(QCheckBox* box, int& value);
    void Number(QLineEdit* box, int& value);
    void Text(QLineEdit* box, std::string& value);

private:
    bool m_take;
    bool m_failed = false;
    QWidget* m_owner;
    MessageBoxes& m_messages;
};

} // namespace halvestine
