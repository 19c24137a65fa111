// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <QFont>

#include <optional>

class QWidget;

namespace halvestine {

// The font dialog. The frame gets one through SetFontChooser, so that tests can answer it
// without a dialog.
class FontChooser {
public:
    virtual ~FontChooser() = default;
    // The chosen font, or nullopt when the dialog was cancelled.
    virtual std::optional<QFont> ChooseFont(QWidget* owner, const QFont& initial) = 0;
};

// The standard font dialog, run modally.
class SystemFontChooser : public FontChooser {
public:
    std::optional<QFont> ChooseFont(QWidget* owner, const QFont& initial) override;
};

} // namespace halvestine
