// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "ui/main_window/dialog_band.h"

class QLabel;
class QPushButton;

namespace halvestine {

// The question band (layout 128): the status text 1005 and the step button 1003.
class CQuestionBar : public CDialogBand {
    Q_OBJECT
public:
    explicit CQuestionBar(QWidget* parent);
    QLabel* StatusText() const;
    QPushButton* StepButton() const;
};

} // namespace halvestine
