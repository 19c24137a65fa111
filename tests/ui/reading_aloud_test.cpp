// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
// What a reader meets in an evening of reading aloud: where the question stands, the keys
// after the players' screen opens, a count that belongs to its question, notes to the reader
// that can be read, pictures that are not there, and the end of the package.

#include "frame_fixture.h"

#include "resources/resource_ids.h"
#include "ui/common/contrast.h"
#include "ui/players/fitted_column.h"
#include "ui/players/players_screen.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>

namespace halvestine::test {
namespace {

// Plays small packages through the main window and checks what the reader's panes, the status bar,
// the timer band and the players' screen show at each step. Commands go in through Run() or as key
// presses, and the count is moved by firing the timer's signal by hand, one call for each second,
// so no test waits for real time. Settings are written before the window is made, since it is the
// start that reads them. The application's font is shared by all tests in the process, so those
// that change it put it back at the end.
class ReadingAloud : public FrameTest {
protected:
    // Three questions in two tours. The last is numbered 7 but stands third, which tells a
    // question's own number from its place in the package, and one tour heading ends in a dot
    // while the other does not.
    std::filesystem::path WriteToursPackage() const {
        return WritePackage("tours.txt",
                            {"Пробный пакет", "", "Тур 1.", "", "Вопрос 1.", "Первый вопрос?",
                             "Ответ: первый.", "", "Вопрос 2.", "Второй вопрос?", "Ответ: второй.",
                             "", "Тур 2", "", "Вопрос 7.", "Седьмой вопрос?", "Ответ: седьмой."});
    }

    // The players' screen is a window of its own, so it is looked for among the top-level widgets.
    // The result is null when there is none, and the callers use it unchecked, so call this only
    // while a frame with its screen exists.
    CPlayersScreen* Players() const {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* players = qobject_cast<CPlayersScreen*>(top)) {
                return players;
            }
        }
        return nullptr;
    }
    // Joins the column's labels with line breaks, so tests can compare the text as one string. A
    // hidden column reads as empty whatever its labels still hold.
    QString PlayersText(const char* column) const {
        QStringList texts;
        const auto* found = Players()->findChild<CFittedColumn*>(QLatin1String(column));
        // isHidden() tells whether the column itself was hidden, not whether its window is on
        // show, so the text can be read while the screen is closed.
        if (found->isHidden()) {
            return QString();
        }
        for (const QLabel* label : found->findChildren<QLabel*>(QStringLiteral("fittedText"))) {
            texts << label->text();
        }
        return texts.join(QLatin1Char('\n'));
    }
    void Run(int command) {
        EXPECT_TRUE(frame->RunCommand(command)) << command;
        Idle();
    }
};

// A new user, without a settings file, counts as at a tournament: 50, 60 and 70 seconds with
// the program's own signals; a settings file keeps what it says.
TEST_F(ReadingAloud, ANewUserStartsWithTheTournamentsWarningsAndAFileKeepsItsOwn) {
    // The round without a file has to come first: WriteSettings() leaves a file behind, and after
    // it there is no new user any more.
    for (const bool file : {false, true}) {
        SCOPED_TRACE(file);
        if (file) {
            WriteSettings(QuizSettings()); // every warning off
        }
        // Built by hand and not through Start(), because the start mode for a new user has to be
        // passed in.
        frame = std::make_unique<CMainFrame>(settingsFile, files, sounds, messages, nullptr,
                                             CDorvantSheet::Start::NewUserTournament);
        ASSERT_TRUE(frame->Create());
        frame->ShowAtStart();
        Open(WriteToursPackage());
        Run(ids::kCmdNextQuestion);
        Run(ids::kCmdTimerStart);
        // 80 ticks are more than the 70 seconds of the last signal, so the count must have ended
        // by itself before the loop runs out.
        for (int i = 0; i < 80 && Tick()->isActive(); ++i) {
            // The signal is called by its name and directly: each call is one second of the count,
            // handled before the call returns.
            QMetaObject::invokeMethod(Tick(), "timeout", Qt::DirectConnection);
        }
        EXPECT_FALSE(Tick()->isActive());
        EXPECT_EQ(sounds.played.size(), file ? 0u : 3u);
        // The player outlives the frame, so its record would run on into the next round.
        sounds.played.clear();
        frame.reset();
    }
}

TEST_F(ReadingAloud, TheStatusBarAndThePlayersHeadingTellTheTourAndTheNumberWithoutAStrayDot) {
    Start();
    Open(WriteToursPackage());
    Run(ids::kCmdPlayersScreen);
    EXPECT_EQ(StatusBar()->Message(), "Halvestine");
    struct Step {
        int command;
        const char* status;
        const char* heading;
    };
    // The headings in the package are "Тур 1." and "Вопрос 1.", and the dots must be gone from
    // both lines. Question 7 is 3 of 3, because the count goes by place in the package. Showing
    // the answer changes neither line.
    const Step steps[] = {
        {ids::kCmdNextQuestion, "Тур 1 · вопрос 1 · 1 из 3", "Тур 1 · Вопрос 1"},
        {ids::kCmdAnswer, "Тур 1 · вопрос 1 · 1 из 3", "Тур 1 · Вопрос 1"},
        {ids::kCmdNextQuestion, "Тур 1 · вопрос 2 · 2 из 3", "Тур 1 · Вопрос 2"},
        {ids::kCmdNextQuestion, "Тур 2 · вопрос 7 · 3 из 3", "Тур 2 · Вопрос 7"},
        {ids::kCmdPreviousQuestion, "Тур 1 · вопрос 2 · 2 из 3", "Тур 1 · Вопрос 2"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.status);
        Run(step.command);
        EXPECT_EQ(StatusBar()->Message(), QString::fromUtf8(step.status));
        EXPECT_EQ(PlayersText("playersHeading"), QString::fromUtf8(step.heading));
    }
    // A menu's prompts pass over it and it comes back; another package starts without it.
    StatusBar()->SetMessage(QStringLiteral("подсказка"));
    StatusBar()->ShowIdleMessage();
    EXPECT_EQ(StatusBar()->Message(), QString::fromUtf8("Тур 1 · вопрос 2 · 2 из 3"));
    Open(WriteToursPackage());
    EXPECT_EQ(StatusBar()->Message(), "Halvestine");
}

TEST_F(ReadingAloud, TheKeyboardStaysWithTheReadersWindowWhenThePlayersScreenOpens) {
    Start();
    Open(WriteToursPackage());
    // The second round opens the screen again after it was closed, which must leave the keyboard
    // with the reader just as the first opening did.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Press(Qt::Key_F5);
        // Gives the window system time to move the activation, so that a screen that takes the
        // keyboard late is caught too.
        Idle(100);
        ASSERT_TRUE(Players()->isVisible());
        EXPECT_TRUE(Players()->testAttribute(Qt::WA_ShowWithoutActivating));
        EXPECT_EQ(QApplication::activeWindow(), frame.get());
        Press(Qt::Key_F11);
        EXPECT_TRUE(frame->isFullScreen());
        Press(Qt::Key_F11);
        EXPECT_FALSE(frame->isFullScreen());
        // The quiz's keys too.
        Press(Qt::Key_Right, Qt::ControlModifier);
        // Holds for both rounds: the first goes to question 1 and the second to question 2, and
        // both texts contain this word.
        EXPECT_TRUE(QuestionPane()->toPlainText().contains(QStringLiteral("вопрос?")));
        Press(Qt::Key_F5);
        EXPECT_FALSE(Players()->isVisible());
    }
}

TEST_F(ReadingAloud, MovingToAnotherQuestionEndsTheCountAndRevealingTheAnswerDoesNot) {
    Start();
    Open(WriteToursPackage());
    Run(ids::kCmdNextQuestion);
    struct Case {
        const char* name;
        int command;
        bool countGoesOn;
    };
    // The cases are one walk through the package: the answer to question 1, then question 2,
    // question 3, back to question 2 and its answer. Changing the order changes what kCmdStep
    // does, since it shows the answer or moves on depending on where the quiz stands.
    const Case cases[] = {
        {"answer", ids::kCmdAnswer, true},
        {"step to the next question", ids::kCmdStep, false},
        {"next", ids::kCmdNextQuestion, false},
        {"previous", ids::kCmdPreviousQuestion, false},
        {"step to the answer", ids::kCmdStep, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A count that went on from the case before is used as it is; a new one is started just
        // when the last move ended it.
        if (!Tick()->isActive()) {
            Run(ids::kCmdTimerStart);
        }
        ASSERT_TRUE(Tick()->isActive());
        Run(c.command);
        EXPECT_EQ(Tick()->isActive(), c.countGoesOn);
        EXPECT_EQ(TimerButton()->text(), c.countGoesOn ? "Стоп" : "Старт");
        // Ending a count by moving on is silent: no signal may sound for it.
        EXPECT_TRUE(sounds.played.empty());
    }
    // Another package too.
    Open(WriteToursPackage());
    // The last case left the count running, so it is the opening of the package that has to end
    // it.
    EXPECT_FALSE(Tick()->isActive());
}

// Every text of the timer band fits the band, with its number, whatever the desktop's font.
TEST_F(ReadingAloud, EveryTimerTextFitsTheBandAtEveryFontSizeAndKeepsItsNumber) {
    const QFont desktop = QApplication::font();
    for (const int points : {7, 9, 11, 14, 18, 24}) {
        for (const int countdown : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << points << " pt, countdown " << countdown);
            QFont font = desktop;
            font.setPointSize(points);
            QApplication::setFont(font);
            QuizSettings settings; // signals at 50, 60 and 70 s
            settings.Notification1 = settings.Notification2 = settings.Notification3 = 1;
            settings.Countdown = countdown;
            WriteSettings(settings);
            Start();
            Open(WritePackage("blitz.txt",
                              {"Вопрос 1.", "Сколько?", "Ответ: столько.", "", "Вопрос 2 (блиц).",
                               "1. Раз?", "2. Два?", "3. Три?", "Ответ: 1. Раз. 2. Два. 3. Три."}));
            // The first question is a plain one and the second a blitz, so the texts of both kinds
            // of count are measured.
            for (int question = 0; question < 2; ++question) {
                Run(ids::kCmdNextQuestion);
                Run(ids::kCmdTimerStart);
                // The bare caption "Старт" means that the whole count is over. Between the parts
                // of a blitz the caption names the next part, so the loop goes on; the limit of
                // 100 ends it if the count never does.
                for (int second = 0; second < 100 && TimerButton()->text() != "Старт"; ++second) {
                    if (!Tick()->isActive()) {
                        Run(ids::kCmdTimerStart); // the next part of the blitz
                    }
                    QMetaObject::invokeMethod(Tick(), "timeout", Qt::DirectConnection);
                    const QString text = TimerProgress()->OverlayText();
                    if (TimerButton()->text() == "Старт") {
                        break; // the end's stop has taken the text away with the bar
                    }
                    ASSERT_FALSE(text.isEmpty());
                    // The text is measured in the band's own font and must leave two pixels of the
                    // width free.
                    EXPECT_LE(TimerProgress()->fontMetrics().horizontalAdvance(text),
                              TimerProgress()->width() - 2)
                        << text.toStdString();
                    // The call that time is up is the one text allowed to stand without a number.
                    if (text != "Время!") {
                        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\d"))))
                            << text.toStdString();
                    }
                }
            }
            frame.reset();
        }
    }
    QApplication::setFont(desktop);
}

TEST_F(ReadingAloud, EachPartOfABlitzWaitsForTheReadersStartAndACountPausesAndGoesOn) {
    Start();
    Open(WritePackage("blitz.txt", {"Вопрос 1 (блиц).", "1. Раз?", "2. Два?", "3. Три?",
                                    "Ответ: 1. Раз. 2. Два. 3. Три."}));
    Run(ids::kCmdNextQuestion);
    Run(ids::kCmdTimerStart);
    // Lets the given number of seconds pass at once by firing the tick that many times.
    const auto pass = [this](int seconds) {
        for (int i = 0; i < seconds; ++i) {
            QMetaObject::invokeMethod(Tick(), "timeout", Qt::DirectConnection);
        }
        Idle();
    };
    // The first part lasts 20 seconds; then the tick stops and the next part waits for the reader.
    pass(20);
    EXPECT_FALSE(Tick()->isActive());
    // The fullest caption that fits the button, in full in its tip.
    EXPECT_TRUE(TimerButton()->text() == "Старт: часть 2 из 3" ||
                TimerButton()->text() == "Старт 2/3")
        << TimerButton()->text().toStdString();
    EXPECT_LT(TimerButton()->fontMetrics().horizontalAdvance(TimerButton()->text()),
              TimerButton()->width());
    EXPECT_EQ(TimerButton()->toolTip(), "Старт: часть 2 из 3");
    // Between two parts nothing is running, so there is nothing to pause.
    EXPECT_FALSE(Action(ids::kCmdTimerPause)->isEnabled());
    Press(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_TRUE(Tick()->isActive());
    EXPECT_EQ(TimerButton()->text(), "Стоп");
    pass(5);
    // The pause key holds the count; pressed again, it goes on from the same second.
    ASSERT_TRUE(Action(ids::kCmdTimerPause)->isEnabled());
    Press(Qt::Key_Pause);
    EXPECT_FALSE(Tick()->isActive());
    EXPECT_TRUE(TimerProgress()->OverlayText().startsWith(QStringLiteral("Пауза")));
    // The position runs through the whole blitz and does not start again with each part: 20
    // seconds of the first part and 5 of the second make 25.
    EXPECT_EQ(TimerProgress()->Position(), 25);
    Press(Qt::Key_Pause);
    EXPECT_TRUE(Tick()->isActive());
    // 5 seconds before the pause and 15 after it fill the second part's 20, so the pause has
    // neither lost nor added a second.
    pass(15);
    EXPECT_EQ(TimerButton()->toolTip(), "Старт: часть 3 из 3");
    // The band's button starts the next part as well.
    TimerButton()->click();
    Idle();
    EXPECT_TRUE(Tick()->isActive());
    pass(20);
    EXPECT_FALSE(Tick()->isActive());
    // After the last part the caption is the bare one again, with no part left to name.
    EXPECT_EQ(TimerButton()->text(), "Старт");
}

TEST_F(ReadingAloud, ThePlayersScreenFlowsAWrappedParagraphAsOneAndFitsTheAnswerLarge) {
    QuizSettings settings;
    // Lets the players' screen show the answer as well, which the checks of the answer column
    // need.
    settings.PlayersAnswer = 1;
    WriteSettings(settings);
    Start();
    // Holds each kind of line break: a wrapped line, which is joined to the one before with a
    // space; an indented line, which opens a new paragraph and loses its indent; and an empty
    // line, which stays as a gap. In the answer, a line that opens with a field's label starts a
    // paragraph too.
    Open(WritePackage("wrapped.txt",
                      {"Вопрос 1.", "Этот вопрос записан так, как его хранит база: строки",
                       "обрываются около семидесяти второго знака, хотя абзац", "продолжается.",
                       "   Второй абзац начинается с отступа и тоже", "переносится.", "",
                       "Третий абзац после пустой строки.", "Ответ: абзац, записанный",
                       "в две строки.", "Комментарий: переносы строк в базе ничего не значат."}));
    Run(ids::kCmdPlayersScreen);
    Run(ids::kCmdNextQuestion);
    EXPECT_EQ(PlayersText("playersQuestion"),
              QString::fromUtf8("Этот вопрос записан так, как его хранит база: строки обрываются "
                                "около семидесяти второго знака, хотя абзац продолжается.\n"
                                "Второй абзац начинается с отступа и тоже переносится.\n\n"
                                "Третий абзац после пустой строки."));
    // The reader's pane keeps the package's lines.
    EXPECT_TRUE(QuestionPane()->toPlainText().contains(QStringLiteral("строки\nобрываются")));
    Run(ids::kCmdAnswer);
    EXPECT_EQ(PlayersText("playersAnswer"),
              QString::fromUtf8("Ответ: абзац, записанный в две строки.\nКомментарий: переносы "
                                "строк в базе ничего не значат."));
    const auto size = [this](const char* column) {
        return Players()->findChild<CFittedColumn*>(QLatin1String(column))->FittedPixelSize();
    };
    // The answer is set at least as large as the question and at most twice as large: beside a
    // question of 30 pixels it may have 30 to 60.
    EXPECT_GE(size("playersAnswer"), size("playersQuestion"));
    EXPECT_GE(2 * size("playersQuestion"), size("playersAnswer"));
}

// A presentation remote runs a whole question with PageDown: the question, its count, its
// answer, the next question; PageUp steps back; B blanks the players' screen and brings it
// back. Off, its keys are the panes' again.
TEST_F(ReadingAloud, ARemoteRunsAWholeQuestionAndItsKeysAreThePanesWhenItIsOff) {
    Start();
    Open(WriteToursPackage());
    Run(ids::kCmdPlayersScreen);
    // The focus is put in a pane on purpose: there PageDown and Right have a meaning of their own,
    // and the remote has to win over it.
    QuestionPane()->setFocus();
    Idle();
    const auto question = [this] { return QuestionPane()->toPlainText(); };
    Press(Qt::Key_PageDown);
    EXPECT_TRUE(question().contains(QStringLiteral("Первый вопрос?")));
    EXPECT_FALSE(Tick()->isActive());
    // The same key takes the next stage each time: it has shown the question, now it starts the
    // count, and the answer must still be hidden.
    Press(Qt::Key_PageDown);
    EXPECT_TRUE(Tick()->isActive());
    EXPECT_TRUE(AnswerPane()->toPlainText().isEmpty());
    // Right does the work of PageDown: it shows the answer although the count has not run out.
    Press(Qt::Key_Right);
    EXPECT_FALSE(AnswerPane()->toPlainText().isEmpty());
    Press(Qt::Key_PageDown);
    EXPECT_TRUE(question().contains(QStringLiteral("Второй вопрос?")));
    EXPECT_FALSE(Tick()->isActive());
    Press(Qt::Key_PageUp);
    EXPECT_TRUE(question().contains(QStringLiteral("Первый вопрос?")));
    Press(Qt::Key_Left); // nothing before the first question
    EXPECT_TRUE(question().contains(QStringLiteral("Первый вопрос?")));

    Press(Qt::Key_B);
    EXPECT_TRUE(Players()->IsBlank());
    EXPECT_EQ(PlayersText("playersQuestion"), "");
    // The period key undoes what B did, so either key can bring the screen back.
    Press(Qt::Key_Period);
    EXPECT_FALSE(Players()->IsBlank());
    EXPECT_TRUE(PlayersText("playersQuestion").contains(QStringLiteral("Первый вопрос?")));
    // The players' screen takes the same keys; this question's count has run, so its answer
    // comes next.
    Players()->activateWindow();
    // Sent straight to the players' screen, to show that it passes the remote's keys on to the
    // quiz when it is the active window.
    QTest::keyClick(Players(), Qt::Key_PageDown);
    Idle();
    EXPECT_FALSE(AnswerPane()->toPlainText().isEmpty());

    // Off: PageDown scrolls the pane, Right moves its caret, and the quiz stays.
    frame.reset();
    QuizSettings off;
    off.Remote = 0;
    WriteSettings(off);
    Start();
    Open(WriteToursPackage());
    Run(ids::kCmdNextQuestion);
    QuestionPane()->setFocus();
    const int caret = QuestionPane()->textCursor().position();
    Press(Qt::Key_Right);
    // The caret moving by one character shows that the key reached the pane and was not taken for
    // a step of the quiz.
    EXPECT_EQ(QuestionPane()->textCursor().position(), caret + 1);
    Press(Qt::Key_PageDown);
    EXPECT_TRUE(AnswerPane()->toPlainText().isEmpty());
    EXPECT_FALSE(Tick()->isActive());
}

TEST_F(ReadingAloud, ThePanesStartAtAReadingSizeUnlessTheUserChoseOne) {
    const QFont desktop = QApplication::font();
    struct Case {
        int desktopPoints, chosenPoints, panePoints;
    };
    // A chosen size of 0 means that none was chosen: the panes then take the larger of 14 and the
    // desktop's size, so 9 gives 14 and 18 stays 18. A chosen size is taken as it is, even when it
    // is smaller, as 11 is.
    const Case cases[] = {{9, 0, 14}, {14, 0, 14}, {18, 0, 18}, {9, 11, 11}, {9, 30, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.desktopPoints << " " << c.chosenPoints);
        QFont font = desktop;
        font.setPointSize(c.desktopPoints);
        QApplication::setFont(font);
        QuizSettings settings;
        settings.FontSize = c.chosenPoints;
        WriteSettings(settings);
        Start();
        EXPECT_EQ(QuestionPane()->font().pointSize(), c.panePoints);
        EXPECT_EQ(AnswerPane()->font().pointSize(), c.panePoints);
        // «Обычный размер» comes back to the reading size.
        Press(Qt::Key_0, Qt::ControlModifier);
        // The chosen size plays no part here: with a desktop of 9 points both 11 and 30 go back to
        // 14.
        EXPECT_EQ(QuestionPane()->font().pointSize(), std::max(14, c.desktopPoints));
        frame.reset();
    }
    // Puts the application's font back, or the tests that follow would run with the 9 points of
    // the last case.
    QApplication::setFont(desktop);
}

TEST_F(ReadingAloud, TheHeadingAndTheLabelsStandInBoldTheSourcesAndAuthorsSmallerAndQuieter) {
    Start();
    Open(WritePackage("fields.txt", {"Вопрос 1.", "Кто это?", "вопрос?", "Ответ: он.",
                                     "Зачёт: тот.", "Комментарий: так и есть.",
                                     "Источник: словарь,", "том второй.", "Автор: Анна Ветрова."}));
    Run(ids::kCmdNextQuestion);
    Run(ids::kCmdAnswer);
    // Gives the format of the character that lies offset places into the first match of the text.
    // QTextCursor::charFormat() tells about the character before the cursor, hence the 1 that is
    // added.
    const auto format = [](const CPaneView* pane, const QString& text, int offset = 0) {
        const int at = static_cast<int>(pane->toPlainText().indexOf(text));
        EXPECT_GE(at, 0) << text.toStdString();
        QTextCursor cursor(pane->document());
        cursor.setPosition(at + offset + 1);
        return cursor.charFormat();
    };
    EXPECT_EQ(format(QuestionPane(), QStringLiteral("Вопрос 1.")).fontWeight(), QFont::Bold);
    EXPECT_NE(format(QuestionPane(), QStringLiteral("Кто это?")).fontWeight(), QFont::Bold);
    // A line of the question that opens with the question's word is no second heading.
    EXPECT_NE(format(QuestionPane(), QStringLiteral("вопрос?")).fontWeight(), QFont::Bold);
    struct Field {
        const char* label;
        const char* after;
        bool quiet;
    };
    const Field fields[] = {{"Ответ:", " он.", false},
                            {"Зачёт:", " тот.", false},
                            {"Комментарий:", " так и есть.", false},
                            {"Источник:", " словарь,", true},
                            {"Автор:", " Анна Ветрова.", true}};
    const QColor base = AnswerPane()->palette().color(QPalette::Base);
    for (const Field& f : fields) {
        SCOPED_TRACE(f.label);
        const QString label = QString::fromUtf8(f.label);
        EXPECT_EQ(format(AnswerPane(), label).fontWeight(), QFont::Bold);
        // Label and text are sought together, and the offset skips the label and the space: for
        // "Ответ:" it is 7, which lands on the first letter of "он".
        const QTextCharFormat after = format(AnswerPane(), label + QString::fromUtf8(f.after),
                                             static_cast<int>(label.size()) + 1);
        EXPECT_NE(after.fontWeight(), QFont::Bold);
        // The property reads as 0 where it was never set, so plain fields count as not smaller and
        // quiet ones must have a negative step.
        EXPECT_EQ(after.intProperty(QTextFormat::FontSizeAdjustment) < 0, f.quiet);
        if (f.quiet) {
            // Quieter must not mean hard to read: the paler colour keeps a contrast of at least
            // 4.5 against the pane's background.
            EXPECT_GE(ContrastRatio(after.foreground().color(), base), 4.5);
        }
    }
    // The line that goes on with the sources is as quiet as they are.
    EXPECT_LT(format(AnswerPane(), QStringLiteral("том второй."))
                  .intProperty(QTextFormat::FontSizeAdjustment),
              0);
}

TEST_F(ReadingAloud, TheEndOfThePackageIsSaidInBothWindows) {
    Start();
    Open(WriteToursPackage());
    Run(ids::kCmdPlayersScreen);
    // Three questions take two steps each, the question and its answer, so six steps end on the
    // last answer and the seventh goes past the end.
    for (int i = 0; i < 6; ++i) {
        Run(ids::kCmdStep);
    }
    ASSERT_TRUE(AnswerPane()->toPlainText().contains(QStringLiteral("седьмой")));
    Run(ids::kCmdStep);
    const QString end = QStringLiteral("Пакет закончился. Вопросов в пакете: 3.");
    // The closing note takes the place of the question in both windows, and the heading and the
    // answer must be cleared so that nothing of question 7 stays beside it.
    EXPECT_EQ(QuestionPane()->toPlainText(), end);
    EXPECT_EQ(AnswerPane()->toPlainText(), "");
    EXPECT_EQ(PlayersText("playersQuestion"), end);
    EXPECT_EQ(PlayersText("playersHeading"), "");
    EXPECT_EQ(PlayersText("playersAnswer"), "");
    EXPECT_FALSE(StepButton()->isEnabled());
    // The end counts as a place after the last question, so one step back shows question 7 and
    // does not skip to the one before it.
    Run(ids::kCmdPreviousQuestion);
    EXPECT_TRUE(PlayersText("playersQuestion").contains(QStringLiteral("Седьмой вопрос?")));
}

} // namespace
} // namespace halvestine::test
