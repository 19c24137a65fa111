// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/common/prompts.h"

#include "resources/resource_ids.h"
#include "ui/common/qt_text.h"

#include <QInputDialog>
#include <QMessageBox>

namespace halvestine {

std::optional<std::string> SystemPrompts::AskText(QWidget* owner, const std::string& title,
                                                  const std::string& label,
                                                  const std::string& initial) {
    QInputDialog dialog(owner);
    dialog.setWindowTitle(QString::fromStdString(title));
    dialog.setLabelText(QString::fromStdString(label));
    dialog.setTextValue(QString::fromStdString(initial));
    dialog.setInputMode(QInputDialog::TextInput);
    // nullopt means cancelled only. Accepting an empty field returns an empty string, so callers
    // must tell the two apart.
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // The text goes in and comes out as UTF-8, untrimmed.
    return dialog.textValue().toStdString();
}

bool SystemPrompts::AskYesNo(QWidget* owner, const std::string& text) {
    QMessageBox box(QMessageBox::Question, TableString(ids::kIdsAppTitle),
                    QString::fromStdString(text), QMessageBox::Yes | QMessageBox::No, owner);
    // Enter therefore answers Yes.
    box.setDefaultButton(QMessageBox::Yes);
    // Qt takes No as the escape button here, so pressing Escape or closing the box gives false,
    // just as clicking No does.
    return box.exec() == QMessageBox::Yes;
}

} // namespace halvestine
