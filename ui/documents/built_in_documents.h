// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <QByteArray>

#include <optional>

class QPlainTextEdit;

namespace halvestine {

// The stored bytes of built-in text `number` (Windows-1251, CR LF), or nullopt when the
// program has no such text.
std::optional<QByteArray> LoadTextResource(int number);

// Replaces the pane's whole text with built-in text `number`, scrolled to its first line;
// false, with the pane unchanged, when the text is missing.
bool ShowTextResource(QPlainTextEdit& pane, int number);

} // namespace halvestine
