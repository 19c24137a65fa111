// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/main_window/pane_font.h"

#include "settings/quiz_settings.h"

#include <QFontInfo>

#include <algorithm>
#include <cmath>

namespace halvestine {
namespace {

// Beyond this a hand-edited file would only make the panes unusable.
constexpr int kLargestPointSize = 1000;
constexpr int kLightestWeight = 1;
constexpr int kHeaviestWeight = 1000;

} // namespace

int PointSize(const QFont& font) {
    if (font.pointSizeF() > 0) {
        return std::max(1, static_cast<int>(std::lround(font.pointSizeF())));
    }
    // Sized in pixels: what the screen makes of it in points.
    return std::max(1, static_cast<int>(std::lround(QFontInfo(font).pointSizeF())));
}

QFont ReadingFont(const QFont& desktop) {
    QFont font = desktop;
    if (PointSize(desktop) < kReadingPointSize) {
        font.setPointSize(kReadingPointSize);
    }
    return font;
}

QFont PaneFont(const QuizSettings& settings, const QFont& normal) {
    QFont font = normal;
    if (!settings.FontFamily.empty()) {
        font.setFamily(QString::fromStdString(settings.FontFamily));
    }
    if (settings.FontSize > 0) {
        font.setPointSize(std::min(settings.FontSize, kLargestPointSize));
    }
    if (settings.FontWeight >= kLightestWeight && settings.FontWeight <= kHeaviestWeight) {
        font.setWeight(static_cast<QFont::Weight>(settings.FontWeight));
    }
    if (settings.FontItalic != 0) {
        font.setItalic(true);
    }
    return font;
}

void StorePaneFont(const QFont& font, const QFont& normal, QuizSettings& settings) {
    settings.FontFamily = font.family().toStdString();
    settings.FontWeight = font.weight();
    settings.FontItalic = font.italic() ? 1 : 0;
    StorePaneFontSize(PointSize(font), normal, settings);
}

void StorePaneFontSize(int points, const QFont& normal, QuizSettings& settings) {
    settings.FontSize = points == PointSize(normal) ? 0 : points;
}

} // namespace halvestine
