// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/main_window/font_chooser.h"

#include <QFontDialog>

namespace halvestine {

std::optional<QFont> SystemFontChooser::ChooseFont(QWidget* owner, const QFont& initial) {
    QFontDialog dialog(initial, owner);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.selectedFont();
}

} // namespace halvestine
