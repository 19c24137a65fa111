#include "ui/pane_view.h"

#include "resources/resource_ids.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QSplitter>

namespace halvestine {

CPaneView::CPaneView(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    // Read-only, yet the keyboard can move the caret and select, as in an ordinary edit box.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFrameShape(QFrame::NoFrame);
    setUndoRedoEnabled(false);
    // The selection shows only while the pane has the focus.
    QPalette colours = palette();
    colours.setColor(QPalette::Inactive, QPalette::Highlight,
                     colours.color(QPalette::Inactive, QPalette::Base));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     colours.color(QPalette::Inactive, QPalette::Text));
    setPalette(colours);
    // Tab stops every eight average character widths.
    setTabStopDistance(fontMetrics().averageCharWidth() * 8.0);
}

void CPaneView::SetCommandKeys(std::function<bool(const QKeyEvent&)> keys) {
    isCommandKey = std::move(keys);
}

bool CPaneView::HandlesCommand(int command) const {
    switch (command) {
    case ids::kCmdEditCopy:
    case ids::kCmdEditCut:
    case ids::kCmdEditPaste:
    case ids::kCmdEditUndo:
    case ids::kCmdNextPane:
    case ids::kCmdPreviousPane:
        return true;
    default:
        return false;
    }
}

bool CPaneView::IsCommandEnabled(int command) const {
    switch (command) {
    case ids::kCmdEditCopy:
    case ids::kCmdEditCut:
        return textCursor().hasSelection();
    case ids::kCmdEditPaste: {
        const QMimeData* data = QApplication::clipboard()->mimeData();
        return data != nullptr && data->hasText();
    }
    case ids::kCmdEditUndo:
        return document()->isUndoAvailable();
    case ids::kCmdNextPane:
    case ids::kCmdPreviousPane:
        return Neighbour(1) != nullptr;
    default:
        return false;
    }
}

void CPaneView::OnCommand(int command) {
    switch (command) {
    case ids::kCmdEditCopy:
        copy();
        break;
    case ids::kCmdEditCut:
        cut(); // a read-only pane keeps its text
        break;
    case ids::kCmdEditPaste:
        paste();
        break;
    case ids::kCmdEditUndo:
        undo();
        break;
    case ids::kCmdNextPane:
    case ids::kCmdPreviousPane:
        if (CPaneView* next = Neighbour(command == ids::kCmdNextPane ? 1 : -1)) {
            next->setFocus(Qt::OtherFocusReason);
            emit next->Activated(next);
        }
        break;
    default:
        break;
    }
}

void CPaneView::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    emit Activated(this);
}

bool CPaneView::event(QEvent* event) {
    if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        isCommandKey && isCommandKey(*static_cast<QKeyEvent*>(event))) {
        // The window's command takes the key; a disabled command leaves it unused, so a
        // window key never edits, moves or copies in the pane by itself.
        event->ignore();
        return event->type() == QEvent::KeyPress;
    }
    return QPlainTextEdit::event(event);
}

CPaneView* CPaneView::Neighbour(int offset) const {
    auto* owner = qobject_cast<QSplitter*>(parentWidget());
    if (owner == nullptr || owner->count() < 2) {
        return nullptr;
    }
    const int count = owner->count();
    const int index = owner->indexOf(const_cast<CPaneView*>(this));
    for (int step = 1; step < count; ++step) {
        const int i = ((index + offset * step) % count + count) % count;
        if (auto* pane = qobject_cast<CPaneView*>(owner->widget(i))) {
            return pane;
        }
    }
    return nullptr;
}

} // namespace halvestine
