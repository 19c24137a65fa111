// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "tests/ui/frame_fixture.h"

#include "core/windows1251.h"
#include "resources/resource_ids.h"
#include "ui/documents/about_box.h"
#include "ui/documents/built_in_documents.h"
#include "ui/main_window/answer_view.h"
#include "version.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>

// Readable failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace halvestine::test {
namespace {

// A built-in text as a pane holds it.
QString PaneText(int number) {
    // A missing text is reported as a failure and treated as empty, so the function still has a
    // value to return.
    const std::optional<QByteArray> bytes = LoadTextResource(number);
    EXPECT_TRUE(bytes.has_value());
    QString text =
        QString::fromStdString(DecodeWindows1251(bytes ? bytes->toStdString() : std::string()));
    // Panes give their text back with LF between lines, so the stored CRLF ends have to be reduced
    // for the strings to match.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The last line that is not empty: "a\nb\n" splits into "a", "b" and "", and gives "b". A text
// with no such line gives an empty string.
QString LastLine(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines.isEmpty() ? QString() : lines.last();
}

// Adds to the window fixture the steps these tests share: scroll away, press Ctrl+D, and check
// that both panes show their documents from the top.
class DocumentsWindow : public FrameTest {
protected:
    void ExpectDocumentsAtTheTop() const {
        EXPECT_EQ(QuestionPane()->toPlainText(), PaneText(ids::kTextUserGuide));
        EXPECT_EQ(AnswerPane()->toPlainText(), PaneText(ids::kTextReadme));
        for (QPlainTextEdit* pane : {static_cast<QPlainTextEdit*>(QuestionPane()),
                                     static_cast<QPlainTextEdit*>(AnswerPane())}) {
            // The scroll bar and the block drawn near the top left corner are checked separately,
            // so the pane must really show its first line, not just report position 0.
            EXPECT_EQ(pane->verticalScrollBar()->value(), 0);
            EXPECT_EQ(pane->cursorForPosition(QPoint(2, 2)).blockNumber(), 0);
        }
    }

    // Scrolls both panes away from their first line, as a reader would.
    void ScrollDown() const {
        for (QPlainTextEdit* pane : {static_cast<QPlainTextEdit*>(QuestionPane()),
                                     static_cast<QPlainTextEdit*>(AnswerPane())}) {
            pane->verticalScrollBar()->setValue(pane->verticalScrollBar()->maximum());
        }
    }

    // Writes an introduction and five questions, each as a marker line, its text, an answer marker
    // and the answer. The ordinal in each text ("Третий вопрос?", "Третий ответ.") lets a test
    // tell from a pane which question is shown.
    void OpenFiveQuestions() {
        std::vector<std::string> lines = {"Вступление"};
        const char* names[] = {"Первый", "Второй", "Третий", "Четвертый", "Пятый"};
        for (const char* name : names) {
            lines.push_back("Вопрос");
            lines.push_back(std::string(name) + " вопрос?");
            lines.push_back("Ответ");
            lines.push_back(std::string(name) + " ответ.");
        }
        Open(WritePackage("five.txt", lines));
    }

    // Focus goes to the question pane and pending events are handled first, so that the key press
    // goes through the pane as it would for a reader.
    void PressCtrlD() {
        QuestionPane()->setFocus(Qt::OtherFocusReason);
        Idle();
        Press(Qt::Key_D, Qt::ControlModifier);
    }
};

TEST_F(DocumentsWindow, AtStartThePanesHoldTheGuideAndTheReadmeFromTheirFirstLine) {
    Start();
    // Small panes, so that both texts are longer than their pane and scrolling matters.
    frame->resize(500, 400);
    // Lets the resize take effect before the scroll positions are read.
    Idle();
    ExpectDocumentsAtTheTop();
    EXPECT_TRUE(QuestionPane()->toPlainText().startsWith(QString(34, QLatin1Char('=')) + "\n"));
    EXPECT_TRUE(AnswerPane()->toPlainText().startsWith(QString(39, QLatin1Char('*')) + "\n"));
    // Each pane ends with its text's last line and its line end, nothing after them.
    EXPECT_TRUE(QuestionPane()->toPlainText().endsWith(
        QStringLiteral("выберите пункт \"Документация\" в меню \"Справка\".\n")));
    // LastLine skips empty lines at the end, so adding a single "\n" also rules out extra blank
    // lines after the text.
    EXPECT_TRUE(AnswerPane()->toPlainText().endsWith(LastLine(PaneText(ids::kTextReadme)) + "\n"));
    EXPECT_FALSE(QuestionPane()->toPlainText().contains(QChar(0)));
    EXPECT_FALSE(AnswerPane()->toPlainText().contains(QChar(0)));
}

TEST_F(DocumentsWindow, CtrlDTwiceGivesTheSamePictureScrolledBackToTheTop) {
    Start();
    frame->resize(500, 400);
    Idle();
    // The second round starts with the documents already in the panes, where the command must
    // still bring them back to the top.
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        ScrollDown();
        // Makes sure there was something to scroll back from; otherwise the check after Ctrl+D
        // would pass without any effect.
        ASSERT_GT(QuestionPane()->verticalScrollBar()->value(), 0);
        PressCtrlD();
        ExpectDocumentsAtTheTop();
    }
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Halvestine"));
    EXPECT_EQ(StatusText()->text(), QString());
}

// After Ctrl+D on question 3 the quiz goes on from where it was.
TEST_F(DocumentsWindow, CtrlDOnQuestionThreeKeepsTheQuizWhereItWas) {
    struct Case {
        const char* name;
        std::vector<int> after; // commands run after Ctrl+D
        const char* question;   // what the question pane then holds; nullptr: the guide
        const char* answer;     // what the answer pane then holds; "": nothing
    };
    // Ctrl+D covers the panes but must not count as a move in the quiz. From question 3, Answer
    // and the first Step fill only the answer pane and leave the guide beside it; Next, or a
    // second Step, goes to question 4 and empties the answer pane.
    const Case cases[] = {
        {"answer", {ids::kCmdAnswer}, nullptr, "Третий ответ."},
        {"answer, next", {ids::kCmdAnswer, ids::kCmdNextQuestion}, "Четвертый вопрос?", ""},
        {"next", {ids::kCmdNextQuestion}, "Четвертый вопрос?", ""},
        {"step", {ids::kCmdStep}, nullptr, "Третий ответ."},
        {"step, step", {ids::kCmdStep, ids::kCmdStep}, "Четвертый вопрос?", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new window, and the reset at the end of the loop closes the old one
        // before the next start.
        Start();
        OpenFiveQuestions();
        // The first command leads from the introduction to question 1, so three of them reach
        // question 3.
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(frame->RunCommand(ids::kCmdNextQuestion));
        }
        Idle();
        ASSERT_TRUE(QuestionPane()->toPlainText().contains(QStringLiteral("Третий вопрос?")));
        // Taken before Ctrl+D, so the checks after it compare with the real state of the window
        // instead of repeating its wording.
        const QString status = StatusText()->text();
        const QString caption = StepButton()->text();
        const QString title = frame->windowTitle();
        EXPECT_EQ(status, QStringLiteral("Вопрос 3 из 5"));

        PressCtrlD();
        ExpectDocumentsAtTheTop();
        EXPECT_EQ(StatusText()->text(), status);
        EXPECT_EQ(StepButton()->text(), caption);
        EXPECT_EQ(frame->windowTitle(), title);
        // The answer to question 3 has not been shown yet, and showing the documents must not use
        // it up.
        EXPECT_TRUE(Action(ids::kCmdAnswer)->isEnabled());

        for (const int command : c.after) {
            ASSERT_TRUE(frame->RunCommand(command)) << command;
            Idle();
        }
        if (c.question) {
            EXPECT_TRUE(QuestionPane()->toPlainText().contains(QString::fromUtf8(c.question)));
        } else {
            EXPECT_EQ(QuestionPane()->toPlainText(), PaneText(ids::kTextUserGuide));
        }
        // An empty string in the table means that the pane must be empty, which also fails if the
        // readme is still there.
        if (*c.answer) {
            EXPECT_TRUE(AnswerPane()->toPlainText().contains(QString::fromUtf8(c.answer)));
            // The word comes from the readme's title, so finding it would mean that the answer was
            // added to the readme instead of replacing it.
            EXPECT_FALSE(AnswerPane()->toPlainText().contains(QStringLiteral("Программа")));
        } else {
            EXPECT_EQ(AnswerPane()->toPlainText(), QString());
        }
        frame.reset();
    }
}

TEST_F(DocumentsWindow, CtrlDLeavesARunningTimerRunning) {
    Start();
    OpenFiveQuestions();
    ASSERT_TRUE(frame->RunCommand(ids::kCmdNextQuestion));
    ASSERT_TRUE(frame->RunCommand(ids::kCmdTimerStart));
    Idle();
    // The timer has to be running before Ctrl+D, or the same check afterwards would say nothing
    // about it.
    ASSERT_TRUE(Tick()->isActive());
    const QString stop = TimerButton()->text();

    PressCtrlD();
    ExpectDocumentsAtTheTop();
    EXPECT_TRUE(Tick()->isActive());
    EXPECT_EQ(TimerButton()->text(), stop);
    // The start command stays disabled while the timer runs, so the documents must not have reset
    // the state of the commands.
    EXPECT_FALSE(Action(ids::kCmdTimerStart)->isEnabled());
}

// The About box opened by the menu item and by the last toolbar button, owned by the window.
TEST_F(DocumentsWindow, AboutShowsTheVersionOverTheWindow) {
    Start();
    QToolBar* toolbar = Toolbar();
    ASSERT_NE(toolbar, nullptr);
    QAction* aboutButton = nullptr;
    // Goes through the whole toolbar and keeps the latest action that is not a separator, so a
    // separator at the end does no harm.
    for (QAction* action : toolbar->actions()) {
        if (!action->isSeparator()) {
            aboutButton = action; // the last button
        }
    }
    ASSERT_NE(aboutButton, nullptr);

    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"command", [&] { frame->RunCommand(ids::kCmdAppAbout); }},
        {"toolbar", [&] { aboutButton->trigger(); }},
    };
    for (const auto& [name, open] : ways) {
        SCOPED_TRACE(name);
        bool seen = false;
        // Queued before the box is opened, because a modal box runs its own event loop and open()
        // does not return until it is closed. The callback runs inside that loop, checks the box
        // and accepts it; seen shows afterwards that it really met one.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<CAboutBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seen = true;
            EXPECT_EQ(box->parentWidget(), frame.get());
            // The label is looked up by object name, which is its control id written as a decimal
            // number.
            auto* version = box->findChild<QLabel*>(QString::number(ids::kIdcVersion));
            ASSERT_NE(version, nullptr);
            EXPECT_EQ(version->text(), QString::fromLatin1(kProgramVersion));
            box->accept();
        });
        open();
        EXPECT_TRUE(seen);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

} // namespace
} // namespace halvestine::test
