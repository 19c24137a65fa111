// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
// The reader's view: the panes' text size by keys and wheel, their font, full screen, held keys
// that act once, and a warning sound that fails telling the status bar.

#include "frame_fixture.h"

#include "resources/resource_ids.h"
#include "resources/zoom.h"
#include "ui/main_window/pane_font.h"

#include <QFontMetricsF>
#include <QWheelEvent>

namespace halvestine::test {
namespace {

class ReaderView : public FrameTest {
protected:
    // Reads the question pane alone, so a size check covers the answer pane only together with
    // ExpectPanesAlike().
    int PaneSize() const { return PointSize(QuestionPane()->font()); }

    // Both panes show the same font, with tab stops every eight average characters of it.
    void ExpectPanesAlike() const {
        // Whole QFont values are compared, so a difference in family, weight or slant fails here
        // as well as one in size.
        const QFont question = QuestionPane()->font();
        EXPECT_EQ(AnswerPane()->font(), question);
        for (const CPaneView* pane : {static_cast<const CPaneView*>(QuestionPane()),
                                      static_cast<const CPaneView*>(AnswerPane())}) {
            // A tab stop is a distance in pixels and does not follow the font by itself: it has to
            // be set again after each change of font, or it keeps the width of the old one.
            EXPECT_DOUBLE_EQ(pane->tabStopDistance(),
                             QFontMetricsF(question).averageCharWidth() * 8.0);
        }
    }

    // Turns the wheel over a pane, with Ctrl or without.
    static void Wheel(CPaneView* pane, int delta, Qt::KeyboardModifiers modifiers) {
        const QPointF inside(10, 10);
        // The empty QPoint is the pixel delta and the next one the angle delta, so the turn is
        // told in angle units alone, where 120 is one notch of a common wheel.
        QWheelEvent wheel(inside, pane->viewport()->mapToGlobal(inside), QPoint(), QPoint(0, delta),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        // A scroll area gets its wheel events through the viewport, so the event goes there and
        // not to the pane itself.
        QApplication::sendEvent(pane->viewport(), &wheel);
        Idle();
    }
};

TEST_F(ReaderView, ZoomKeysSizeBothPanesTogetherAndNormalSizeComesBack) {
    Start();
    const int normal = PaneSize();
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int direction; // +1 a step up, -1 a step down, 0 the normal size
    };
    // The rows run on from one another: three steps up, one down, back to normal, three down, back
    // to normal. Equal stands beside Plus because on many layouts plus is the shifted equal key,
    // and the keypad's keys come with a modifier of their own.
    const Key keys[] = {
        {Qt::Key_Plus, Qt::ControlModifier, +1},
        {Qt::Key_Equal, Qt::ControlModifier, +1},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, +1},
        {Qt::Key_Minus, Qt::ControlModifier, -1},
        {Qt::Key_0, Qt::ControlModifier, 0},
        {Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, -1},
        {Qt::Key_Minus, Qt::ControlModifier, -1},
        {Qt::Key_Minus, Qt::ControlModifier, -1}, // the smallest step: the size stays
        {Qt::Key_0, Qt::ControlModifier, 0},
    };
    int expected = normal;
    int index = 0;
    for (const Key& k : keys) {
        SCOPED_TRACE(index++);
        const int before = expected;
        // The expectation grows from its own last value, not from PaneSize(); otherwise one wrong
        // step in the window would be carried into the next expected size and hidden.
        expected = k.direction == 0 ? normal : ZoomedPointSize(before, normal, k.direction);
        Press(k.key, k.modifiers);
        EXPECT_EQ(PaneSize(), expected);
        // Steps up must really grow the size, or a ZoomedPointSize that returned its input would
        // pass. Steps down are not held to this, since the third one from normal stays where it
        // is.
        if (k.direction > 0) {
            EXPECT_GT(expected, before);
        }
        ExpectPanesAlike();
    }
    EXPECT_EQ(PaneSize(), normal);
    // From the answer pane too, and the family stays the desktop's.
    Press(Qt::Key_F6);
    // Without the focus in the answer pane the next key would say nothing about zooming from
    // there.
    ASSERT_TRUE(AnswerPane()->hasFocus());
    Press(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(PaneSize(), ZoomedPointSize(normal, normal, 1));
    EXPECT_EQ(QuestionPane()->font().family(), AnswerPane()->font().family());
    ExpectPanesAlike();
}

TEST_F(ReaderView, TheSizeIsRememberedInTheViewSectionAndReadBackAtTheNextStart) {
    {
        // Binary mode keeps each \r\n as written, and the inner block closes the stream before
        // Start() reads the file.
        std::ofstream out(settingsFile, std::ios::binary);
        out << "[View]\r\n; the reader's own note\r\nFontSize=0\r\n";
    }
    Start();
    const int normal = PaneSize();
    for (int i = 0; i < 3; ++i) {
        Press(Qt::Key_Plus, Qt::ControlModifier);
    }
    const int zoomed = PaneSize();
    // Three steps must reach at least three times the normal size: from 14 points that is 42 or
    // more.
    EXPECT_GE(zoomed, normal * 3);
    ASSERT_TRUE(frame->SaveSettingsAtExit());
    frame.reset();

    std::ifstream in(settingsFile, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Section line, note and key are sought as one run of bytes, so the save has to replace the
    // value in its place and keep the note, the order and the line ends.
    EXPECT_NE(bytes.find("[View]\r\n; the reader's own note\r\nFontSize=" + std::to_string(zoomed) +
                         "\r\n"),
              std::string::npos)
        << bytes;

    Start();
    EXPECT_EQ(PaneSize(), zoomed);
    ExpectPanesAlike();
    // Back to normal, and so it stays.
    Press(Qt::Key_0, Qt::ControlModifier);
    // The normal size must survive a save too: if the save left the zoomed value in the file, the
    // third window would open large.
    ASSERT_TRUE(frame->SaveSettingsAtExit());
    frame.reset();
    Start();
    EXPECT_EQ(PaneSize(), normal);
}

TEST_F(ReaderView, CtrlWheelZoomsBothPanesAndThePlainWheelOnlyScrolls) {
    Start();
    const int normal = PaneSize();
    struct Turn {
        bool questionPane;
        int delta;
        Qt::KeyboardModifiers modifiers;
        int steps;
    };
    // Counted from normal, the sizes go to +1, +2, +2, +2, +3 and +1 steps. The two turns of 60
    // make one notch together, so the remainder of the first has to be kept until the second.
    const Turn turns[] = {
        {false, 120, Qt::ControlModifier, +1},
        {true, 120, Qt::ControlModifier, +1},
        {true, 120, Qt::NoModifier, 0},
        {false, 60, Qt::ControlModifier, 0}, // half a notch: not yet
        {false, 60, Qt::ControlModifier, +1},
        {true, -240, Qt::ControlModifier, -2},
    };
    int expected = normal;
    int index = 0;
    for (const Turn& t : turns) {
        SCOPED_TRACE(index++);
        // One pass for each step: 0 leaves the expectation alone and -2 goes through twice.
        for (int i = 0; i < std::abs(t.steps); ++i) {
            expected = ZoomedPointSize(expected, normal, t.steps);
        }
        // The two panes have different types, so one side is cast to the common base to give the
        // conditional a single type.
        Wheel(t.questionPane ? static_cast<CPaneView*>(QuestionPane()) : AnswerPane(), t.delta,
              t.modifiers);
        EXPECT_EQ(PaneSize(), expected);
        ExpectPanesAlike();
    }
    EXPECT_GT(expected, normal);
}

TEST_F(ReaderView, TheFontDialogSetsBothPanesAndIsRemembered) {
    Start();
    const int normal = PaneSize();
    const QFont before = QuestionPane()->font();
    // Cancelled: nothing changes.
    ASSERT_TRUE(frame->RunCommand(ids::kCmdPaneFont));
    // No answer has been queued yet, which stands for a cancelled dialog; the font it was opened
    // with is recorded all the same.
    ASSERT_EQ(fonts.initials.size(), 1u);
    EXPECT_EQ(fonts.initials[0], before);
    EXPECT_EQ(QuestionPane()->font(), before);

    QFont chosen(QStringLiteral("DejaVu Serif"), 20, QFont::Bold, true);
    fonts.answers.push_back(chosen);
    ASSERT_TRUE(frame->RunCommand(ids::kCmdPaneFont));
    // Checks the face trait by trait and takes the size apart, because the later zoom steps change
    // the points while family, weight and slant must stay.
    const auto expectChosen = [&](int points) {
        for (const CPaneView* pane : {static_cast<const CPaneView*>(QuestionPane()),
                                      static_cast<const CPaneView*>(AnswerPane())}) {
            EXPECT_EQ(pane->font().family(), chosen.family());
            EXPECT_EQ(PointSize(pane->font()), points);
            EXPECT_EQ(pane->font().weight(), QFont::Bold);
            EXPECT_TRUE(pane->font().italic());
        }
        ExpectPanesAlike();
    };
    expectChosen(20);
    // The next dialog opens on it.
    ASSERT_TRUE(frame->RunCommand(ids::kCmdPaneFont));
    EXPECT_EQ(fonts.initials.back(), QuestionPane()->font());

    ASSERT_TRUE(frame->SaveSettingsAtExit());
    frame.reset();
    Start();
    expectChosen(20);
    // Zoom goes on from the chosen size, and the normal size keeps the chosen face.
    Press(Qt::Key_Plus, Qt::ControlModifier);
    // The step is counted from 20 points, but against the normal size measured before a font was
    // chosen: choosing a font does not move the normal size.
    expectChosen(ZoomedPointSize(20, normal, 1));
    Press(Qt::Key_0, Qt::ControlModifier);
    expectChosen(normal);
}

TEST_F(ReaderView, FullScreenAndBackRestoresTheWindowAsItWas) {
    Start();
    QAction* item = Action(ids::kCmdFullScreen);
    EXPECT_FALSE(item->isChecked());
    // The maximised round comes last on purpose: it leaves the window maximised, which the menu
    // check after the loop expects to get back.
    for (const bool maximised : {false, true}) {
        SCOPED_TRACE(maximised);
        if (maximised) {
            frame->showMaximized();
        } else {
            frame->showNormal();
            frame->setGeometry(QRect(40, 50, 700, 500));
        }
        Idle();
        // Taken after Idle(), so that it is the settled geometry and not the one from before the
        // change of state.
        const QRect before = frame->geometry();
        Press(Qt::Key_F11);
        EXPECT_TRUE(frame->isFullScreen());
        EXPECT_TRUE(item->isChecked());
        EXPECT_EQ(frame->geometry(), frame->screen()->geometry());
        Press(Qt::Key_F11);
        EXPECT_FALSE(frame->isFullScreen());
        EXPECT_FALSE(item->isChecked());
        EXPECT_EQ(frame->isMaximized(), maximised);
        EXPECT_EQ(frame->geometry(), before);
    }
    // The menu item does the same.
    item->trigger();
    Idle();
    EXPECT_TRUE(frame->isFullScreen());
    item->trigger();
    Idle();
    EXPECT_TRUE(frame->isMaximized());
}

TEST_F(ReaderView, AHeldKeyActsOncePerPress) {
    Start();
    Open(WritePackage("three.txt", {"Вступление", "Вопрос 1", "Первый?", "Ответ: один", "Вопрос 2",
                                    "Второй?", "Ответ: два", "Вопрос 3", "Третий?", "Ответ: три"}));
    const auto question = [this] { return QuestionPane()->toPlainText(); };
    const auto answer = [this] { return AnswerPane()->toPlainText(); };

    // A step shows the question first and its answer next, so a repeat that got through would fill
    // the answer pane.
    Hold(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(question().startsWith("Вопрос 1")) << question().toStdString();
    EXPECT_EQ(answer(), "") << "a held step key showed the answer";
    Hold(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_TRUE(question().startsWith("Вопрос 2")) << question().toStdString();
    Hold(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_TRUE(question().startsWith("Вопрос 3")) << question().toStdString();
    Hold(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_TRUE(question().startsWith("Вопрос 2")) << question().toStdString();
    Hold(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_TRUE(answer().startsWith("Ответ: два"));
    // With the answer to question 2 on show, one step goes to question 3; a second would reveal
    // its answer.
    Hold(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(question().startsWith("Вопрос 3")) << question().toStdString();
    EXPECT_EQ(answer(), "");

    // The timer: a held start key does not stop what it started, nor a held stop key start.
    Hold(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_TRUE(Tick()->isActive());
    Hold(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(Tick()->isActive());
    EXPECT_EQ(TimerButton()->text(), "Старт");

    // Full screen goes in once and stays.
    Hold(Qt::Key_F11, Qt::NoModifier);
    EXPECT_TRUE(frame->isFullScreen());
    Hold(Qt::Key_F11, Qt::NoModifier);
    EXPECT_FALSE(frame->isFullScreen());

    // Zoom is meant to grow while its key is held.
    const int normal = PaneSize();
    // One press and two repeats make three steps, hence the three nested calls below.
    Hold(Qt::Key_Plus, Qt::ControlModifier, 2);
    EXPECT_EQ(
        PaneSize(),
        ZoomedPointSize(ZoomedPointSize(ZoomedPointSize(normal, normal, 1), normal, 1), normal, 1));
}

TEST_F(ReaderView, ASoundThatFailsSaysWhyInTheStatusBar) {
    const std::filesystem::path missing = Path("нет такого.wav");
    QuizSettings settings;
    settings.Notification1 = 1;
    settings.Time1 = 1;
    settings.Sound1 = missing.string();
    settings.Time2 = 2;
    WriteSettings(settings);
    // Makes the player report this path as not found when it is asked to play it.
    sounds.missing.insert(missing);
    Start();
    Tick()->setInterval(2);
    ASSERT_TRUE(frame->RunCommand(ids::kCmdTimerStart));
    // The short interval lets the count run out quickly; the limit of 200 turns keeps a count that
    // never stops from hanging the test.
    for (int i = 0; i < 200 && Tick()->isActive(); ++i) {
        Idle(5);
    }
    EXPECT_EQ(sounds.played, std::vector<std::filesystem::path>{missing});
    EXPECT_EQ(StatusBar()->Message().toStdString(),
              "Не удалось воспроизвести звук «" + missing.string() + "»: файл не найден.");
    // The failure is told in the status bar alone: a box would stand in the reader's way during
    // the count.
    EXPECT_TRUE(messages.boxes.empty());

    // The player outlives the window: a failure after it is gone reaches nobody.
    frame.reset();
    // The second entry in the record shows that the player did try again, with no window left to
    // tell.
    sounds.Play(missing);
    EXPECT_EQ(sounds.played.size(), 2u);
}

} // namespace
} // namespace halvestine::test
