// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/main_window/question_bar.h"

#include "resources/resource_ids.h"

#include <QLabel>
#include <QPushButton>

namespace halvestine {

CQuestionBar::CQuestionBar(QWidget* parent)
    : CDialogBand(*FindLayout(ids::kLayoutQuestionBand), {}, parent) {
}

QLabel* CQuestionBar::StatusText() const {
    return Get<QLabel>(ids::kIdcStatusText);
}

QPushButton* CQuestionBar::StepButton() const {
    return Get<QPushButton>(ids::kIdcStepButton);
}

} // namespace halvestine
