// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <QFont>

namespace halvestine {

struct QuizSettings;

// The font's size in whole points, also for a font the desktop gives in pixels.
int PointSize(const QFont& font);

// The size a reader reads from at arm's length: the panes' normal size, which «Обычный
// размер» returns to, unless the desktop's own font is larger still.
inline constexpr int kReadingPointSize = 14;
// The desktop's font at the reading size or larger.
QFont ReadingFont(const QFont& desktop);

// The panes' font: the desktop's font for them (`normal`) with what the settings choose.
// Values no font can have (a size of 0 or below, a weight outside 1..1000) keep the desktop's.
QFont PaneFont(const QuizSettings& settings, const QFont& normal);

// Puts family, size, weight and slant of `font` into the settings; the normal size is stored
// as 0, so that it follows the desktop.
void StorePaneFont(const QFont& font, const QFont& normal, QuizSettings& settings);

// Puts a size in points into the settings, the normal size as 0.
void StorePaneFontSize(int points, const QFont& normal, QuizSettings& settings);

} // namespace halvestine
