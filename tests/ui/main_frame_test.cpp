// The main window right after start, its layout, bars, status bar and orderly end.

#include "frame_fixture.h"

#include "resources/bars.h"
#include "resources/menus.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "settings/quiz_settings.h"
#include "ui/answer_view.h"
#include "ui/built_in_documents.h"
#include "ui/frame_status_bar.h"
#include "ui/qt_text.h"
#include "ui/question_bar.h"
#include "ui/question_view.h"
#include "ui/timer_bar.h"
#include "ui/timer_progress.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusTipEvent>
#include <QTest>
#include <QTextBlock>
#include <QToolBar>
#include <QToolButton>

#include <fstream>
#include <sstream>

namespace halvestine::test {
namespace {

QString BuiltInText(int number) {
    QPlainTextEdit pane;
    EXPECT_TRUE(ShowTextResource(pane, number));
    return pane.toPlainText();
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

using StartFrame = FrameTest;

TEST_F(StartFrame, ShowsTheStateOfAFreshStart) {
    Start();
    EXPECT_EQ(frame->windowTitle(), "Halvestine");
    EXPECT_EQ(frame->QuestionPane()->toPlainText(), BuiltInText(ids::kTextUserGuide));
    EXPECT_EQ(frame->AnswerPane()->toPlainText(), BuiltInText(ids::kTextReadme));
    EXPECT_FALSE(frame->QuestionPane()->toPlainText().isEmpty());
    for (CPaneView* pane : {static_cast<CPaneView*>(frame->QuestionPane()),
                            static_cast<CPaneView*>(frame->AnswerPane())}) {
        EXPECT_EQ(pane->verticalScrollBar()->value(), 0);
        EXPECT_TRUE(pane->isReadOnly());
    }
    EXPECT_EQ(frame->StatusText()->text(), "");
    EXPECT_EQ(frame->StepButton()->text(), "След. вопрос");
    EXPECT_FALSE(frame->StepButton()->isEnabled());
    EXPECT_EQ(frame->TimerProgress()->value(), 0);
    EXPECT_EQ(frame->TimerButton()->text(), "Старт");
    EXPECT_TRUE(frame->TimerButton()->isEnabled());
    EXPECT_EQ(frame->FrameStatusBar()->Message(), "Halvestine");
    EXPECT_EQ(frame->ActivePane(), frame->QuestionPane());
    EXPECT_TRUE(frame->QuestionPane()->hasFocus());

    struct Expected {
        int command;
        bool enabled;
    };
    const Expected states[] = {
        {ids::kCmdPreviousQuestion, false}, {ids::kCmdNextQuestion, false},
        {ids::kCmdAnswer, false},           {ids::kCmdStep, false},
        {ids::kCmdTimerStop, false},        {ids::kCmdWordWrap, false},
        {ids::kCmdEditCut, false},          {ids::kCmdEditCopy, false},
        {ids::kCmdFileOpen, true},          {ids::kCmdOptions, true},
        {ids::kCmdAppAbout, true},          {ids::kCmdDocumentation, true},
        {ids::kCmdTimerStart, true},        {ids::kCmdAppExit, true},
        {ids::kCmdViewToolbar, true},       {ids::kCmdViewStatusBar, true},
    };
    for (const Expected& e : states) {
        ASSERT_NE(frame->Action(e.command), nullptr) << e.command;
        EXPECT_EQ(frame->Action(e.command)->isEnabled(), e.enabled) << e.command;
    }
    for (int checked : {ids::kCmdViewToolbar, ids::kCmdViewStatusBar, ids::kCmdWordWrap}) {
        EXPECT_TRUE(frame->Action(checked)->isChecked()) << checked;
    }
    QApplication::clipboard()->setText(QStringLiteral("x"));
    Idle();
    EXPECT_TRUE(frame->Action(ids::kCmdEditPaste)->isEnabled());
    QApplication::clipboard()->clear();
    Idle();
    EXPECT_FALSE(frame->Action(ids::kCmdEditPaste)->isEnabled());
}

TEST_F(StartFrame, BuildsMenuToolbarAndBandsFromTheTables) {
    Start();
    const MenuTable* menu = FindMenu(ids::kMainFrame);
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> titles = frame->menuBar()->actions();
    ASSERT_EQ(titles.size(), static_cast<qsizetype>(menu->popups.size()));
    for (std::size_t p = 0; p < menu->popups.size(); ++p) {
        EXPECT_EQ(titles[static_cast<qsizetype>(p)]->text(), ToQString(menu->popups[p].text));
        const QList<QAction*> items = frame->Popup(static_cast<int>(p))->actions();
        ASSERT_EQ(items.size(), static_cast<qsizetype>(menu->popups[p].items.size()));
        for (qsizetype i = 0; i < items.size(); ++i) {
            const MenuItemEntry& item = menu->popups[p].items[static_cast<std::size_t>(i)];
            EXPECT_EQ(items[i]->isSeparator(), (item.flags & kMenuSeparator) != 0);
            if (!(item.flags & kMenuSeparator)) {
                // The key text after "\t" is shown as stored, not as Qt would write it.
                EXPECT_EQ(items[i]->text(), ToQString(item.text));
                EXPECT_EQ(items[i]->objectName().toInt(), item.command);
            }
        }
    }
    EXPECT_EQ(frame->Action(ids::kCmdFileOpen)->text(), "&Открыть...\tCtrl+O");

    // Nine buttons and four separators, in stored order, each with its image and tooltip.
    const QList<QAction*> buttons = frame->Toolbar()->actions();
    const auto table = MainToolbar();
    ASSERT_EQ(buttons.size(), static_cast<qsizetype>(table.size()));
    int separators = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        QAction* action = buttons[static_cast<qsizetype>(i)];
        if (table[i].command == 0) {
            EXPECT_TRUE(action->isSeparator());
            ++separators;
            continue;
        }
        EXPECT_EQ(action, frame->Action(table[i].command));
        EXPECT_FALSE(action->icon().isNull());
        auto* button = qobject_cast<QToolButton*>(frame->Toolbar()->widgetForAction(action));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->autoRaise()); // flat
        EXPECT_EQ(button->toolTip(), ToQString(CommandTooltip(table[i].command)));
    }
    EXPECT_EQ(separators, 4);
    EXPECT_EQ(frame->Action(ids::kCmdPreviousQuestion)->toolTip(),
              "Предыдущий вопрос (Ctrl+Влево)");

    // Timer band, toolbar and question band from left to right on one row, with grippers.
    EXPECT_LT(frame->TimerBand()->x(), frame->Toolbar()->x());
    EXPECT_LT(frame->Toolbar()->x(), frame->QuestionBand()->x());
    for (QToolBar* band : {static_cast<QToolBar*>(frame->TimerBand()), frame->Toolbar(),
                           static_cast<QToolBar*>(frame->QuestionBand())}) {
        EXPECT_EQ(frame->toolBarArea(band), Qt::TopToolBarArea);
        EXPECT_TRUE(band->isMovable());
        EXPECT_TRUE(band->windowTitle().isEmpty());
    }

    // The indicators show their text only while their lock is on.
    CFrameStatusBar* bar = frame->FrameStatusBar();
    bar->SetLockKeys({.caps = true, .num = false, .scroll = true});
    EXPECT_EQ(bar->IndicatorText(LockKey::Caps), "CAP");
    EXPECT_EQ(bar->IndicatorText(LockKey::Num), "");
    EXPECT_EQ(bar->IndicatorText(LockKey::Scroll), "SCRL");
    bar->SetLockKeys({});
    EXPECT_EQ(bar->IndicatorText(LockKey::Caps), "");
}

TEST_F(StartFrame, SplitsTheClientAreaAndKeepsTheQuestionPaneHeight) {
    frame = std::make_unique<CMainFrame>(settingsFile, files, sounds, messages);
    frame->resize(800, 600);
    ASSERT_TRUE(frame->Create());
    frame->show();
    Idle();
    // The client area when the panes were made: the window less its menu bar.
    const int clientHeight = 600 - frame->menuBar()->height();
    const int questionHeight = frame->QuestionPane()->height();
    EXPECT_EQ(questionHeight, clientHeight / 2);
    EXPECT_GT(frame->AnswerPane()->height(), 0);
    EXPECT_LT(frame->AnswerPane()->height(), questionHeight);

    const int answerHeight = frame->AnswerPane()->height();
    frame->resize(800, 800);
    Idle();
    EXPECT_EQ(frame->QuestionPane()->height(), questionHeight);
    EXPECT_EQ(frame->AnswerPane()->height(), answerHeight + 200);

    // A long line wraps at the pane's edge at any width; no horizontal scroll bar.
    frame->SetAnswerText(std::string(2000, 'w') + " " + std::string(300, 'x'));
    for (int width : {300, 1200}) {
        frame->resize(width, 800);
        Idle();
        EXPECT_FALSE(frame->AnswerPane()->horizontalScrollBar()->isVisible()) << width;
        EXPECT_EQ(frame->AnswerPane()->horizontalScrollBar()->maximum(), 0) << width;
        const QTextBlock block = frame->AnswerPane()->document()->firstBlock();
        EXPECT_GT(block.layout()->lineCount(), 1) << width;
    }
}

TEST_F(StartFrame, ToolbarAndStatusBarCommandsHideAndShowOnlyTheirBar) {
    Start();
    QAction* toolbar = frame->Action(ids::kCmdViewToolbar);
    toolbar->trigger();
    Idle();
    EXPECT_FALSE(frame->Toolbar()->isVisible());
    EXPECT_TRUE(frame->TimerBand()->isVisible());
    EXPECT_TRUE(frame->QuestionBand()->isVisible());
    EXPECT_FALSE(toolbar->isChecked());
    toolbar->trigger();
    Idle();
    EXPECT_TRUE(frame->Toolbar()->isVisible());
    EXPECT_TRUE(toolbar->isChecked());

    QAction* statusBar = frame->Action(ids::kCmdViewStatusBar);
    const int answerHeight = frame->AnswerPane()->height();
    statusBar->trigger();
    Idle();
    EXPECT_FALSE(frame->FrameStatusBar()->isVisible());
    EXPECT_FALSE(statusBar->isChecked());
    EXPECT_GT(frame->AnswerPane()->height(), answerHeight); // the panes take its height
    statusBar->trigger();
    Idle();
    EXPECT_TRUE(frame->FrameStatusBar()->isVisible());
    EXPECT_TRUE(statusBar->isChecked());
    EXPECT_EQ(frame->AnswerPane()->height(), answerHeight);
}

TEST_F(StartFrame, WordWrapItemCannotBeChosen) {
    Start();
    QAction* wrap = frame->Action(ids::kCmdWordWrap);
    wrap->trigger();
    EXPECT_FALSE(frame->RunCommand(ids::kCmdWordWrap));
    Idle();
    EXPECT_FALSE(wrap->isEnabled());
    EXPECT_TRUE(wrap->isChecked());
}

TEST_F(StartFrame, MessagePaneShowsPromptsAndFallsBackToTheIdleText) {
    Start();
    QAction* previous = frame->Action(ids::kCmdPreviousQuestion);
    QWidget* button = frame->Toolbar()->widgetForAction(previous);
    ASSERT_NE(button, nullptr);
    // What the toolkit sends when the mouse comes to rest on the button and leaves it.
    QStatusTipEvent enter(previous->statusTip());
    QApplication::sendEvent(button, &enter);
    EXPECT_EQ(frame->FrameStatusBar()->Message(), "Показать текст предыдущего вопроса");
    QStatusTipEvent leave{QString()};
    QApplication::sendEvent(button, &leave);
    EXPECT_EQ(frame->FrameStatusBar()->Message(), "Halvestine");

    // An open menu shows an empty pane where its item has no prompt.
    QMenu* view = frame->Popup(3);
    ASSERT_NE(view, nullptr);
    view->popup(frame->mapToGlobal(QPoint(10, 10)));
    Idle();
    EXPECT_EQ(frame->FrameStatusBar()->Message(), "");
    view->setActiveAction(frame->Action(ids::kCmdViewToolbar));
    Idle();
    EXPECT_EQ(frame->FrameStatusBar()->Message(), "Показать или спрятать панель инструментов");
    view->setActiveAction(frame->Action(ids::kCmdWordWrap));
    Idle();
    EXPECT_EQ(frame->FrameStatusBar()->Message(), "");
    view->hide();
    Idle();
    EXPECT_EQ(frame->FrameStatusBar()->Message(), "Halvestine");
}

TEST_F(StartFrame, EnableRulesAreRecheckedJustBeforeACommandRuns) {
    Start();
    CAnswerView* answer = frame->AnswerPane();
    QTest::keyClick(frame->QuestionPane(), Qt::Key_F6);
    ASSERT_EQ(frame->ActivePane(), answer);
    answer->selectAll();
    Idle();
    QAction* copy = frame->Action(ids::kCmdEditCopy);
    ASSERT_TRUE(copy->isEnabled());
    // The selection goes before the next idle update: the action still looks enabled, yet
    // the command finds its rule false and does not run.
    QTextCursor cursor = answer->textCursor();
    cursor.clearSelection();
    answer->setTextCursor(cursor);
    QApplication::clipboard()->setText(QStringLiteral("before"));
    ASSERT_TRUE(copy->isEnabled());
    copy->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    Idle();
    EXPECT_FALSE(copy->isEnabled());
}

TEST_F(StartFrame, OpeningAMenuAppliesTheRulesToItsItems) {
    Start();
    frame->SetAnswerText("");
    files.answers.push_back(WritePackage("p.txt", {"Вопрос 1", "Q", "Ответ", "A"}));
    ASSERT_TRUE(frame->RunCommand(ids::kCmdFileOpen));
    // No idle time yet: the items still show the state before the open.
    QAction* step = frame->Action(ids::kCmdStep);
    ASSERT_FALSE(step->isEnabled());
    QMenu* questions = frame->Popup(1);
    ASSERT_NE(questions, nullptr);
    emit questions->aboutToShow();
    EXPECT_TRUE(step->isEnabled());
    EXPECT_TRUE(frame->Action(ids::kCmdNextQuestion)->isEnabled());
    EXPECT_FALSE(frame->Action(ids::kCmdAnswer)->isEnabled());
    emit questions->aboutToHide();
}

using EndFrame = FrameTest;

TEST_F(EndFrame, ClosingWhileTheTimerRunsAsksNothingAndEndsTheCount) {
    Start();
    QuizSettings& settings = frame->Sheet().Settings();
    settings.Time2 = 1;
    settings.Notification2 = 1;
    settings.Sound2 = "main.wav";
    settings.AutoAnswer = 1;
    frame->SetTickInterval(5);
    Open(WritePackage("one.txt", {"Вопрос 1", "Q", "Ответ", "A"}));
    frame->RunCommand(ids::kCmdStep);
    ASSERT_TRUE(frame->RunCommand(ids::kCmdTimerStart));
    ASSERT_TRUE(frame->TickTimer()->isActive());
    EXPECT_TRUE(frame->close());
    EXPECT_FALSE(frame->isVisible());
    EXPECT_FALSE(frame->TickTimer()->isActive());
    Idle(50);
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_TRUE(sounds.played.empty());
    EXPECT_EQ(frame->AnswerPane()->toPlainText(), "");
}

TEST_F(EndFrame, ExitCommandClosesTheWindow) {
    Start();
    ASSERT_TRUE(frame->RunCommand(ids::kCmdAppExit));
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(EndFrame, DestroyingTheFrameWritesTheSettingsOnlyWithSaveOnExit) {
    struct Case {
        int saveOnExit;
        bool written;
    };
    for (const Case c : {Case{1, true}, Case{0, false}}) {
        const std::filesystem::path file = Path("end" + std::to_string(c.saveOnExit) + ".cfg");
        const std::string before = "; kept as it was\r\n";
        std::ofstream(file, std::ios::binary) << before;
        settingsFile = file;
        Start();
        frame->Sheet().Settings().Time2 = 45;
        frame->Sheet().Settings().SaveOnExit = c.saveOnExit;
        frame->close();
        EXPECT_EQ(ReadFile(file), before) << "the file is written when the frame goes";
        frame.reset();
        if (c.written) {
            QuizSettings read;
            LoadSettings(read, file);
            EXPECT_EQ(read.Time2, 45);
            EXPECT_EQ(read.SaveOnExit, 1);
        } else {
            EXPECT_EQ(ReadFile(file), before);
        }
    }
}

} // namespace
} // namespace halvestine::test
