// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/main_window/timer_progress.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace halvestine {
namespace {

// The bar's border, as its style sheet draws it.
constexpr int kBorder = 1;
constexpr int kTextMargin = 2;

// The relative luminance of a colour, 0 for black to 1 for white.
double Luminance(const QColor& colour) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// Black or white, whichever stands out more against the background.
QColor ReadableOn(const QColor& background) {
    const double luminance = Luminance(background);
    const double againstBlack = (luminance + 0.05) / 0.05;
    const double againstWhite = 1.05 / (luminance + 0.05);
    return againstBlack >= againstWhite ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace

CTimerProgress::CTimerProgress(QWidget* parent) : QProgressBar(parent) {
    setTextVisible(false);
    setRange(0, m_upper);
    setValue(0);
    ApplyStyle();
}

void CTimerProgress::SetUpper(int upper) {
    m_upper = std::max(0, upper);
    // A range of 0..0 would make the bar a busy indicator; one step that is either empty or
    // full looks the same and stays still.
    setRange(0, std::max(1, m_upper));
    SetPosition(m_position);
}

void CTimerProgress::SetPosition(int position) {
    if (position != m_position) {
        m_overlay.clear();
    }
    m_position = position;
    int shown = std::clamp(m_position, 0, maximum());
    if (m_upper == 0 && m_position > 0) {
        shown = maximum();
    }
    setValue(shown);
    repaint();
}

void CTimerProgress::SetFillColour(const QColor& colour) {
    m_fill = colour;
    ApplyStyle();
}

void CTimerProgress::ApplyStyle() {
    // A stylesheet on the chunk holds the colour whatever the desktop theme does with the
    // palette.
    // Until a colour is set the fill is the system's highlight, drawn the same way.
    const QString chunk = m_fill.isValid() ? m_fill.name() : QStringLiteral("palette(highlight)");
    setStyleSheet(QStringLiteral("QProgressBar { border: 1px solid palette(mid); background: "
                                 "palette(base); }"
                                 "QProgressBar::chunk { background-color: %1; }")
                      .arg(chunk));
}

void CTimerProgress::DrawText(const QString& text) {
    DrawTexts({text});
}

void CTimerProgress::DrawTexts(const QStringList& texts) {
    m_overlay = texts;
    repaint();
}

QString CTimerProgress::OverlayText() const {
    if (m_overlay.isEmpty()) {
        return QString();
    }
    // A little room at either end, so that a text that fits is not drawn on the border.
    const int room = width() - 2 * kBorder - 2 * kTextMargin;
    const QFontMetrics metrics = fontMetrics();
    for (const QString& text : m_overlay) {
        if (metrics.horizontalAdvance(text) <= room) {
            return text;
        }
    }
    return m_overlay.back();
}

void CTimerProgress::paintEvent(QPaintEvent* event) {
    QProgressBar::paintEvent(event);
    const QString overlay = OverlayText();
    if (overlay.isEmpty()) {
        return;
    }
    // The text takes the colour that reads best on what lies under it: on the fill in one,
    // on the empty part in the other, whatever the palette.
    const QRect inside = rect().adjusted(kBorder, kBorder, -kBorder, -kBorder);
    const int span = maximum() - minimum();
    const int filled = span > 0 ? static_cast<int>(std::lround(static_cast<double>(inside.width()) *
                                                               (value() - minimum()) / span))
                                : 0;
    const int split = inside.left() + filled;
    const QColor fill = m_fill.isValid() ? m_fill : palette().color(QPalette::Highlight);
    const struct {
        QRect area;
        QColor under;
    } parts[] = {
        {QRect(QPoint(0, 0), QPoint(split - 1, height() - 1)), fill},
        {QRect(QPoint(split, 0), QPoint(width() - 1, height() - 1)),
         palette().color(QPalette::Base)},
    };
    QPainter painter(this);
    for (const auto& part : parts) {
        painter.setClipRect(part.area);
        painter.setPen(ReadableOn(part.under));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, overlay);
    }
}

} // namespace halvestine
