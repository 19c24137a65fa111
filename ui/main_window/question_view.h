// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "ui/main_window/pane_view.h"

namespace halvestine {

// The upper pane: the question, the introduction or the user guide.
class CQuestionView : public CPaneView {
    Q_OBJECT
public:
    using CPaneView::CPaneView;
};

} // namespace halvestine
