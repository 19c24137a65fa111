// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
// Long lines in a pane: shown in blocks of bounded length, copied as they are.
#include "ui/main_window/pane_text.h"
#include "ui/main_window/pane_view.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace halvestine {
namespace {

// Words of Russian text without a line break, about `length` characters.
QString OneLine(qsizetype length) {
    const QString words[] = {QStringLiteral("Знатоки "), QStringLiteral("ответили "),
                             QStringLiteral("правильно, "), QStringLiteral("а\u00A0зрители ")};
    QString line;
    for (qsizetype i = 0; line.size() < length; ++i) {
        line += words[i % 4];
    }
    return line;
}

qsizetype LongestBlock(const QPlainTextEdit& pane) {
    qsizetype longest = 0;
    for (QTextBlock block = pane.document()->firstBlock(); block.isValid(); block = block.next()) {
        longest = std::max<qsizetype>(longest, block.length() - 1);
    }
    return longest;
}

QString CopyOf(CPaneView& pane, int from, int to) {
    QTextCursor cursor(pane.document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    pane.setTextCursor(cursor);
    pane.copy();
    return QApplication::clipboard()->text();
}

TEST(PaneText, LongLinesGoIntoBoundedBlocksAndAreCopiedWhole) {
    struct Case {
        const char* name;
        QString text;
        QString plain; // the text as a pane holds it: LF between lines
    };
    const QString line = OneLine(300'000);
    const QString unbroken(20'000, QChar(u'ж')); // no blank to cut after
    QString pairs; // letters outside the basic plane, two UTF-16 units each
    while (pairs.size() < 10'001) {
        pairs += QString::fromUtf8("\xF0\x9F\x98\x80");
    }
    pairs += QLatin1Char('x');
    const std::vector<Case> cases = {
        {"one long line", line, line},
        {"between short lines, CR LF", "Вопрос 7.\r\n" + line + "\r\nКонец",
         "Вопрос 7.\n" + line + "\nКонец"},
        {"no blank at all", unbroken, unbroken},
        {"surrogate pairs", pairs, pairs},
        {"short lines only", QStringLiteral("раз\r\nдва"), QStringLiteral("раз\nдва")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPaneView pane;
        pane.resize(400, 300);
        SetPaneText(pane, c.text);
        EXPECT_LE(LongestBlock(pane), kDisplayBlockLength);
        if (c.plain.size() > kDisplayBlockLength) {
            EXPECT_GT(pane.document()->blockCount(), c.plain.count(QLatin1Char('\n')) + 1);
        }
        // The pane's text and its copy give a no-break space as a space.
        QString expected = c.plain;
        expected.replace(QChar::Nbsp, QLatin1Char(' '));
        // Every character is shown, in order; only block breaks were added.
        QString shown = pane.toPlainText();
        EXPECT_TRUE(shown.remove(QLatin1Char('\n')) == QString(expected).remove(QLatin1Char('\n')));
        for (QTextBlock block = pane.document()->firstBlock(); block.isValid();
             block = block.next()) {
            EXPECT_FALSE(block.text().endsWith(QChar::highSurrogate(0x1F600)));
        }
        // Copying the whole text, or a part across the cuts, gives the text as it was.
        pane.selectAll();
        pane.copy();
        EXPECT_TRUE(QApplication::clipboard()->text() == expected);
        const int end = pane.document()->characterCount() - 1;
        EXPECT_TRUE(CopyOf(pane, 3, end - 3) == expected.mid(3, expected.size() - 6));
    }
}

TEST(PaneText, TextWithoutCutsKeepsThePanesOwnCopy) {
    CPaneView pane;
    SetPaneText(pane, QStringLiteral("Вопрос 1\r\nКто\u00A0там?"));
    EXPECT_EQ(pane.document()->blockCount(), 2);
    pane.selectAll();
    pane.copy();
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->text(), "Вопрос 1\nКто там?");
    EXPECT_TRUE(copied->hasHtml()); // as the pane gives it without any cut
}

} // namespace
} // namespace halvestine
