// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "resources/layouts.h"
#include "ui/common/dialog_layout.h"

#include <QToolBar>

#include <memory>

namespace halvestine {

// A band of the band bar holding the controls of one dialog layout, with a gripper and no
// title; its minimum size is the layout's size.
class CDialogBand : public QToolBar {
    Q_OBJECT
public:
    CDialogBand(const LayoutTable& table, const DialogLayout::Factory& factory, QWidget* parent);
    template <typename T> T* Get(int id) const { return m_layout->Get<T>(id); }

private:
    QWidget* m_panel;
    std::unique_ptr<DialogLayout> m_layout;
};

} // namespace halvestine
