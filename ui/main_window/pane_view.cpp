// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/main_window/pane_view.h"

#include "resources/resource_ids.h"
#include "ui/common/stress_marks.h"
#include "ui/main_window/pane_text.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QSplitter>
#include <QTextDocumentFragment>
#include <QWheelEvent>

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
    SetTextFont(font());

    const auto selected = [this] { return textCursor().hasSelection(); };
    Register(
        ids::kCmdEditCopy, [this] { copy(); }, selected);
    Register(
        ids::kCmdEditCut, [this] { cut(); }, selected); // a read-only pane keeps its text
    Register(
        ids::kCmdEditPaste, [this] { paste(); },
        [] {
            const QMimeData* clipboard = QApplication::clipboard()->mimeData();
            return clipboard != nullptr && clipboard->hasText();
        });
    Register(
        ids::kCmdEditUndo, [this] { undo(); }, [this] { return document()->isUndoAvailable(); });
    const auto hasNeighbour = [this] { return Neighbour(1) != nullptr; };
    Register(
        ids::kCmdNextPane, [this] { MoveTo(1); }, hasNeighbour);
    Register(
        ids::kCmdPreviousPane, [this] { MoveTo(-1); }, hasNeighbour);

    connect(this, &QPlainTextEdit::copyAvailable, this, &CPaneView::CommandStatesChanged);
    connect(this, &QPlainTextEdit::undoAvailable, this, &CPaneView::CommandStatesChanged);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this,
            &CPaneView::CommandStatesChanged);
}

void CPaneView::SetCommandKeys(std::function<bool(const QKeyEvent&)> isCommandKey) {
    m_isCommandKey = std::move(isCommandKey);
}

void CPaneView::SetTextFont(const QFont& font) {
    setFont(font);
    // Tab stops every eight average character widths.
    setTabStopDistance(QFontMetricsF(font).averageCharWidth() * 8.0);
    // Another face may need the joiners before the stress marks, or do without them.
    PlaceMarks(*document(), this->font());
}

void CPaneView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        m_zoomWheel = 0;
        QPlainTextEdit::wheelEvent(event);
        return;
    }
    // One step a notch; a fine wheel or a touchpad adds up its small turns to whole notches.
    constexpr int kNotch = QWheelEvent::DefaultDeltasPerStep;
    m_zoomWheel += event->angleDelta().y();
    const int steps = m_zoomWheel / kNotch;
    m_zoomWheel -= steps * kNotch;
    if (steps != 0) {
        emit ZoomRequested(steps);
    }
    event->accept();
}

void CPaneView::MoveTo(int offset) {
    if (CPaneView* next = Neighbour(offset)) {
        next->setFocus(Qt::OtherFocusReason);
        emit next->Activated(next);
    }
}

void CPaneView::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    emit Activated(this);
}

bool CPaneView::event(QEvent* event) {
    if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        m_isCommandKey && m_isCommandKey(*static_cast<QKeyEvent*>(event))) {
        // The window's command takes the key; a disabled command leaves it unused, so a
        // window key never edits, moves or copies in the pane by itself.
        event->ignore();
        return event->type() == QEvent::KeyPress;
    }
    return QPlainTextEdit::event(event);
}

QMimeData* CPaneView::createMimeDataFromSelection() const {
    // Copied as the package writes it: whole lines, the stress marks without the joiners
    // that only place them on screen.
    const std::optional<QString> joined = SelectionAcrossCuts(*this);
    const QString text = joined ? *joined : textCursor().selection().toPlainText();
    const QString written = WithoutMarkJoiners(text);
    if (joined || written.size() != text.size()) {
        auto* mime = new QMimeData;
        mime->setText(written);
        return mime;
    }
    return QPlainTextEdit::createMimeDataFromSelection();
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
