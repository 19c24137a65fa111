// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
// Stress marks (a combining acute after the vowel) stand over their letters in the reader's
// panes and on the players' screen, at every zoom, and are copied out as written.

#include "frame_fixture.h"

#include "resources/resource_ids.h"
#include "ui/common/stress_marks.h"
#include "ui/players/fitted_column.h"
#include "ui/players/players_screen.h"

#include <QClipboard>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextBlock>
#include <QTextLayout>

#include <fstream>

namespace halvestine::test {
namespace {

const QString kStressed = QString::fromUtf8("Ма\u0301рка Тве\u0301на");

// Every combining acute of a laid-out text over the letter before it (a joiner between them
// aside) and on that letter's line; how many there were.
int ExpectMarksOverLetters(const QTextLayout& layout, const QString& text) {
    int marks = 0;
    for (int i = 1; i < text.size(); ++i) {
        if (text[i] != QChar(0x0301)) {
            continue;
        }
        ++marks;
        const int base = text[i - 1] == QChar(0x200D) ? i - 2 : i - 1;
        const QRectF letter = GlyphBounds(layout, base, text[base]);
        const QRectF mark = GlyphBounds(layout, i, text[i]);
        const QTextLine line = layout.lineForTextPosition(base);
        SCOPED_TRACE(text.left(i + 1).toStdString());
        if (mark.isEmpty()) {
            ADD_FAILURE() << "the mark is not drawn";
            continue;
        }
        EXPECT_GE(mark.center().x(), letter.left());
        EXPECT_LE(mark.center().x(), letter.right());
        EXPECT_LE(mark.bottom(), letter.top() + letter.height() / 2);
        EXPECT_GE(mark.top(), line.y() - line.ascent() / 2);
    }
    return marks;
}

// The same for a text as `font` lays it out on one line.
int ExpectMarksOverLetters(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    while (layout.createLine().isValid()) {
    }
    layout.endLayout();
    return ExpectMarksOverLetters(layout, text);
}

class StressMarks : public FrameTest {
protected:
    // A package in UTF-8, for Windows-1251 has no combining acute.
    std::filesystem::path WriteStressedPackage() const {
        const std::filesystem::path file = Path("stressed.txt");
        std::ofstream out(file, std::ios::binary);
        out << "Вопрос 1.\r\n"
            << kStressed.toStdString() << " и [Ведущему: Гэ\u0301ддиса] гемино\u0301ид.\r\n"
            << "Ответ: Вогюэ\u0301.\r\n";
        return file;
    }

    // Every mark of the question pane over its letter, as the pane lays its blocks out.
    int ExpectPaneMarksOverLetters(const CPaneView& pane) const {
        int marks = 0;
        for (QTextBlock block = pane.document()->begin(); block.isValid(); block = block.next()) {
            EXPECT_GT(block.layout()->lineCount(), 0);
            marks += ExpectMarksOverLetters(*block.layout(), block.text());
        }
        return marks;
    }
};

TEST_F(StressMarks, TheProbeTellsAFaceThatLiftsMarksFromOneThatDoesNot) {
    // DejaVu Sans has no anchors for the acute over Cyrillic; its serif face has.
    QFont sans(QStringLiteral("DejaVu Sans"));
    QFont serif(QStringLiteral("DejaVu Serif"));
    for (const QFont& font : {sans, serif}) {
        SCOPED_TRACE(font.family().toStdString());
        const QString shown = WithPlacedMarks(kStressed, font);
        EXPECT_EQ(ExpectMarksOverLetters(shown, font), 2);
        EXPECT_EQ(WithoutMarkJoiners(shown), kStressed);
    }
    EXPECT_NE(MisplacesCombiningMarks(sans), MisplacesCombiningMarks(serif));
}

TEST_F(StressMarks, StandOverTheirLettersInThePanesAtEveryZoomAndCopyOutAsWritten) {
    Start();
    Open(WriteStressedPackage());
    ASSERT_TRUE(frame->RunCommand(ids::kCmdNextQuestion));
    ASSERT_TRUE(frame->RunCommand(ids::kCmdAnswer));
    Idle();
    QuestionPane()->setFocus();
    const struct {
        Qt::Key key;
        int times;
    } zooms[] = {{Qt::Key_0, 1}, {Qt::Key_Plus, 3}, {Qt::Key_Plus, 5}, {Qt::Key_Minus, 10}};
    for (const auto& zoom : zooms) {
        for (int i = 0; i < zoom.times; ++i) {
            Press(zoom.key, Qt::ControlModifier);
        }
        SCOPED_TRACE(QuestionPane()->font().pointSize());
        EXPECT_EQ(ExpectPaneMarksOverLetters(*QuestionPane()), 4);
        EXPECT_EQ(ExpectPaneMarksOverLetters(*AnswerPane()), 1);
    }
    // Another face keeps them in place too.
    QFont serif(QStringLiteral("DejaVu Serif"));
    fonts.answers.push_back(serif);
    ASSERT_TRUE(frame->RunCommand(ids::kCmdPaneFont));
    EXPECT_EQ(ExpectPaneMarksOverLetters(*QuestionPane()), 4);

    QuestionPane()->selectAll();
    ASSERT_TRUE(frame->RunCommand(ids::kCmdEditCopy));
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains(kStressed)) << copied.toStdString();
    EXPECT_FALSE(copied.contains(QChar(0x200D)));
}

TEST_F(StressMarks, StandOverTheirLettersOnThePlayersScreen) {
    Start();
    Open(WriteStressedPackage());
    ASSERT_TRUE(frame->RunCommand(ids::kCmdPlayersScreen));
    ASSERT_TRUE(frame->RunCommand(ids::kCmdNextQuestion));
    Idle();
    const CPlayersScreen* players = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<CPlayersScreen*>(top)) {
            players = found;
        }
    }
    ASSERT_NE(players, nullptr);
    const auto* column = players->findChild<CFittedColumn*>(QStringLiteral("playersQuestion"));
    ASSERT_NE(column, nullptr);
    int marks = 0;
    for (const QLabel* label : column->findChildren<QLabel*>(QStringLiteral("fittedText"))) {
        marks += ExpectMarksOverLetters(label->text(), label->font());
    }
    // The note to the reader with its mark is not the players'.
    EXPECT_EQ(marks, 3);
}

} // namespace
} // namespace halvestine::test
