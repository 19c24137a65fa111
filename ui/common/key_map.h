// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "resources/accelerators.h"

#include <QKeySequence>
#include <QList>

#include <span>

class QKeyEvent;

namespace halvestine {

// The Qt key sequences of one accelerator. Qt names keys by their place on the keyboard for
// shortcuts, so Ctrl+O also works with a Russian layout; Ctrl+Enter is both the main Enter
// key and the keypad's.
QList<QKeySequence> ToKeySequences(const AcceleratorEntry& accelerator);

// The accelerators of one command, in stored order.
QList<QKeySequence> CommandKeys(int command);

// Whether a key event is one of the main window's accelerator keys.
bool IsAcceleratorKey(const QKeyEvent& event);
// Whether a key event is one of the keys of `table`.
bool IsKeyOf(const QKeyEvent& event, std::span<const AcceleratorEntry> table);

} // namespace halvestine
