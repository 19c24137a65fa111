// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/training/results_sheet.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <vector>

namespace halvestine {
namespace {

// More columns than this and the sheet turns to landscape.
constexpr int kPortraitColumns = 12;
constexpr int kResolution = 300;
constexpr qreal kMarginMm = 12;
// The table's font, from the largest size that is read easily down to one that still prints.
constexpr qreal kLargestPointSize = 11;
constexpr qreal kSmallestPointSize = 5;
constexpr qreal kTitlePointSize = 14;
constexpr QRgb kHeadingFill = 0xeeeeee;

} // namespace

// Settles the layout first, then draws: one pass of measuring picks the font, column widths and
// padding, and drawRow then uses those same values for each line. Rows are cut or filled to the
// header's length, since the header alone sets the number of columns.
bool WriteResultsPdf(const ResultsSheet& sheet, const QString& file) {
    {
        // QPdfWriter says nothing of a file it cannot open: try it first.
        QFile probe(file);
        // WriteOnly creates the file or empties an existing one, so from here on the old contents
        // are gone. The inner block closes the probe before the writer opens the same path.
        if (!probe.open(QIODevice::WriteOnly)) {
            return false;
        }
    }
    QPdfWriter writer(file);
    // Must come before any measuring: the page's size and the font metrics below are in dots of
    // this resolution.
    writer.setResolution(kResolution);
    writer.setTitle(sheet.title);
    writer.setCreator(QStringLiteral("Halvestine"));
    // Counts every column, not only the questions: 12 stay in portrait, 13 turn the page.
    const bool wide = sheet.header.size() > kPortraitColumns;
    writer.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), wide ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer)) {
        return false;
    }
    // The writer's width and height leave out the margins, so (0, 0) is the corner of the
    // printable area. In portrait that is 210 − 24 = 186 mm, about 2,197 dots across.
    const QRect page(0, 0, writer.width(), writer.height());
    const int columns = static_cast<int>(sheet.header.size());
    // The table's font: as large as lets every column fit the page's width, within reason.
    QFont font(QStringLiteral("DejaVu Sans"));
    std::vector<int> widths(static_cast<std::size_t>(columns), 0);
    int padding = 0;
    for (qreal size = kLargestPointSize; size >= kSmallestPointSize; size -= 0.5) {
        font.setPointSizeF(size);
        // Metrics taken for the writer, not the screen, so the widths compare directly with the
        // page's.
        const QFontMetrics metrics(font, &writer);
        QFont heading = font;
        heading.setBold(true); // the heads and «Взятия» are bold
        const QFontMetrics headingMetrics(heading, &writer);
        padding = metrics.averageCharWidth();
        int total = 0;
        for (int c = 0; c < columns; ++c) {
            int widest = headingMetrics.horizontalAdvance(sheet.header[c]);
            for (const QStringList& row : sheet.rows) {
                // A row shorter than the header is allowed; its absent cells add nothing to the
                // width.
                if (c < row.size()) {
                    widest = std::max(widest, metrics.horizontalAdvance(row[c]));
                }
            }
            if (c < sheet.footer.size()) {
                widest = std::max(widest, headingMetrics.horizontalAdvance(sheet.footer[c]));
            }
            // Padding on both sides, which drawRow takes off again before it writes the text: a
            // widest text of 100 with padding 20 makes a column of 140.
            widths[static_cast<std::size_t>(c)] = widest + 2 * padding;
            total += widths[static_cast<std::size_t>(c)];
        }
        // Stopping here keeps the font, widths and padding of the same pass together. When no size
        // fits, those of the last pass, at 5 points, stay.
        if (total <= page.width()) {
            break;
        }
    }
    QFont titleFont = font;
    titleFont.setPointSizeF(kTitlePointSize);
    titleFont.setBold(true);
    QFont bold = font;
    bold.setBold(true);
    const int rowHeight = QFontMetrics(font, &writer).lineSpacing() + padding;
    int y = 0;
    // Draws one line of the table at y and moves y below it. It doesn't look for the page's end,
    // so the caller checks the room first.
    const auto drawRow = [&](const QStringList& cells, bool heading) {
        painter.setFont(heading ? bold : font);
        int x = 0;
        for (int c = 0; c < columns; ++c) {
            const QRect cell(x, y, widths[static_cast<std::size_t>(c)], rowHeight);
            if (heading) {
                painter.fillRect(cell, QColor(kHeadingFill));
            }
            painter.drawRect(cell);
            if (c < cells.size()) {
                // Column 1 holds the team's name and reads from the left; the rest are centred.
                painter.drawText(cell.adjusted(padding, 0, -padding, 0),
                                 Qt::AlignVCenter | (c == 1 ? Qt::AlignLeft : Qt::AlignHCenter),
                                 cells[c]);
            }
            x += widths[static_cast<std::size_t>(c)];
        }
        y += rowHeight;
    };
    painter.setFont(titleFont);
    // Measured with the title's font already set, because a long title wraps and everything below
    // starts from its real height.
    const QRect title = painter.boundingRect(page, Qt::TextWordWrap, sheet.title);
    painter.drawText(page, Qt::TextWordWrap, sheet.title);
    y = title.height() + rowHeight / 2;
    painter.setFont(font);
    painter.drawText(QRect(0, y, page.width(), rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     sheet.subtitle);
    // One row for the subtitle and half a row of space: a row of 60 moves y by 90.
    y += rowHeight * 3 / 2;
    painter.setPen(QPen(Qt::black, 0));
    drawRow(sheet.header, true);
    for (const QStringList& row : sheet.rows) {
        // A row that ends exactly at the bottom still fits: with a height of 1,000 and rows of 60,
        // y = 940 stays and 941 goes over.
        if (y + rowHeight > page.height()) {
            // A new page repeats the heads of the columns.
            if (!writer.newPage()) {
                return false;
            }
            y = 0;
            drawRow(sheet.header, true);
        }
        drawRow(row, false);
    }
    if (!sheet.footer.isEmpty()) {
        if (y + rowHeight > page.height()) {
            writer.newPage();
            y = 0;
        }
        drawRow(sheet.footer, true);
    }
    // Ending the painter completes the document, so it must come before the file's size is read.
    painter.end();
    // The probe left the file empty, so a size above zero means the writer has put something in
    // it.
    return QFile(file).size() > 0;
}

} // namespace halvestine
