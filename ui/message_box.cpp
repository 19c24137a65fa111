/*
 * Turns the program's own icon kind into Qt's and shows the text in a modal box with a single OK
 * button, under the application's title. exec() runs an event loop of its own, so Show returns
 * only once the box is closed.
 */
#include "ui/message_box.h"

#include "resources/resource_ids.h"
#include "resources/string_table.h"

#include <QMessageBox>

namespace halvestine {

void SystemMessageBoxes::Show(QWidget* owner, const std::string& text, MessageIcon icon) {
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
    const std::string_view title = LoadString(ids::kIdsAppTitle);
    QMessageBox box(qtIcon, QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())),
                    QString::fromStdString(text), QMessageBox::Ok, owner);
    box.exec();
}

} // namespace halvestine
