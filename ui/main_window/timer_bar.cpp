// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/main_window/timer_bar.h"

#include "resources/resource_ids.h"
#include "ui/main_window/timer_progress.h"

#include <QPushButton>

namespace halvestine {
namespace {

// Builds the band's only custom widget. For any other kind of control it returns nullptr and
// creates nothing.
QWidget* MakeProgress(const ControlEntry& control, QWidget* parent) {
    if (control.kind != ControlKind::ProgressBar) {
        return nullptr;
    }
    return new CTimerProgress(parent);
}

} // namespace

// The layout is dereferenced before the base is built, so kLayoutTimerBand must be one that
// FindLayout knows.
CTimerBar::CTimerBar(QWidget* parent)
    : CDialogBand(*FindLayout(ids::kLayoutTimerBand), MakeProgress, parent) {
}

CTimerProgress* CTimerBar::Progress() const {
    return Get<CTimerProgress>(ids::kIdcTimerProgress);
}

QPushButton* CTimerBar::Button() const {
    return Get<QPushButton>(ids::kIdcTimerButton);
}

} // namespace halvestine
