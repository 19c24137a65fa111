// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/training/results_sheet.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

namespace halvestine {
namespace {

// More columns than this and the sheet turns to landscape.
constexpr int kPortraitColumns = 12;
constexpr int kResolution = 300;
constexpr qreal kMarginMm = 12;

void AddRow(QString& html, const QStringList& cells, const char* tag, bool bold = false) {
    html += QStringLiteral("<tr>");
    for (const QString& cell : cells) {
        html += QStringLiteral("<%1 align=\"center\">").arg(QLatin1String(tag));
        if (bold) {
            html += QStringLiteral("<b>");
        }
        html += cell.toHtmlEscaped();
        if (bold) {
            html += QStringLiteral("</b>");
        }
        html += QStringLiteral("</%1>").arg(QLatin1String(tag));
    }
    html += QStringLiteral("</tr>");
}

} // namespace

QString ResultsSheetHtml(const ResultsSheet& sheet) {
    QString html = QStringLiteral("<html><body>");
    html += QStringLiteral("<h2>%1</h2>").arg(sheet.title.toHtmlEscaped());
    html += QStringLiteral("<p>%1</p>").arg(sheet.subtitle.toHtmlEscaped());
    html +=
        QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">");
    AddRow(html, sheet.header, "th");
    for (const QStringList& row : sheet.rows) {
        AddRow(html, row, "td");
    }
    if (!sheet.footer.isEmpty()) {
        AddRow(html, sheet.footer, "td", true);
    }
    html += QStringLiteral("</table></body></html>");
    return html;
}

bool WriteResultsPdf(const ResultsSheet& sheet, const QString& file) {
    {
        // QPdfWriter says nothing of a file it cannot open: try it first.
        QFile probe(file);
        if (!probe.open(QIODevice::WriteOnly)) {
            return false;
        }
    }
    QPdfWriter writer(file);
    writer.setResolution(kResolution);
    writer.setTitle(sheet.title);
    writer.setCreator(QStringLiteral("Halvestine"));
    const bool wide = sheet.header.size() > kPortraitColumns;
    writer.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), wide ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter));
    QTextDocument document;
    QFont font = document.defaultFont();
    font.setPointSizeF(wide ? 7.5 : 10);
    document.setDefaultFont(font);
    document.setHtml(ResultsSheetHtml(sheet));
    // The document lays out in points; the page's room in them.
    const QRectF page = writer.pageLayout().paintRect(QPageLayout::Point);
    document.setPageSize(page.size());
    document.print(&writer);
    return QFile(file).size() > 0;
}

} // namespace halvestine
