// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/common/message_box.h"

#include "resources/resource_ids.h"
#include "ui/common/qt_text.h"

#include <QMessageBox>

namespace halvestine {

void SystemMessageBoxes::Show(QWidget* owner, const std::string& text, MessageIcon icon) {
    // The starting value also serves an icon outside the three cases, so the box is never built
    // from an unset one.
    QMessageBox::Icon qtIcon = QMessageBox::Information;
    switch (icon) {
    case MessageIcon::Information:
        qtIcon = QMessageBox::Information;
        break;
    case MessageIcon::Warning:
        qtIcon = QMessageBox::Warning;
        break;
    case MessageIcon::Stop:
        qtIcon = QMessageBox::Critical;
        break;
    }
    QMessageBox box(qtIcon, TableString(ids::kIdsAppTitle), QString::fromStdString(text),
                    QMessageBox::Ok, owner);
    // Runs its own event loop: timers and other events are still handled while the caller waits
    // here.
    box.exec();
}

} // namespace halvestine
