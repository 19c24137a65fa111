// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/common/stress_marks.h"

#include <QFont>
#include <QFontInfo>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

namespace halvestine {
namespace {

constexpr char16_t kJoiner = 0x200D;
// Large enough that a mark placed wrongly is far from right, whatever the hinting.
constexpr int kProbePixels = 48;

// The blocks of combining marks a package writes; checked by range, for a text may be
// megabytes long.
bool IsMark(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x0300 && u <= 0x036F) || (u >= 0x1AB0 && u <= 0x1AFF) ||
           (u >= 0x1DC0 && u <= 0x1DFF) || (u >= 0x20D0 && u <= 0x20FF) ||
           (u >= 0xFE20 && u <= 0xFE2F);
}

bool Probe(const QFont& font) {
    QFont probe = font;
    probe.setPixelSize(kProbePixels);
    // «а» with a stress mark: the mark must stand over the letter, not above the line.
    const QString stressed = QStringLiteral("\u0430\u0301");
    QTextLayout layout(stressed, probe);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) {
        return false;
    }
    const QRectF letter = GlyphBounds(layout, 0, stressed[0]);
    const QRectF mark = GlyphBounds(layout, 1, stressed[1]);
    if (letter.isEmpty() || mark.isEmpty()) {
        return false;
    }
    const bool over = mark.center().x() >= letter.left() && mark.center().x() <= letter.right();
    const bool onLine = mark.bottom() <= letter.top() + letter.height() / 2 &&
                        mark.top() >= line.y() - line.ascent() / 2;
    return !(over && onLine);
}

QString FaceKey(const QFont& font) {
    const QFontInfo info(font);
    return QStringLiteral("%1|%2|%3").arg(info.family()).arg(info.weight()).arg(info.italic());
}

bool HasMark(const QString& text) {
    for (const QChar c : text) {
        if (IsMark(c)) {
            return true;
        }
    }
    return false;
}

} // namespace

QRectF GlyphBounds(const QTextLayout& layout, int index, QChar c) {
    QRectF bounds;
    for (const QGlyphRun& run : layout.glyphRuns(index, 1)) {
        const QList<quint32> own = run.rawFont().glyphIndexesForString(QString(c));
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            if (own.contains(glyphs[i])) {
                bounds |= run.rawFont().boundingRect(glyphs[i]).translated(positions[i]);
            }
        }
    }
    return bounds;
}

bool MisplacesCombiningMarks(const QFont& font) {
    static QHash<QString, bool> verdicts;
    const QString key = FaceKey(font);
    const auto known = verdicts.constFind(key);
    if (known != verdicts.constEnd()) {
        return *known;
    }
    const bool misplaces = Probe(font);
    verdicts.insert(key, misplaces);
    return misplaces;
}

QString WithPlacedMarks(QString text, const QFont& font) {
    if (!HasMark(text)) {
        return text;
    }
    text = WithoutMarkJoiners(std::move(text));
    if (!MisplacesCombiningMarks(font)) {
        return text;
    }
    QString joined;
    joined.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Only the first of several marks on one letter: the others follow it.
        if (IsMark(text[i]) && i > 0 && !IsMark(text[i - 1])) {
            joined.append(QChar(kJoiner));
        }
        joined.append(text[i]);
    }
    return joined;
}

void PlaceMarks(QTextDocument& document, const QFont& font) {
    const bool join = MisplacesCombiningMarks(font);
    QTextCursor cursor(&document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        if (!HasMark(text)) {
            continue;
        }
        // From the end, so that the offsets before stay where they are.
        for (qsizetype i = text.size() - 1; i > 0; --i) {
            if (!IsMark(text[i]) || IsMark(text[i - 1])) {
                continue;
            }
            const bool joined = text[i - 1] == QChar(kJoiner);
            const int at = block.position() + static_cast<int>(i);
            if (join && !joined) {
                cursor.setPosition(at);
                cursor.insertText(QString(QChar(kJoiner)));
            } else if (!join && joined) {
                cursor.setPosition(at - 1);
                cursor.setPosition(at, QTextCursor::KeepAnchor);
                cursor.removeSelectedText();
            }
        }
    }
}

QString WithoutMarkJoiners(QString text) {
    qsizetype to = 0;
    for (qsizetype from = 0; from < text.size(); ++from) {
        if (text[from] == QChar(kJoiner) && from + 1 < text.size() && IsMark(text[from + 1])) {
            continue;
        }
        text[to++] = text[from];
    }
    text.truncate(to);
    return text;
}

} // namespace halvestine
