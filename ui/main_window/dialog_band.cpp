// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/main_window/dialog_band.h"

#include <QPushButton>

namespace halvestine {

CDialogBand::CDialogBand(const LayoutTable& table, const DialogLayout::Factory& factory,
                         QWidget* parent)
    : QToolBar(parent), m_panel(new QWidget(this)) {
    setMovable(true);
    setFloatable(false);
    setAllowedAreas(Qt::TopToolBarArea);
    setContextMenuPolicy(Qt::PreventContextMenu);
    m_layout = std::make_unique<DialogLayout>(table, m_panel, factory);
    m_panel->setFixedSize(m_layout->Size());
    for (QWidget* control : m_layout->Controls()) {
        // A click on a band button leaves the keyboard focus, and the active pane, where
        // they were.
        if (qobject_cast<QPushButton*>(control) != nullptr) {
            control->setFocusPolicy(Qt::NoFocus);
        }
    }
    addWidget(m_panel);
}

} // namespace halvestine
