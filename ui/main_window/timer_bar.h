// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "ui/main_window/dialog_band.h"

class QPushButton;

namespace halvestine {

class CTimerProgress;

// The timer band (layout 103): progress bar 1018 and the start/stop button 1024.
class CTimerBar : public CDialogBand {
    Q_OBJECT
public:
    explicit CTimerBar(QWidget* parent);
    CTimerProgress* Progress() const;
    QPushButton* Button() const;
};

} // namespace halvestine
