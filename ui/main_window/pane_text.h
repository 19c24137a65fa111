// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <QString>

#include <optional>

class QPlainTextEdit;

namespace halvestine {

// The longest block a pane lays out at once. A text line is laid out whole each time it is
// shown or the pane's width changes, which takes seconds for a line of megabytes; longer
// lines are shown as several blocks, cut after a blank where there is one.
inline constexpr qsizetype kDisplayBlockLength = 4096;

// Replaces the pane's whole text. Lines beyond kDisplayBlockLength go into several blocks,
// the blocks after the first marked as continuing their line. Taken by value: a text handed
// over is cut in place.
void SetPaneText(QPlainTextEdit& pane, QString text);

// The pane's selection as its own copy gives it as text, but without the line breaks where a
// long line was only cut for display; nullopt when the selection crosses no such cut.
std::optional<QString> SelectionAcrossCuts(const QPlainTextEdit& pane);

} // namespace halvestine
