// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
// The main window right after start, its layout, bars, status bar and orderly end.

#include "frame_fixture.h"

#include "resources/bars.h"
#include "resources/menus.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "settings/quiz_settings.h"
#include "ui/common/command_router.h"
#include "ui/common/qt_text.h"
#include "ui/documents/built_in_documents.h"
#include "ui/main_window/answer_view.h"
#include "ui/main_window/frame_status_bar.h"
#include "ui/main_window/question_bar.h"
#include "ui/main_window/question_view.h"
#include "ui/main_window/timer_bar.h"
#include "ui/main_window/timer_progress.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusTipEvent>
#include <QTest>
#include <QTextBlock>
#include <QToolBar>
#include <QToolButton>

#include <fstream>
#include <functional>
#include <span>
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

// The menu's items as the table stores them, a submenu's items in their own menu.
void ExpectItems(const QMenu& shown, std::span<const MenuItemEntry> table) {
    const QList<QAction*> items = shown.actions();
    ASSERT_EQ(items.size(), static_cast<qsizetype>(table.size()));
    for (qsizetype i = 0; i < items.size(); ++i) {
        const MenuItemEntry& item = table[static_cast<std::size_t>(i)];
        EXPECT_EQ(items[i]->isSeparator(), (item.flags & kMenuSeparator) != 0);
        if (item.flags & kMenuSeparator) {
            continue;
        }
        // The key text after "\t" is shown as stored, not as Qt would write it.
        EXPECT_EQ(items[i]->text(), ToQString(item.text));
        EXPECT_EQ(items[i]->menu() != nullptr, !item.submenu.empty());
        if (items[i]->menu() != nullptr) {
            ExpectItems(*items[i]->menu(), item.submenu);
        } else {
            EXPECT_EQ(items[i]->objectName().toInt(), item.command);
            EXPECT_EQ(items[i]->actionGroup() != nullptr, (item.flags & kMenuRadio) != 0);
        }
    }
}

using StartFrame = FrameTest;

TEST_F(StartFrame, ShowsTheStateOfAFreshStart) {
    Start();
    EXPECT_EQ(frame->windowTitle(), "Halvestine");
    EXPECT_EQ(QuestionPane()->toPlainText(), BuiltInText(ids::kTextUserGuide));
    EXPECT_EQ(AnswerPane()->toPlainText(), BuiltInText(ids::kTextReadme));
    EXPECT_FALSE(QuestionPane()->toPlainText().isEmpty());
    for (CPaneView* pane :
         {static_cast<CPaneView*>(QuestionPane()), static_cast<CPaneView*>(AnswerPane())}) {
        EXPECT_EQ(pane->verticalScrollBar()->value(), 0);
        EXPECT_TRUE(pane->isReadOnly());
    }
    EXPECT_EQ(StatusText()->text(), "");
    EXPECT_EQ(StepButton()->text(), "След. вопрос");
    EXPECT_FALSE(StepButton()->isEnabled());
    EXPECT_EQ(TimerProgress()->value(), 0);
    EXPECT_EQ(TimerButton()->text(), "Старт");
    EXPECT_TRUE(TimerButton()->isEnabled());
    EXPECT_EQ(StatusBar()->Message(), "Halvestine");
    EXPECT_TRUE(QuestionPane()->hasFocus());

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
        ASSERT_NE(Action(e.command), nullptr) << e.command;
        EXPECT_EQ(Action(e.command)->isEnabled(), e.enabled) << e.command;
    }
    for (int checked : {ids::kCmdViewToolbar, ids::kCmdViewStatusBar, ids::kCmdWordWrap}) {
        EXPECT_TRUE(Action(checked)->isChecked()) << checked;
    }
    QApplication::clipboard()->setText(QStringLiteral("x"));
    Idle();
    EXPECT_TRUE(Action(ids::kCmdEditPaste)->isEnabled());
    QApplication::clipboard()->clear();
    Idle();
    EXPECT_FALSE(Action(ids::kCmdEditPaste)->isEnabled());
}

TEST_F(StartFrame, APackageNamedAtStartThatIsNotThereIsSaidAndTheGuideStays) {
    Start();
    const std::filesystem::path missing = Path("нет такого.txt");
    frame->OpenStartPackage(missing);
    Idle();
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Файл «" + missing.string() +
                                          "» не найден. Проверьте имя и папку пакета или "
                                          "откройте его через Файл → Открыть.");
    EXPECT_EQ(messages.boxes[0].icon, MessageIcon::Stop);
    EXPECT_TRUE(messages.boxes[0].hasOwner);
    EXPECT_EQ(QuestionPane()->toPlainText(), BuiltInText(ids::kTextUserGuide));
    EXPECT_EQ(AnswerPane()->toPlainText(), BuiltInText(ids::kTextReadme));
    EXPECT_EQ(frame->windowTitle(), "Halvestine");
    // One that is there opens as from the dialog.
    frame->OpenStartPackage(WritePackage("есть.txt", {"Вопрос 1.", "Да?", "Ответ: да."}));
    Idle();
    EXPECT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(StatusText()->text(), "Загружен 1 вопрос (Windows-1251)");
}

TEST_F(StartFrame, BuildsMenuToolbarAndBandsFromTheTables) {
    Start();
    const MenuTable* menu = FindMenu(ids::kMainFrame);
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> titles = frame->menuBar()->actions();
    ASSERT_EQ(titles.size(), static_cast<qsizetype>(menu->popups.size()));
    for (std::size_t p = 0; p < menu->popups.size(); ++p) {
        EXPECT_EQ(titles[static_cast<qsizetype>(p)]->text(), ToQString(menu->popups[p].text));
        ExpectItems(*Popup(static_cast<int>(p)), menu->popups[p].items);
    }
    EXPECT_EQ(Action(ids::kCmdFileOpen)->text(), "&Открыть...\tCtrl+O");

    // The buttons and separators in stored order, each button with its image and tooltip.
    const QList<QAction*> buttons = Toolbar()->actions();
    const auto table = MainToolbar();
    ASSERT_EQ(buttons.size(), static_cast<qsizetype>(table.size()));
    for (std::size_t i = 0; i < table.size(); ++i) {
        QAction* action = buttons[static_cast<qsizetype>(i)];
        EXPECT_EQ(action->isSeparator(), table[i].command == 0);
        if (table[i].command == 0) {
            continue;
        }
        EXPECT_EQ(action, Action(table[i].command));
        EXPECT_FALSE(action->icon().isNull());
        auto* button = qobject_cast<QToolButton*>(Toolbar()->widgetForAction(action));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->autoRaise()); // flat
        EXPECT_EQ(button->toolTip(), ToQString(CommandTooltip(table[i].command)));
    }
    EXPECT_EQ(Action(ids::kCmdPreviousQuestion)->toolTip(), "Предыдущий вопрос (Ctrl+Влево)");

    // Timer band, toolbar and question band from left to right on one row, with grippers,
    // where the window is wide enough.
    frame->resize(2000, 700);
    Idle();
    EXPECT_LT(TimerBand()->x(), Toolbar()->x());
    EXPECT_LT(Toolbar()->x(), QuestionBand()->x());
    EXPECT_EQ(TimerBand()->y(), QuestionBand()->y());
    for (QToolBar* band :
         {static_cast<QToolBar*>(TimerBand()), Toolbar(), static_cast<QToolBar*>(QuestionBand())}) {
        EXPECT_EQ(frame->toolBarArea(band), Qt::TopToolBarArea);
        EXPECT_TRUE(band->isMovable());
        EXPECT_TRUE(band->windowTitle().isEmpty());
    }

    // The indicators show their text only while their lock is on.
    CFrameStatusBar* bar = StatusBar();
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
    const int questionHeight = QuestionPane()->height();
    EXPECT_EQ(questionHeight, clientHeight / 2);
    EXPECT_GT(AnswerPane()->height(), 0);
    EXPECT_LT(AnswerPane()->height(), questionHeight);

    const int answerHeight = AnswerPane()->height();
    frame->resize(800, 800);
    Idle();
    EXPECT_EQ(QuestionPane()->height(), questionHeight);
    EXPECT_EQ(AnswerPane()->height(), answerHeight + 200);

    // A long line wraps at the pane's edge at any width; no horizontal scroll bar.
    frame->SetAnswerText(std::string(2000, 'w') + " " + std::string(300, 'x'));
    for (int width : {300, 1200}) {
        frame->resize(width, 800);
        Idle();
        EXPECT_FALSE(AnswerPane()->horizontalScrollBar()->isVisible()) << width;
        EXPECT_EQ(AnswerPane()->horizontalScrollBar()->maximum(), 0) << width;
        const QTextBlock block = AnswerPane()->document()->firstBlock();
        EXPECT_GT(block.layout()->lineCount(), 1) << width;
    }
}

TEST_F(StartFrame, ToolbarAndStatusBarCommandsHideAndShowOnlyTheirBar) {
    Start();
    QAction* toolbar = Action(ids::kCmdViewToolbar);
    toolbar->trigger();
    Idle();
    EXPECT_FALSE(Toolbar()->isVisible());
    EXPECT_TRUE(TimerBand()->isVisible());
    EXPECT_TRUE(QuestionBand()->isVisible());
    EXPECT_FALSE(toolbar->isChecked());
    toolbar->trigger();
    Idle();
    EXPECT_TRUE(Toolbar()->isVisible());
    EXPECT_TRUE(toolbar->isChecked());

    QAction* statusBar = Action(ids::kCmdViewStatusBar);
    const int answerHeight = AnswerPane()->height();
    statusBar->trigger();
    Idle();
    EXPECT_FALSE(StatusBar()->isVisible());
    EXPECT_FALSE(statusBar->isChecked());
    EXPECT_GT(AnswerPane()->height(), answerHeight); // the panes take its height
    statusBar->trigger();
    Idle();
    EXPECT_TRUE(StatusBar()->isVisible());
    EXPECT_TRUE(statusBar->isChecked());
    EXPECT_EQ(AnswerPane()->height(), answerHeight);
}

TEST_F(StartFrame, WordWrapItemCannotBeChosen) {
    Start();
    QAction* wrap = Action(ids::kCmdWordWrap);
    wrap->trigger();
    EXPECT_FALSE(frame->RunCommand(ids::kCmdWordWrap));
    Idle();
    EXPECT_FALSE(wrap->isEnabled());
    EXPECT_TRUE(wrap->isChecked());
}

TEST_F(StartFrame, MessagePaneShowsPromptsAndFallsBackToTheIdleText) {
    Start();
    QAction* previous = Action(ids::kCmdPreviousQuestion);
    QWidget* button = Toolbar()->widgetForAction(previous);
    ASSERT_NE(button, nullptr);
    // What the toolkit sends when the mouse comes to rest on the button and leaves it.
    QStatusTipEvent enter(previous->statusTip());
    QApplication::sendEvent(button, &enter);
    EXPECT_EQ(StatusBar()->Message(), "Показать текст предыдущего вопроса");
    QStatusTipEvent leave{QString()};
    QApplication::sendEvent(button, &leave);
    EXPECT_EQ(StatusBar()->Message(), "Halvestine");

    // An open menu shows an empty pane where its item has no prompt.
    QMenu* view = Popup(3);
    ASSERT_NE(view, nullptr);
    view->popup(frame->mapToGlobal(QPoint(10, 10)));
    Idle();
    EXPECT_EQ(StatusBar()->Message(), "");
    view->setActiveAction(Action(ids::kCmdViewToolbar));
    Idle();
    EXPECT_EQ(StatusBar()->Message(), "Показать или спрятать панель инструментов");
    view->setActiveAction(Action(ids::kCmdWordWrap));
    Idle();
    EXPECT_EQ(StatusBar()->Message(), "");
    view->hide();
    Idle();
    EXPECT_EQ(StatusBar()->Message(), "Halvestine");
}

TEST_F(StartFrame, EnableRulesAreRecheckedJustBeforeACommandRuns) {
    Start();
    CAnswerView* answer = AnswerPane();
    QTest::keyClick(QuestionPane(), Qt::Key_F6);
    ASSERT_TRUE(answer->hasFocus());
    answer->selectAll();
    Idle();
    QAction* copy = Action(ids::kCmdEditCopy);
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
    QAction* step = Action(ids::kCmdStep);
    ASSERT_FALSE(step->isEnabled());
    QMenu* questions = Popup(1);
    ASSERT_NE(questions, nullptr);
    emit questions->aboutToShow();
    EXPECT_TRUE(step->isEnabled());
    EXPECT_TRUE(Action(ids::kCmdNextQuestion)->isEnabled());
    EXPECT_FALSE(Action(ids::kCmdAnswer)->isEnabled());
    emit questions->aboutToHide();
}

// The window opens within the screen whatever the desktop font, and bands that do not fit
// beside one another move to rows of their own instead of widening the window.
TEST_F(StartFrame, OpensWithinTheScreenAndWrapsTheBandsThatDoNotFit) {
    const QFont desktop = QApplication::font();
    for (const int points : {9, 16}) {
        SCOPED_TRACE(points);
        QFont font = desktop;
        font.setPointSize(points);
        QApplication::setFont(font);
        Start();
        const QRect screen = frame->screen()->availableGeometry();
        EXPECT_LE(frame->width(), screen.width());
        EXPECT_LE(frame->height(), screen.height());
        for (const int width : {2400, screen.width(), screen.width() / 2}) {
            frame->resize(width, frame->height());
            Idle();
            QToolBar* bands[] = {TimerBand(), Toolbar(), QuestionBand()};
            int room = frame->width();
            for (QToolBar* band : bands) {
                EXPECT_LE(band->geometry().right(), frame->width()) << width;
                room -= band->width();
            }
            // Rows in the stored order, a new row only where the one before is full.
            for (int i = 1; i < 3; ++i) {
                const QRect before = bands[i - 1]->geometry();
                const QRect now = bands[i]->geometry();
                if (now.y() == before.y()) {
                    EXPECT_GT(now.x(), before.x()) << width;
                } else {
                    EXPECT_GT(now.y(), before.y()) << width;
                    EXPECT_GT(before.right() + now.width(), frame->width()) << width;
                }
            }
            if (room > 100) {
                EXPECT_EQ(bands[0]->y(), bands[2]->y()) << width << " room " << room;
            }
        }
        frame.reset();
    }
    QApplication::setFont(desktop);
}

// A window just too narrow for the three bands on one row: the question band has a row of
// its own while the toolbar is shown, and joins the timer band's row once the toolbar is
// hidden, however it was hidden; the panes take the freed row.
TEST_F(StartFrame, HidingTheToolbarLetsTheBandsCloseUpAndThePanesGrow) {
    struct Case {
        const char* name;
        std::function<void()> flip;
    };
    const Case cases[] = {
        {"ViewMenuCommand", [this] { EXPECT_TRUE(frame->RunCommand(ids::kCmdViewToolbar)); }},
        {"ToolbarItself", [this] { Toolbar()->setVisible(Toolbar()->isHidden()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        const int timerWidth = TimerBand()->sizeHint().width();
        const int toolbarWidth = Toolbar()->sizeHint().width();
        const int questionWidth = QuestionBand()->sizeHint().width();
        // Room for the timer band and the question band, not for the toolbar between them.
        const int width = timerWidth + questionWidth + toolbarWidth / 2 + 16;
        frame->resize(width, 700);
        Idle();
        ASSERT_EQ(frame->width(), width);
        ASSERT_GT(QuestionBand()->y(), TimerBand()->y());
        auto* splitter = Find<QSplitter>(QStringLiteral("splitter"));
        const int panesHeight = splitter->height();

        c.flip();
        Idle();
        ASSERT_TRUE(Toolbar()->isHidden());
        EXPECT_EQ(QuestionBand()->y(), TimerBand()->y());
        EXPECT_GT(QuestionBand()->x(), TimerBand()->x());
        EXPECT_GT(splitter->height(), panesHeight);

        c.flip();
        Idle();
        ASSERT_FALSE(Toolbar()->isHidden());
        EXPECT_GT(QuestionBand()->y(), TimerBand()->y());
        EXPECT_LE(QuestionBand()->geometry().right(), frame->width());
        EXPECT_EQ(splitter->height(), panesHeight);
        frame.reset();
    }
}

// An idle window applies no rule: enable and check states are pushed when what they read
// changes, once for a whole change.
TEST_F(StartFrame, StatesAreAppliedOnceAChangeAndNeverWhileIdle) {
    Start();
    auto* commands = frame->findChild<CommandRouter*>();
    ASSERT_NE(commands, nullptr);
    int applied = 0;
    QObject::connect(commands, &CommandRouter::Refreshed, [&applied] { ++applied; });
    Idle(1000);
    EXPECT_EQ(applied, 0) << "an idle second";

    // A selection, a package opened, a count started: each applies the rules once.
    AnswerPane()->setFocus();
    AnswerPane()->selectAll();
    Idle();
    EXPECT_EQ(applied, 1);
    EXPECT_TRUE(Action(ids::kCmdEditCopy)->isEnabled());
    Open(WritePackage("p.txt", {"Вопрос 1", "Q", "Ответ", "A"}));
    EXPECT_EQ(applied, 2);
    EXPECT_TRUE(StepButton()->isEnabled());
    ASSERT_TRUE(frame->RunCommand(ids::kCmdTimerStart));
    Idle();
    EXPECT_EQ(applied, 3);
    EXPECT_FALSE(Action(ids::kCmdOptions)->isEnabled());
    Idle(300);
    EXPECT_EQ(applied, 3) << "the count runs without touching the rules";
}

// A file without a question leaves the window as it was and says what to check.
TEST_F(StartFrame, APackageWithoutQuestionsKeepsTheWindowAndTellsWhy) {
    Start();
    Open(WritePackage("three.txt", {"Вопрос 1", "Первый?", "Ответ", "Один"}));
    ASSERT_TRUE(frame->RunCommand(ids::kCmdStep));
    Idle();
    const QString question = QuestionPane()->toPlainText();
    const QString title = frame->windowTitle();
    const std::filesystem::path intro = WritePackage("intro.txt", {"Только вступление"});
    Open(intro);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, FormatString(ids::kIdsNoQuestionsFound, intro.string()));
    EXPECT_EQ(messages.boxes[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(messages.boxes[0].hasOwner);
    EXPECT_EQ(QuestionPane()->toPlainText(), question);
    EXPECT_EQ(frame->windowTitle(), title);
    EXPECT_EQ(StatusText()->text(), "Вопрос 1 из 1");
    EXPECT_TRUE(StepButton()->isEnabled());
    // The next dialog starts at the file just refused.
    files.answers.push_back(std::nullopt);
    ASSERT_TRUE(frame->RunCommand(ids::kCmdFileOpen));
    EXPECT_EQ(files.requests.back().initialFile, Path("intro.txt"));
}

using EndFrame = FrameTest;

TEST_F(EndFrame, ClosingWhileTheTimerRunsAsksNothingAndEndsTheCount) {
    QuizSettings settings;
    settings.Time2 = 1;
    settings.Notification2 = 1;
    settings.Sound2 = "main.wav";
    settings.AutoAnswer = 1;
    WriteSettings(settings);
    Start();
    Tick()->setInterval(5);
    Open(WritePackage("one.txt", {"Вопрос 1", "Q", "Ответ", "A"}));
    frame->RunCommand(ids::kCmdStep);
    ASSERT_TRUE(frame->RunCommand(ids::kCmdTimerStart));
    ASSERT_TRUE(Tick()->isActive());
    EXPECT_TRUE(frame->close());
    EXPECT_FALSE(frame->isVisible());
    EXPECT_FALSE(Tick()->isActive());
    Idle(50);
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_TRUE(sounds.played.empty());
    EXPECT_EQ(AnswerPane()->toPlainText(), "");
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
        // Written by hand, with odd line ends: only a save adds the keys it lacks.
        const std::string before = "; kept as it was\n[Notification]\r\nTime2=45\n[Other]\r\n"
                                   "SaveOnExit=" +
                                   std::to_string(c.saveOnExit) + "\r\n";
        std::ofstream(file, std::ios::binary) << before;
        settingsFile = file;
        Start();
        frame->close();
        EXPECT_EQ(ReadFile(file), before) << "the file is written when the frame goes";
        frame.reset();
        const std::string after = ReadFile(file);
        if (c.written) {
            EXPECT_NE(after, before);
            EXPECT_TRUE(after.starts_with("; kept as it was")) << after;
            EXPECT_NE(after.find("Time1=50"), std::string::npos) << after;
            QuizSettings read;
            LoadSettings(read, file);
            EXPECT_EQ(read.Time2, 45);
            EXPECT_EQ(read.SaveOnExit, 1);
        } else {
            EXPECT_EQ(after, before);
        }
    }
}

} // namespace
} // namespace halvestine::test
