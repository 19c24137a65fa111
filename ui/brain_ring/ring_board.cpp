// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/brain_ring/ring_board.h"

#include "resources/resource_ids.h"
#include "ui/common/qt_text.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace halvestine {
namespace {

constexpr QRgb kTeamColours[] = {0xc62828, 0x1565c0};
constexpr QRgb kBackground = 0x000000;
constexpr QRgb kSide = 0x262626;
constexpr QRgb kText = 0xffffff;
constexpr QRgb kDim = 0x8a8a8a;
constexpr QRgb kLampOff = 0x4a4a4a;
constexpr QRgb kLampOn = 0x43d14b;
constexpr QRgb kFalseStart = 0xffb300;

// Shares of the board: each team's side, the row of the message under them.
constexpr double kSideShare = 0.36;
constexpr double kMessageShare = 0.2;
constexpr int kMinimumPixelSize = 6;
constexpr int kGap = 4;

// The largest font of `base`'s family in which `text` fits `box`.
QFont FittedFont(const QFont& base, const QString& text, const QRectF& box, bool bold) {
    QFont font = base;
    font.setBold(bold);
    int size = std::max(kMinimumPixelSize, static_cast<int>(box.height() * 0.8));
    while (size > kMinimumPixelSize) {
        font.setPixelSize(size);
        const QFontMetricsF metrics(font);
        if (metrics.horizontalAdvance(text) <= box.width() && metrics.height() <= box.height()) {
            break;
        }
        size = std::max(kMinimumPixelSize, size * 9 / 10);
    }
    font.setPixelSize(size);
    return font;
}

void DrawFitted(QPainter& painter, const QRectF& box, const QString& text, QColor colour,
                bool bold = false) {
    if (text.isEmpty() || box.width() <= 0 || box.height() <= 0) {
        return;
    }
    painter.setFont(FittedFont(painter.font(), text, box, bold));
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignCenter, text);
}

} // namespace

CRingBoard::CRingBoard(bool forPlayers, QWidget* parent)
    : QWidget(parent), m_forPlayers(forPlayers) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QColor CRingBoard::TeamColour(RingTeam team) {
    return QColor(kTeamColours[Index(team)]);
}

void CRingBoard::Show(const RingView& view) {
    m_view = view;
    update();
}

QSize CRingBoard::sizeHint() const {
    const int line = fontMetrics().height();
    return {line * 30, line * (m_forPlayers ? 6 : 8)};
}

QSize CRingBoard::minimumSizeHint() const {
    const int line = fontMetrics().height();
    return {line * 18, line * (m_forPlayers ? 5 : 7)};
}

void CRingBoard::paintEvent(QPaintEvent* /*event*/) {
    ++m_paints;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF whole = rect();
    painter.fillRect(whole, QColor(kBackground));

    const double sideWidth = whole.width() * kSideShare;
    const double topHeight = whole.height() * (1.0 - kMessageShare);
    const QRectF sides[] = {
        QRectF(whole.left(), whole.top(), sideWidth, topHeight),
        QRectF(whole.right() - sideWidth, whole.top(), sideWidth, topHeight),
    };
    for (const RingTeam team : {RingTeam::A, RingTeam::B}) {
        const int t = Index(team);
        const QRectF side = sides[t].adjusted(kGap, kGap, -kGap, -kGap);
        const bool filled = m_view.pressing == team || m_view.winner == team;
        painter.fillRect(side, filled ? TeamColour(team) : QColor(kSide));
        // The team's colour along the top even when it is not pressing.
        painter.fillRect(QRectF(side.left(), side.top(), side.width(), side.height() * 0.06),
                         TeamColour(team));
        const double h = side.height();
        DrawFitted(painter, QRectF(side.left(), side.top() + h * 0.08, side.width(), h * 0.2),
                   m_view.names[static_cast<std::size_t>(t)], QColor(kText), true);
        DrawFitted(painter, QRectF(side.left(), side.top() + h * 0.28, side.width(), h * 0.5),
                   QString::number(m_view.scores[static_cast<std::size_t>(t)]), QColor(kText),
                   true);
        // The lamp of its button, and a false start named beside it.
        const QRectF row(side.left(), side.top() + h * 0.8, side.width(), h * 0.17);
        const double lamp = row.height() * 0.7;
        const QRectF lampBox(row.left() + row.height() * 0.3, row.center().y() - lamp / 2, lamp,
                             lamp);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(m_view.live[static_cast<std::size_t>(t)] ? kLampOn : kLampOff));
        painter.drawEllipse(lampBox);
        const QRectF label(lampBox.right() + row.height() * 0.3, row.top(),
                           row.right() - lampBox.right() - row.height() * 0.6, row.height());
        if (m_view.falseStart[static_cast<std::size_t>(t)]) {
            DrawFitted(painter, label, TableString(ids::kIdsRingFalseStartMark),
                       QColor(kFalseStart), true);
        } else if (!m_forPlayers) {
            DrawFitted(painter, label,
                       TableString(m_view.live[static_cast<std::size_t>(t)]
                                       ? ids::kIdsRingButtonLive
                                       : ids::kIdsRingButtonLocked),
                       QColor(kDim));
        }
    }
    const QRectF middle(sides[0].right(), whole.top(), sides[1].left() - sides[0].right(),
                        topHeight);
    DrawFitted(painter, middle.adjusted(kGap, middle.height() * 0.1, -kGap, -middle.height() * 0.1),
               m_view.clock, QColor(kText), true);
    const QRectF bottom(whole.left(), topHeight, whole.width(), whole.height() - topHeight);
    if (m_forPlayers || m_view.detail.isEmpty()) {
        DrawFitted(painter, bottom.adjusted(kGap, kGap, -kGap, -kGap), m_view.message,
                   QColor(kText));
    } else {
        const QRectF left(bottom.left(), bottom.top(), bottom.width() * 0.6, bottom.height());
        const QRectF right(left.right(), bottom.top(), bottom.width() - left.width(),
                           bottom.height());
        DrawFitted(painter, left.adjusted(kGap, kGap, -kGap, -kGap), m_view.message, QColor(kText));
        DrawFitted(painter, right.adjusted(kGap, kGap, -kGap, -kGap), m_view.detail,
                   QColor(kFalseStart));
    }
}

} // namespace halvestine
