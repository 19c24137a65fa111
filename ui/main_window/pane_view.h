// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "ui/common/command_target.h"

#include <QPlainTextEdit>

#include <functional>

namespace halvestine {

// A read-only, word-wrapping text pane of the splitter. It handles the clipboard commands and
// the moves to the next and previous pane while it is the active pane.
class CPaneView : public QPlainTextEdit, public CommandTarget {
    Q_OBJECT
public:
    explicit CPaneView(QWidget* parent = nullptr);

    // Keys that belong to a window command: the pane leaves them to the command, whether or
    // not the command is enabled at the moment.
    void SetCommandKeys(std::function<bool(const QKeyEvent&)> isCommandKey);
    // The font of the text; tab stops stay every eight average character widths of it.
    void SetTextFont(const QFont& font);

signals:
    // The pane got the keyboard focus and is now the active pane.
    void Activated(CPaneView* pane);
    // What the pane's enable rules read has changed: its selection, its undo state, the
    // clipboard.
    void CommandStatesChanged();
    // Ctrl+wheel: so many steps larger (above 0) or smaller. The window zooms both panes, so
    // the pane never zooms alone.
    void ZoomRequested(int steps);

protected:
    void focusInEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // A long line cut for display is copied whole.
    QMimeData* createMimeDataFromSelection() const override;

private:
    CPaneView* Neighbour(int offset) const;
    void MoveTo(int offset);

    std::function<bool(const QKeyEvent&)> m_isCommandKey;
    int m_zoomWheel = 0; // wheel turn not yet making a whole step
};

} // namespace halvestine
