#include "ui/timer_progress.h"

#include <QPainter>

#include <algorithm>

namespace halvestine {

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
    m_overlay = text;
    repaint();
}

void CTimerProgress::paintEvent(QPaintEvent* event) {
    QProgressBar::paintEvent(event);
    if (m_overlay.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setClipRect(rect());
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_overlay);
}

} // namespace halvestine
