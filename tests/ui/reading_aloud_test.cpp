// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
// What a reader meets in an evening of reading aloud: where the question stands, the keys
// after the players' screen opens, a count that belongs to its question, notes to the reader
// that can be read, pictures that are not there, and the end of the package.

#include "frame_fixture.h"

#include "resources/resource_ids.h"
#include "ui/players/fitted_column.h"
#include "ui/players/players_screen.h"

#include <QLabel>

namespace halvestine::test {
namespace {

class ReadingAloud : public FrameTest {
protected:
    std::filesystem::path WriteToursPackage() const {
        return WritePackage("tours.txt",
                            {"Пробный пакет", "", "Тур 1.", "", "Вопрос 1.", "Первый вопрос?",
                             "Ответ: первый.", "", "Вопрос 2.", "Второй вопрос?", "Ответ: второй.",
                             "", "Тур 2", "", "Вопрос 7.", "Седьмой вопрос?", "Ответ: седьмой."});
    }

    CPlayersScreen* Players() const {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* players = qobject_cast<CPlayersScreen*>(top)) {
                return players;
            }
        }
        return nullptr;
    }
    QString PlayersText(const char* column) const {
        QStringList texts;
        const auto* found = Players()->findChild<CFittedColumn*>(QLatin1String(column));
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
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Press(Qt::Key_F5);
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
    const Case cases[] = {
        {"answer", ids::kCmdAnswer, true},
        {"step to the next question", ids::kCmdStep, false},
        {"next", ids::kCmdNextQuestion, false},
        {"previous", ids::kCmdPreviousQuestion, false},
        {"step to the answer", ids::kCmdStep, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!Tick()->isActive()) {
            Run(ids::kCmdTimerStart);
        }
        ASSERT_TRUE(Tick()->isActive());
        Run(c.command);
        EXPECT_EQ(Tick()->isActive(), c.countGoesOn);
        EXPECT_EQ(TimerButton()->text(), c.countGoesOn ? "Стоп" : "Старт");
        EXPECT_TRUE(sounds.played.empty());
    }
    // Another package too.
    Open(WriteToursPackage());
    EXPECT_FALSE(Tick()->isActive());
}

} // namespace
} // namespace halvestine::test
