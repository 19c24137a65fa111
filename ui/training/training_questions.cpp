// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/training/training_questions.h"

#include "resources/resource_ids.h"
#include "ui/common/qt_text.h"

#include <QMessageBox>
#include <QPushButton>

namespace halvestine {

// Puts a question in a modal box over its owner and returns true only when the yes button was the
// one clicked.
bool SystemTrainingQuestions::Ask(QWidget* owner, const std::string& text) {
    QMessageBox box(QMessageBox::Question, TableString(ids::kIdsAppTitle),
                    QString::fromStdString(text), QMessageBox::NoButton, owner);
    QPushButton* yes = box.addButton(TableString(ids::kIdsYes), QMessageBox::YesRole);
    QPushButton* no = box.addButton(TableString(ids::kIdsNo), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    // Esc or the window's close button counts as a click on this one, so a dismissed question
    // returns false.
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

} // namespace halvestine
