// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/training/scoreboard.h"

#include "resources/resource_ids.h"
#include "ui/common/qt_text.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace halvestine {
namespace {

// The players' screen's colours: white on black, the title as its headings.
constexpr QRgb kBackground = 0x000000;
constexpr QRgb kText = 0xffffff;
constexpr QRgb kTitleText = 0xb0bec5;
constexpr QRgb kLeaderText = 0xffe082;
constexpr int kMarginDivisor = 40;
// Lines are never larger than a tenth of the window, nor smaller than a line a room reads.
constexpr int kMostLinesShare = 10;
constexpr int kSmallestPixelSize = 14;

} // namespace

CScoreboard::CScoreboard(QWidget* screen) : QWidget(screen) {
    setObjectName(QStringLiteral("scoreboard"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    screen->installEventFilter(this);
    setGeometry(screen->rect());
    hide();
}

void CScoreboard::SetRows(std::vector<ScoreboardRow> rows) {
    m_rows = std::move(rows);
    update();
}

bool CScoreboard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    return QWidget::eventFilter(watched, event);
}

void CScoreboard::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(kBackground));
    const int margin = std::max(4, std::min(width(), height()) / kMarginDivisor);
    const QRect room = rect().adjusted(margin, margin, -margin, -margin);
    if (room.isEmpty()) {
        m_shown = 0;
        return;
    }
    // The title and the lines share the height; the lines get smaller with more teams, down
    // to a size still read across a room.
    const int wanted = static_cast<int>(m_rows.size()) + 1;
    const int lineHeight =
        std::max(kSmallestPixelSize * 3 / 2,
                 std::min(room.height() / kMostLinesShare, room.height() / wanted));
    QFont font = this->font();
    font.setPixelSize(std::max(kSmallestPixelSize, lineHeight * 2 / 3));
    font.setBold(true);
    painter.setFont(font);
    int y = room.top();
    painter.setPen(QColor(kTitleText));
    painter.drawText(QRect(room.left(), y, room.width(), lineHeight), Qt::AlignCenter,
                     TableString(ids::kIdsScoreboardTitle));
    y += lineHeight;
    const QFontMetrics metrics(font);
    const int placeWidth = metrics.horizontalAdvance(QStringLiteral("000–000")) + margin;
    const int scoreWidth = metrics.horizontalAdvance(QStringLiteral("0000")) + margin;
    m_shown = 0;
    for (const ScoreboardRow& row : m_rows) {
        if (y + lineHeight > room.bottom() + 1) {
            break;
        }
        painter.setPen(
            QColor(row.place == QStringLiteral("1") || row.place.startsWith(QStringLiteral("1–"))
                       ? kLeaderText
                       : kText));
        const QRect line(room.left(), y, room.width(), lineHeight);
        painter.drawText(line.adjusted(0, 0, -(line.width() - placeWidth), 0),
                         Qt::AlignLeft | Qt::AlignVCenter, row.place);
        const QRect nameRoom = line.adjusted(placeWidth, 0, -scoreWidth, 0);
        painter.drawText(nameRoom, Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(row.team, Qt::ElideRight, nameRoom.width()));
        painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, QString::number(row.taken));
        y += lineHeight;
        ++m_shown;
    }
}

} // namespace halvestine
