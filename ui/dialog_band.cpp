#include "ui/dialog_band.h"

#include <QPushButton>

namespace halvestine {

CDialogBand::CDialogBand(const LayoutTable& table, const DialogLayout::Factory& factory,
                         QWidget* parent)
    : QToolBar(parent), panel(new QWidget(this)) {
    setMovable(true);
    setFloatable(false);
    setAllowedAreas(Qt::TopToolBarArea);
    setContextMenuPolicy(Qt::PreventContextMenu);
    layout = std::make_unique<DialogLayout>(table, panel, factory);
    panel->setFixedSize(layout->Size());
    for (QWidget* control : layout->Controls()) {
        // A click on a band button leaves the keyboard focus, and the active pane, where
        // they were.
        if (qobject_cast<QPushButton*>(control) != nullptr) {
            control->setFocusPolicy(Qt::NoFocus);
        }
    }
    addWidget(panel);
}

} // namespace halvestine
