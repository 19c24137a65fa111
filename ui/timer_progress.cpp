#include "ui/timer_progress.h"

#include <QPainter>

#include <algorithm>

namespace halvestine {

CTimerProgress::CTimerProgress(QWidget* parent) : QProgressBar(parent) {
    setTextVisible(false);
    setRange(0, upper);
    setValue(0);
    ApplyStyle();
}

void CTimerProgress::SetUpper(int value) {
    upper = std::max(0, value);
    // A range of 0..0 would make the bar a busy indicator; one step that is either empty or
    // full looks the same and stays still.
    setRange(0, std::max(1, upper));
    SetPosition(position);
}

void CTimerProgress::SetPosition(int value) {
    if (value != position) {
        overlay.clear();
    }
    position = value;
    int shown = std::clamp(position, 0, maximum());
    if (upper == 0 && position > 0) {
        shown = maximum();
    }
    setValue(shown);
    repaint();
}

void CTimerProgress::SetFillColour(const QColor& colour) {
    fill = colour;
    ApplyStyle();
}

void CTimerProgress::ApplyStyle() {
    // A stylesheet on the chunk holds the colour whatever the desktop theme does with the
    // palette.
    // Until a colour is set the fill is the system's highlight, drawn the same way.
    const QString chunk = fill.isValid() ? fill.name() : QStringLiteral("palette(highlight)");
    setStyleSheet(QStringLiteral("QProgressBar { border: 1px solid palette(mid); background: "
                                 "palette(base); }"
                                 "QProgressBar::chunk { background-color: %1; }")
                      .arg(chunk));
}

QFont CTimerProgress::OverlayFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

void CTimerProgress::DrawText(const QString& text) {
    overlay = text;
    repaint();
}

void CTimerProgress::paintEvent(QPaintEvent* event) {
    QProgressBar::paintEvent(event);
    if (overlay.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setFont(OverlayFont());
    painter.setPen(Qt::black);
    painter.setClipRect(rect());
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, overlay);
}

} // namespace halvestine
