// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "ui/main_window/pane_view.h"

namespace halvestine {

// The lower pane: the answer, empty until asked for, or the readme.
class CAnswerView : public CPaneView {
    Q_OBJECT
public:
    using CPaneView::CPaneView;
};

} // namespace halvestine
