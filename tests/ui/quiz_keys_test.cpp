// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
// The quiz and timer commands given by the real keys on the focused panes, the band buttons,
// the clipboard and pane keys, and the open command's failures.

#include "frame_fixture.h"

#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "ui/main_window/answer_view.h"
#include "ui/main_window/question_view.h"
#include "ui/main_window/timer_progress.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace halvestine::test {
namespace {

// Drives the main window with key presses, button clicks and direct commands, then checks what a
// user would see: pane text, captions, status line, enabled actions, clipboard and message boxes.
// The stepping tests begin with StartWithPackage(), which opens a known three-question file, while
// the timer, pane and clipboard tests need no package. The open tests queue the dialog's answer in
// files.answers before giving the command, then read files.requests and messages.boxes. State
// carries over from one press to the next within a test, so the order of presses and table rows
// matters.
class QuizKeys : public FrameTest {
protected:
    // The introduction stands before the first question, so after opening the pane shows the
    // introduction and it takes one step to reach question 1.
    void StartWithPackage() {
        Start();
        package = WritePackage("three.txt", {"Вступление к пакету", "", "Вопрос 1", "Первый?",
                                             "Ответ: один", "Вопрос 2", "Второй?", "Ответ: два",
                                             "Вопрос 3", "Третий?", "Ответ: три"});
        Open(package);
    }
    QString Question() const { return QuestionPane()->toPlainText(); }
    QString Answer() const { return AnswerPane()->toPlainText(); }

    // Kept for the title check, which compares against the full path and not just the file name.
    std::filesystem::path package;
};

TEST_F(QuizKeys, StepsThroughAPackageWithTheKeysOnTheFocusedQuestionPane) {
    StartWithPackage();
    EXPECT_EQ(frame->windowTitle(), QString::fromStdString("Halvestine: " + package.string()));
    EXPECT_TRUE(Question().contains("Вступление к пакету")) << Question().toStdString();
    EXPECT_EQ(Answer(), "");
    // The noun follows the Russian plural rule: 3 takes "вопроса", while the sample package's 6
    // takes "вопросов".
    EXPECT_EQ(StatusText()->text(), "Загружено 3 вопроса (Windows-1251)");
    EXPECT_TRUE(StepButton()->isEnabled());
    // An assertion that ends the test, since the whole table below is about keys given while this
    // pane has the focus.
    ASSERT_TRUE(QuestionPane()->hasFocus());

    // One key press and the state of the whole window after it; a row starts from the state the
    // row before it left.
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* question; // the pane begins with it
        const char* answer;   // the pane begins with it; "" for an empty pane
        const char* caption;
        const char* status;
        bool stepEnabled;
        // False while question 1 is shown, with or without its answer, and true again on the
        // end-of-package message, from which Ctrl+Left leads back to question 3.
        bool previousEnabled;
    };
    // The step key alternates question and answer, while Ctrl+Right goes straight to the next
    // question: the fourth row leaves question 2 for question 3 without its answer being shown.
    // Ctrl+Down then shows answer 3 and the next step ends the package. Going back shows each
    // question with an empty answer pane, even question 3, whose answer had been open.
    const Step steps[] = {
        {Qt::Key_Return, Qt::ControlModifier, "Вопрос 1", "", "Ответ", "Вопрос 1 из 3", true,
         false},
        {Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, "Вопрос 1", "Ответ: один",
         "След. вопрос", "Вопрос 1 из 3", true, false},
        {Qt::Key_Right, Qt::ControlModifier, "Вопрос 2", "", "Ответ", "Вопрос 2 из 3", true, true},
        {Qt::Key_Right, Qt::ControlModifier, "Вопрос 3", "", "Ответ", "Вопрос 3 из 3", true, true},
        {Qt::Key_Down, Qt::ControlModifier, "Вопрос 3", "Ответ: три", "След. вопрос",
         "Вопрос 3 из 3", true, true},
        // The last answer is shown: the step key says the package has ended, then does nothing.
        {Qt::Key_Return, Qt::ControlModifier, "Пакет закончился. Вопросов в пакете: 3.", "",
         "След. вопрос", "Пакет закончился. Вопросов в пакете: 3.", false, true},
        {Qt::Key_Return, Qt::ControlModifier, "Пакет закончился. Вопросов в пакете: 3.", "",
         "След. вопрос", "Пакет закончился. Вопросов в пакете: 3.", false, true},
        {Qt::Key_Left, Qt::ControlModifier, "Вопрос 3", "", "Ответ", "Вопрос 3 из 3", true, true},
        {Qt::Key_Left, Qt::ControlModifier, "Вопрос 2", "", "Ответ", "Вопрос 2 из 3", true, true},
        {Qt::Key_Left, Qt::ControlModifier, "Вопрос 1", "", "Ответ", "Вопрос 1 из 3", true, false},
        // The first question is shown: Ctrl+Left does nothing.
        {Qt::Key_Left, Qt::ControlModifier, "Вопрос 1", "", "Ответ", "Вопрос 1 из 3", true, false},
    };
    int index = 0;
    for (const Step& s : steps) {
        Press(s.key, s.modifiers);
        // Counts rows from 0, so a failure names the row; without it the checks would report the
        // same line for whichever row failed.
        SCOPED_TRACE(index++);
        EXPECT_TRUE(Question().startsWith(QString::fromUtf8(s.question)))
            << Question().toStdString();
        // Every string starts with an empty one, so startsWith() would pass even with an old
        // answer left in the pane; an empty answer needs an exact comparison.
        if (*s.answer == '\0') {
            EXPECT_EQ(Answer(), "");
        } else {
            EXPECT_TRUE(Answer().startsWith(QString::fromUtf8(s.answer))) << Answer().toStdString();
        }
        EXPECT_EQ(StepButton()->text(), QString::fromUtf8(s.caption));
        EXPECT_EQ(StatusText()->text(), QString::fromUtf8(s.status));
        EXPECT_EQ(StepButton()->isEnabled(), s.stepEnabled);
        EXPECT_EQ(Action(ids::kCmdPreviousQuestion)->isEnabled(), s.previousEnabled);
        EXPECT_TRUE(QuestionPane()->hasFocus());
    }
}

TEST_F(QuizKeys, WindowKeysReachTheirCommandsEvenInAnEditablePane) {
    StartWithPackage();
    CQuestionView* pane = QuestionPane();
    // An editable text control claims Ctrl+arrows for itself; the window's keys must still win.
    pane->setReadOnly(false);
    // Editing is switched on so that the pane has caret movements of its own for Ctrl+Left and
    // Ctrl+Right, which compete with the window's commands.
    pane->setTextInteractionFlags(Qt::TextEditorInteraction);
    Press(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_TRUE(Question().startsWith("Вопрос 1"));
    Press(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_TRUE(Question().startsWith("Вопрос 2"));
    Press(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_TRUE(Question().startsWith("Вопрос 1"));
    Press(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_TRUE(Answer().startsWith("Ответ: один"));
    // A disabled command's key is used up too: the caret does not move by itself.
    Press(Qt::Key_Left, Qt::ControlModifier); // first question: nothing before it
    QTextCursor cursor = pane->textCursor();
    // Position 3 is inside the word "Вопрос". If the disabled command let the key through, a move
    // to the start of the word would put the caret at 0, so a caret still at 3 shows that the key
    // was swallowed.
    cursor.setPosition(3);
    pane->setTextCursor(cursor);
    Press(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(pane->textCursor().position(), 3);
    EXPECT_TRUE(Question().startsWith("Вопрос 1"));
}

TEST_F(QuizKeys, StepButtonAlternatesAndLeavesTheActivePane) {
    StartWithPackage();
    QPushButton* step = StepButton();
    QTest::mouseClick(step, Qt::LeftButton);
    Idle();
    EXPECT_TRUE(Question().startsWith("Вопрос 1"));
    EXPECT_EQ(step->text(), "Ответ");
    QTest::mouseClick(step, Qt::LeftButton);
    Idle();
    EXPECT_TRUE(Answer().startsWith("Ответ: один"));
    EXPECT_EQ(step->text(), "След. вопрос");
    // Two clicks on the button have not taken the focus, so the keyboard goes on working in the
    // pane.
    EXPECT_TRUE(QuestionPane()->hasFocus());
}

TEST_F(QuizKeys, EscapeAndCtrlSpaceFollowTheTimerState) {
    Start();
    QPushButton* button = TimerButton();
    // Stopped: Esc does nothing.
    Press(Qt::Key_Escape);
    EXPECT_EQ(button->text(), "Старт");
    EXPECT_FALSE(Tick()->isActive());
    // Ctrl+Space starts.
    Press(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(button->text(), "Стоп");
    EXPECT_TRUE(Tick()->isActive());
    EXPECT_FALSE(Action(ids::kCmdTimerStart)->isEnabled());
    // The options are locked while the timer runs, along with the start command.
    EXPECT_FALSE(Action(ids::kCmdOptions)->isEnabled());
    EXPECT_TRUE(Action(ids::kCmdTimerStop)->isEnabled());
    // Running: Ctrl+Space does nothing, and no tick has been missed or restarted.
    TimerProgress()->SetPosition(7);
    Press(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(button->text(), "Стоп");
    // 7 serves as a marker: stopping sets the position back to 0, as checked below, so a timer
    // started afresh would be expected to lose it.
    EXPECT_EQ(TimerProgress()->Position(), 7);
    // Esc stops.
    Press(Qt::Key_Escape);
    EXPECT_EQ(button->text(), "Старт");
    EXPECT_FALSE(Tick()->isActive());
    EXPECT_EQ(TimerProgress()->Position(), 0);
    // The band button acts in both states.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(button->text(), "Стоп");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(button->text(), "Старт");
    EXPECT_FALSE(Tick()->isActive());
    // Starting and stopping by hand, by key or by button, plays no sound.
    EXPECT_TRUE(sounds.played.empty());
}

TEST_F(QuizKeys, F6AndShiftF6MoveBetweenThePanes) {
    Start();
    CQuestionView* question = QuestionPane();
    CAnswerView* answer = AnswerPane();
    struct Move {
        Qt::KeyboardModifiers modifiers;
        CPaneView* to;
    };
    // With two panes, forward and backward lead to the same neighbour, so both directions are
    // tried from each pane. The first row expects the answer pane because the focus starts in the
    // question pane.
    const Move moves[] = {{Qt::NoModifier, answer},
                          {Qt::NoModifier, question},
                          {Qt::ShiftModifier, answer},
                          {Qt::ShiftModifier, question}};
    for (const Move& m : moves) {
        Press(Qt::Key_F6, m.modifiers);
        EXPECT_TRUE(m.to->hasFocus());
    }
}

TEST_F(QuizKeys, CopyTakesExactlyTheSelectionAndNoKeyChangesAPane) {
    Start();
    Press(Qt::Key_F6);
    CAnswerView* answer = AnswerPane();
    ASSERT_TRUE(answer->hasFocus());
    frame->SetAnswerText("Первая строка\r\nвторая строка");
    // Both texts are taken after the answer is set, as the reference for every key tried below.
    const QString questionText = QuestionPane()->toPlainText();
    const QString answerText = answer->toPlainText();

    // Nothing selected: copy is off and Ctrl+C leaves the clipboard alone.
    QApplication::clipboard()->setText(QStringLiteral("до"));
    Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "до");
    EXPECT_FALSE(Action(ids::kCmdEditCopy)->isEnabled());
    EXPECT_FALSE(Action(ids::kCmdEditCut)->isEnabled());

    QTextCursor cursor = answer->textCursor();
    cursor.setPosition(7);
    // "Первая " fills positions 0 to 6, so the selection starts at "строка". The line break counts
    // as one position, 13, although the text was given with \r\n; "вторая" is 14 to 19, and the
    // selection ends at 20.
    cursor.setPosition(20, QTextCursor::KeepAnchor);
    answer->setTextCursor(cursor);
    Idle();
    EXPECT_TRUE(Action(ids::kCmdEditCopy)->isEnabled());
    Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "строка\nвторая");

    // Gives the paste keys something to insert; with an empty clipboard they would change nothing
    // even in an editable pane.
    QApplication::clipboard()->setText(QStringLiteral("вставка"));
    Idle();
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Key keys[] = {{Qt::Key_V, Qt::ControlModifier},   {Qt::Key_Insert, Qt::ShiftModifier},
                        {Qt::Key_X, Qt::ControlModifier},   {Qt::Key_Delete, Qt::ShiftModifier},
                        {Qt::Key_Z, Qt::ControlModifier},   {Qt::Key_Backspace, Qt::AltModifier},
                        {Qt::Key_Delete, Qt::NoModifier},   {Qt::Key_A, Qt::NoModifier},
                        {Qt::Key_Backspace, Qt::NoModifier}};
    // The casts give both pointers the common base type, which the braced list needs for its
    // element type to be deduced.
    for (CPaneView* pane :
         {static_cast<CPaneView*>(answer), static_cast<CPaneView*>(QuestionPane())}) {
        for (const Key& k : keys) {
            // Selected anew before each key, so that cutting, deleting or typing over would wipe
            // the whole text and could not go unnoticed.
            pane->selectAll();
            Idle();
            QTest::keyClick(pane, k.key, k.modifiers);
            Idle();
            EXPECT_EQ(answer->toPlainText(), answerText) << k.key;
            EXPECT_EQ(QuestionPane()->toPlainText(), questionText) << k.key;
        }
        // Moves the focus on to the question pane for the second round; the answer pane had it
        // during the first.
        Press(Qt::Key_F6);
    }
}

using OpenCommand = FrameTest;

TEST_F(OpenCommand, AsksForAnExistingPackageFileAndCancelChangesNothing) {
    Start();
    const QString question = QuestionPane()->toPlainText();
    // An empty optional stands for a cancelled dialog. It is queued first because the dialog asks
    // for it while the key is being handled.
    files.answers.push_back(std::nullopt);
    Press(Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].filter, LoadString(ids::kIdsPackageFilter));
    // Nothing is added to a name typed without an extension: a package may have none.
    EXPECT_EQ(files.requests[0].defaultExtension, "");
    EXPECT_TRUE(files.requests[0].mustExist);
    EXPECT_TRUE(files.requests[0].initialFile.empty());
    EXPECT_EQ(frame->windowTitle(), "Halvestine");
    EXPECT_EQ(QuestionPane()->toPlainText(), question);
    EXPECT_EQ(StatusText()->text(), "");
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(OpenCommand, AFileThatDoesNotOpenIsSilent) {
    Start();
    const std::filesystem::path missing = Path("missing.txt");
    Open(missing);
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(frame->windowTitle(), "Halvestine");
    EXPECT_EQ(QuestionPane()->toPlainText(), "");
    EXPECT_EQ(AnswerPane()->toPlainText(), "");
    EXPECT_FALSE(StepButton()->isEnabled());
    // The next dialog starts at the failed path.
    files.answers.push_back(std::nullopt);
    frame->RunCommand(ids::kCmdFileOpen);
    // The path is remembered although opening failed, so a mistyped name can be corrected from
    // where it was.
    EXPECT_EQ(files.requests.back().initialFile, missing);
}

TEST_F(OpenCommand, AReadErrorShowsTheStopBoxAndChangesNothing) {
    Start();
    const QString question = QuestionPane()->toPlainText();
    const QString answer = AnswerPane()->toPlainText();
    // A directory opens, but reading it fails.
    const std::filesystem::path folder = Path("folder.txt");
    // The folder carries a .txt name, so nothing in the name tells it from a package.
    std::filesystem::create_directory(folder);
    Open(folder);
    // Must hold before boxes[0] is read. A missing file, by contrast, brings up no box at all.
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, FormatString(ids::kIdsPackageIsFolder, folder.string()));
    EXPECT_EQ(messages.boxes[0].icon, MessageIcon::Stop);
    EXPECT_EQ(frame->windowTitle(), "Halvestine");
    EXPECT_EQ(QuestionPane()->toPlainText(), question);
    EXPECT_EQ(AnswerPane()->toPlainText(), answer);
    EXPECT_EQ(StatusText()->text(), "");
    EXPECT_FALSE(StepButton()->isEnabled());
}

TEST_F(OpenCommand, TheSamplePackageOpensWithEveryQuestionAndAnswer) {
    Start();
    const std::filesystem::path sample =
        std::filesystem::path(HALVESTINE_EXAMPLES_DIR) / "trenirovka.txt";
    Open(sample);
    EXPECT_EQ(StatusText()->text(), "Загружено 6 вопросов (Windows-1251)");
    EXPECT_TRUE(QuestionPane()->toPlainText().contains("Тренировочный пакет"));
    for (int i = 1; i <= 6; ++i) {
        ASSERT_TRUE(frame->RunCommand(ids::kCmdStep));
        // The full stop after the number keeps "Вопрос 1." from matching a question 10 or 12.
        EXPECT_TRUE(QuestionPane()->toPlainText().startsWith(QStringLiteral("Вопрос %1.").arg(i)));
        ASSERT_TRUE(frame->RunCommand(ids::kCmdStep));
        EXPECT_TRUE(AnswerPane()->toPlainText().startsWith("Ответ: ")) << i;
        EXPECT_TRUE(AnswerPane()->toPlainText().contains("Комментарий: ")) << i;
    }
    // One step more says the end of the package, and then the step is done.
    ASSERT_TRUE(frame->RunCommand(ids::kCmdStep));
    // Six questions take two steps each, so this is the thirteenth step.
    EXPECT_EQ(QuestionPane()->toPlainText(), "Пакет закончился. Вопросов в пакете: 6.");
    Idle();
    EXPECT_FALSE(Action(ids::kCmdStep)->isEnabled());
}

} // namespace
} // namespace halvestine::test
