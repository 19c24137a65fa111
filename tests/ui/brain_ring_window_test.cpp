// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "resources/sounds.h"
#include "tests/ui/frame_fixture.h"
#include "training/training_session.h"
#include "ui/brain_ring/ring_board.h"
#include "ui/brain_ring/ring_controller.h"
#include "ui/brain_ring/ring_record.h"
#include "ui/players/players_screen.h"
#include "ui/training/training_desk.h"

namespace halvestine::test {
namespace {

// X11's scan codes of the two Shift keys.
constexpr quint32 kLeftShift = 50;
constexpr quint32 kRightShift = 62;

class BrainRingWindowTest : public FrameTest {
protected:
    void StartMatch(const QuizSettings& settings) {
        WriteSettings(settings);
        Start();
        std::vector<std::string> lines;
        for (int q = 1; q <= 9; ++q) {
            lines.push_back("Вопрос " + std::to_string(q));
            lines.push_back("Что задумал автор вопроса номер " + std::to_string(q) + "?");
            lines.push_back("Ответ");
            lines.push_back("Ответ " + std::to_string(q));
        }
        Open(WritePackage("ring.txt", lines));
        // The package's training is found before the match begins, as it is for the user.
        frame->Training().FinishHashing();
        ring = frame->BrainRing();
        ASSERT_NE(ring, nullptr);
        ring->SetClock([this] { return now; });
        ASSERT_TRUE(Action(ids::kCmdBrainRing)->isEnabled());
        ASSERT_TRUE(frame->RunCommand(ids::kCmdBrainRing));
        Idle();
    }

    // A Shift key pressed and let go, at `ms` on the keyboard's own clock.
    void Key(quint32 scanCode, quint64 ms) {
        QWidget* to =
            QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : frame.get();
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, Qt::Key_Shift, Qt::NoModifier, scanCode, 0, 0);
            event.setTimestamp(type == QEvent::KeyPress ? ms : ms + 80);
            QApplication::sendEvent(to, &event);
        }
    }

    // Both teams' keys told in one pass of the loop: `first` told first, but `later`
    // pressed earlier by `earlierByMs`.
    void KeysInOnePass(quint32 first, quint32 second, quint64 ms, int secondEarlierByMs) {
        QWidget* to = QApplication::focusWidget();
        QKeyEvent a(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier, first, 0, 0);
        a.setTimestamp(ms);
        QKeyEvent b(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier, second, 0, 0);
        b.setTimestamp(ms - static_cast<quint64>(secondEarlierByMs));
        QApplication::sendEvent(to, &a);
        QApplication::sendEvent(to, &b);
        for (const quint32 scan : {first, second}) {
            QKeyEvent up(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier, scan, 0, 0);
            up.setTimestamp(ms + 100);
            QApplication::sendEvent(to, &up);
        }
    }

    void Run(int command) {
        ASSERT_TRUE(Action(command)->isEnabled()) << command;
        ASSERT_TRUE(frame->RunCommand(command));
        Idle(5);
    }

    void Later(int ms) {
        now += static_cast<RingTime>(ms) * 1000;
        keyboardMs += static_cast<quint64>(ms);
    }

    // A question played from its reading to the verdict: `team` presses after `pressAfter`
    // ms of the clock.
    void PlayTaken(quint32 scanCode, int pressAfterMs = 3000) {
        Run(ids::kCmdNextQuestion);
        Later(10000);
        Run(ids::kCmdRingStart);
        Later(pressAfterMs);
        Key(scanCode, keyboardMs);
        Idle(5);
        Run(ids::kCmdRingRight);
    }

    std::filesystem::path LastSound() const {
        return sounds.played.empty() ? std::filesystem::path() : sounds.played.back();
    }

    const RingView& Board() const { return ring->ReaderBoard()->View(); }

    CRingController* ring = nullptr;
    RingTime now = 5'000'000'000;
    quint64 keyboardMs = 777'000;
};

TEST_F(BrainRingWindowTest, AMatchOfTwoTeamsPlayedToFive) {
    QuizSettings settings;
    settings.RingJackpot = 1;
    settings.RingTeamA = "Сова";
    settings.RingTeamB = "Ёж";
    StartMatch(settings);
    ASSERT_TRUE(frame->RunCommand(ids::kCmdPlayersScreen));
    Idle();
    CPlayersScreen* players = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* screen = qobject_cast<CPlayersScreen*>(window)) {
            players = screen;
        }
    }
    ASSERT_NE(players, nullptr);
    auto* playersBoard = players->findChild<CRingBoard*>("playersRing");
    ASSERT_NE(playersBoard, nullptr);
    EXPECT_TRUE(playersBoard->isVisible());
    EXPECT_EQ(playersBoard->geometry(), players->rect());

    EXPECT_TRUE(Find<QToolBar>("ringBand")->isVisible());
    EXPECT_TRUE(Action(ids::kCmdBrainRing)->isChecked());
    EXPECT_EQ(Board().names[0], QStringLiteral("Сова"));
    EXPECT_EQ(Board().names[1], QStringLiteral("Ёж"));

    // Question 1: Сова presses while it is read (a false start), Ёж takes it.
    Run(ids::kCmdNextQuestion);
    EXPECT_EQ(Board().message, QStringLiteral("Читается вопрос"));
    EXPECT_EQ(Board().live, (std::array<bool, 2>{true, true}));
    Later(2000);
    Key(kLeftShift, keyboardMs);
    Idle(5);
    EXPECT_EQ(LastSound(), std::filesystem::path(std::string(kRingFalseStartSignal)));
    EXPECT_EQ(Board().message, QStringLiteral("Фальстарт: Сова"));
    EXPECT_EQ(Board().falseStart, (std::array<bool, 2>{true, false}));
    EXPECT_EQ(playersBoard->View().message, QStringLiteral("Фальстарт: Сова"));
    EXPECT_FALSE(Action(ids::kCmdRingRight)->isEnabled());
    Later(3000);
    Run(ids::kCmdRingStart);
    EXPECT_EQ(LastSound(), std::filesystem::path(std::string(kRingStartSignal)));
    EXPECT_EQ(Board().clock, QStringLiteral("60"));
    EXPECT_EQ(Board().live, (std::array<bool, 2>{false, true}));
    Later(4000);
    Key(kLeftShift, keyboardMs); // shut out: nothing
    EXPECT_EQ(LastSound(), std::filesystem::path(std::string(kRingStartSignal)));
    Later(500);
    Key(kRightShift, keyboardMs);
    Idle(5);
    EXPECT_EQ(LastSound(), std::filesystem::path(std::string(kRingPressSignal)));
    EXPECT_EQ(Board().pressing, RingTeam::B);
    EXPECT_EQ(playersBoard->View().pressing, RingTeam::B);
    EXPECT_EQ(Board().clock, QStringLiteral("56"));
    EXPECT_EQ(Board().message, QStringLiteral("Отвечает: Ёж"));
    Run(ids::kCmdRingRight);
    EXPECT_EQ(Board().scores, (std::array<int, 2>{0, 1}));
    EXPECT_EQ(Board().message, QStringLiteral("Вопрос взяла команда «Ёж»"));

    // Question 2: both press within one pass; Ёж pressed 40 ms earlier, though told later,
    // and answers wrong; Сова gets 20 s and lets them run out: into the pot.
    Run(ids::kCmdNextQuestion);
    Later(8000);
    Run(ids::kCmdRingStart);
    Later(1500);
    KeysInOnePass(kLeftShift, kRightShift, keyboardMs, 40);
    Idle(5);
    EXPECT_EQ(Board().pressing, RingTeam::B);
    EXPECT_EQ(Board().detail, QStringLiteral("раньше на 0,04 с"));
    Run(ids::kCmdRingWrong);
    EXPECT_EQ(Board().live, (std::array<bool, 2>{true, false}));
    EXPECT_EQ(Board().clock, QStringLiteral("20"));
    EXPECT_EQ(Board().message, QStringLiteral("Отвечает другая команда"));
    Later(15500);
    ring->Tick();
    EXPECT_EQ(LastSound(), std::filesystem::path(std::string(kRingBeepSignal)));
    EXPECT_EQ(Board().clock, QStringLiteral("5"));
    Later(4500);
    ring->Tick();
    EXPECT_EQ(LastSound(), std::filesystem::path(BuiltInSignal(3)));
    EXPECT_EQ(Board().message, QStringLiteral("Время вышло"));
    EXPECT_EQ(Board().detail, QStringLiteral("На кону очков: 2"));
    EXPECT_EQ(Board().scores, (std::array<int, 2>{0, 1}));

    // Question 3 takes the pot; questions 4 to 7 bring Сова to five.
    PlayTaken(kLeftShift);
    EXPECT_EQ(Board().scores, (std::array<int, 2>{2, 1}));
    PlayTaken(kLeftShift);
    PlayTaken(kRightShift);
    PlayTaken(kLeftShift);
    EXPECT_EQ(Board().scores, (std::array<int, 2>{4, 2}));
    EXPECT_FALSE(Board().winner);
    PlayTaken(kLeftShift);
    EXPECT_EQ(Board().scores, (std::array<int, 2>{5, 2}));
    EXPECT_EQ(Board().winner, RingTeam::A);
    EXPECT_EQ(playersBoard->View().winner, RingTeam::A);
    EXPECT_EQ(playersBoard->View().message, QStringLiteral("Победила команда «Сова»"));
    EXPECT_EQ(LastSound(), std::filesystem::path(BuiltInSignal(2)));
    // Over: the next question starts nothing.
    Run(ids::kCmdNextQuestion);
    EXPECT_FALSE(Action(ids::kCmdRingStart)->isEnabled());

    // The training's record: Сова took questions 2 and 3 with the pot, and 4, 6 and 7; the
    // package's training is the match's.
    ASSERT_NE(frame->Training().Session(), nullptr);
    EXPECT_EQ(ring->Record()->Session(), frame->Training().Session());
    const TrainingRecord& record = frame->Training().Session()->Record();
    EXPECT_TRUE(record.finished);
    ASSERT_EQ(record.teams.size(), 2U);
    EXPECT_EQ(record.teams[0].name, "Сова");
    EXPECT_EQ(record.teams[1].name, "Ёж");
    const auto T = Mark::Taken;
    const auto N = Mark::NotTaken;
    const auto O = Mark::None;
    EXPECT_EQ(record.marks[0], (std::vector<Mark>{N, T, T, T, N, T, T, O, O}));
    EXPECT_EQ(record.marks[1], (std::vector<Mark>{T, N, N, N, T, N, N, O, O}));
    EXPECT_EQ(ring->Record()->Scores(), (std::array<int, 2>{5, 2}));

    // The match ends: the band goes, the players' screen shows its question again.
    Run(ids::kCmdBrainRing);
    EXPECT_FALSE(Find<QToolBar>("ringBand")->isVisible());
    EXPECT_FALSE(playersBoard->isVisible());
    // Another package ends a match: its marks belong to the package they were given on.
    Run(ids::kCmdBrainRing);
    EXPECT_TRUE(ring->IsOn());
    Open(WritePackage("other.txt", {"Вопрос 1", "Другой?", "Ответ", "Другой"}));
    EXPECT_FALSE(ring->IsOn());
    EXPECT_FALSE(Find<QToolBar>("ringBand")->isVisible());
}

// While no match is on, the Shift keys are the panes' own, and a false start off lets an
// early press pass.
TEST_F(BrainRingWindowTest, FalseStartsOffAndKeysFreeOutsideAMatch) {
    QuizSettings settings;
    settings.RingFalseStarts = 0;
    settings.RingTarget = 1;
    StartMatch(settings);
    Run(ids::kCmdNextQuestion);
    Key(kLeftShift, keyboardMs);
    Idle(5);
    EXPECT_TRUE(sounds.played.empty());
    EXPECT_EQ(Board().live, (std::array<bool, 2>{false, false}));
    EXPECT_EQ(Board().names[0], QStringLiteral("Команда 1"));
    // The reader's keys: F7 «Время», F8 «Верно».
    Later(100);
    Press(Qt::Key_F7);
    EXPECT_EQ(ring->Match()->State().stage, RingStage::Running);
    Later(100);
    Key(kLeftShift, keyboardMs);
    Idle(5);
    EXPECT_EQ(Board().pressing, RingTeam::A);
    Press(Qt::Key_F8);
    EXPECT_EQ(Board().winner, RingTeam::A);
    Run(ids::kCmdBrainRing);

    const std::size_t heard = sounds.played.size();
    int seen = 0;
    struct Counter : QObject {
        int* seen;
        explicit Counter(int* s) : seen(s) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::KeyPress) {
                ++*seen;
            }
            return false;
        }
    } counter(&seen);
    QuestionPane()->installEventFilter(&counter);
    QuestionPane()->setFocus();
    Key(kLeftShift, keyboardMs + 1000);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(sounds.played.size(), heard);
}

} // namespace
} // namespace halvestine::test

namespace halvestine::test {
namespace {

// A match played into a kept training goes on from the score and the pot of its marks.
TEST(BrainRingTraining, GoesOnFromTheTrainingsMarks) {
    QuizSettings settings;
    settings.RingJackpot = 1;
    RecordingSoundPlayer sounds;
    QWidget window;
    CRingController ring(settings, sounds, &window);
    RingTime now = 1'000'000;
    ring.SetClock([&] { return now; });

    TrainingRecord record = TrainingSession::NewRecord("", "", "Пакет", 8, 0);
    TrainingSession session(record, {});
    session.RenameTeam(0, "Сова");
    const auto T = Mark::Taken;
    const auto N = Mark::NotTaken;
    const auto O = Mark::None;
    const Mark marks[2][4] = {{T, T, N, N}, {N, N, T, N}};
    for (int team = 0; team < 2; ++team) {
        if (team == 1) {
            session.AddTeam("Ёж");
        }
        for (int q = 0; q < 4; ++q) {
            session.SetMark(team, q, marks[team][q]);
        }
    }
    ring.Begin(session);
    const RingView& board = ring.ReaderBoard()->View();
    EXPECT_EQ(board.names[1], QStringLiteral("Ёж"));
    EXPECT_EQ(board.scores, (std::array<int, 2>{2, 1}));
    EXPECT_EQ(board.detail, QStringLiteral("На кону очков: 2"));

    ring.Announce(4);
    ring.Start();
    now += 2'000'000;
    ring.Input().SetListening(true);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier, 50, 0, 0);
    QApplication::sendEvent(&window, &press);
    ring.Verdict(true);
    EXPECT_EQ(board.scores, (std::array<int, 2>{4, 1}));
    EXPECT_EQ(session.Record().marks[0], (std::vector<Mark>{T, T, N, T, T, O, O, O}));
    EXPECT_EQ(session.Record().marks[1], (std::vector<Mark>{N, N, T, N, N, O, O, O}));

    // A new training's lone default team becomes the match's two teams; a team of its own
    // keeps its name and gets a second one to play against.
    TrainingSession fresh(TrainingSession::NewRecord("", "", "Пакет", 3, 0), {});
    ring.Begin(fresh);
    ASSERT_EQ(fresh.TeamCount(), 2);
    EXPECT_EQ(fresh.TeamName(0), "Команда 1");
    EXPECT_EQ(fresh.TeamName(1), "Команда 2");
    EXPECT_EQ(ring.ReaderBoard()->View().scores, (std::array<int, 2>{0, 0}));
    TrainingSession named(TrainingSession::NewRecord("", "", "Пакет", 3, 0), {});
    named.RenameTeam(0, "Сова");
    ring.Begin(named);
    ASSERT_EQ(named.TeamCount(), 2);
    EXPECT_EQ(named.TeamName(0), "Сова");
    EXPECT_EQ(ring.ReaderBoard()->View().names[1], QStringLiteral("Команда 2"));
}

} // namespace
} // namespace halvestine::test

namespace halvestine::test {
namespace {

// Buttons chosen in «Параметры» during a match work at once.
TEST(BrainRingButtons, ChosenDuringAMatchWorkAtOnce) {
    QuizSettings settings;
    RecordingSoundPlayer sounds;
    QWidget window;
    CRingController ring(settings, sounds, &window);
    ring.Begin(3);
    ring.Announce(0);
    ring.Start();
    settings.RingButtonA = "key:46:0:76"; // L
    ring.ApplySettings();
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier, 50, 0, 0);
    QApplication::sendEvent(&window, &shift);
    EXPECT_EQ(ring.Match()->State().stage, RingStage::Running);
    QKeyEvent l(QEvent::KeyPress, Qt::Key_L, Qt::NoModifier, 46, 0, 0);
    QApplication::sendEvent(&window, &l);
    EXPECT_EQ(ring.Match()->State().answering, RingTeam::A);
}

} // namespace
} // namespace halvestine::test
