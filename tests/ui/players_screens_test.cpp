// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
// The players' screen where there are several screens: full screen on a screen of its own,
// the one it stood on last time if that is still there.

#include "frame_fixture.h"

#include "resources/resource_ids.h"
#include "settings/quiz_settings.h"
#include "ui/players/players_screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace halvestine::test {
namespace {

QScreen* Screen(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == name) {
            return screen;
        }
    }
    ADD_FAILURE() << "no screen " << name.toStdString();
    return nullptr;
}

TEST(PlayersScreenChoice, TakesTheRememberedScreenElseTheLeftmostBesidesTheMainWindows) {
    ASSERT_EQ(QGuiApplication::screens().size(), 3);
    const struct {
        const char* main;
        const char* remembered;
        const char* chosen;
    } cases[] = {
        {"Laptop", "", "Projector"},       {"Laptop", "Monitor", "Monitor"},
        {"Laptop", "Laptop", "Projector"}, // never over the reader's own window
        {"Laptop", "HDMI-2", "Projector"}, // a screen no longer there
        {"Projector", "", "Laptop"},       {"Monitor", "Monitor", "Laptop"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChoosePlayersScreen(QGuiApplication::screens(), Screen(c.main), c.remembered),
                  Screen(c.chosen))
            << c.main << " " << c.remembered;
    }
    const QList<QScreen*> one = {Screen("Laptop")};
    EXPECT_EQ(ChoosePlayersScreen(one, Screen("Laptop"), QStringLiteral("Monitor")), nullptr);
}

class PlayersScreens : public FrameTest {
protected:
    CPlayersScreen* Players() const {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* players = qobject_cast<CPlayersScreen*>(top)) {
                return players;
            }
        }
        return nullptr;
    }
    void Toggle() {
        ASSERT_TRUE(frame->RunCommand(ids::kCmdPlayersScreen));
        Idle();
    }
    void Restart() {
        frame->close();
        Idle();
        ASSERT_TRUE(frame->SaveSettingsAtExit());
        frame.reset();
        Start();
    }
};

TEST_F(PlayersScreens, OpensFullScreenOnAScreenOfItsOwnAndComesBackThere) {
    Start();
    ASSERT_EQ(frame->screen(), Screen("Laptop"));
    Toggle();
    ASSERT_NE(Players(), nullptr);
    EXPECT_TRUE(Players()->isFullScreen());
    EXPECT_EQ(Players()->screen(), Screen("Projector"));
    EXPECT_EQ(Players()->geometry(), Screen("Projector")->geometry());
    // The reader's window stays where it was, and the reader works on in it.
    EXPECT_EQ(frame->screen(), Screen("Laptop"));
    EXPECT_TRUE(frame->isActiveWindow());

    // Put on the monitor by hand: the next run finds it there.
    Players()->setScreen(Screen("Monitor"));
    Players()->setGeometry(Screen("Monitor")->geometry());
    Idle();
    ASSERT_EQ(Players()->screen(), Screen("Monitor"));
    Restart();
    ASSERT_NE(Players(), nullptr);
    EXPECT_TRUE(Players()->isVisible());
    EXPECT_TRUE(Players()->isFullScreen());
    EXPECT_EQ(Players()->screen(), Screen("Monitor"));

    // Closed and opened again in the same run: where it stood.
    Toggle();
    EXPECT_FALSE(Players()->isVisible());
    Toggle();
    EXPECT_EQ(Players()->screen(), Screen("Monitor"));
    EXPECT_TRUE(Players()->isFullScreen());
    // F11 puts it in a window on that screen and back.
    Players()->ToggleFullScreen();
    Idle();
    EXPECT_FALSE(Players()->isFullScreen());
    EXPECT_EQ(Players()->screen(), Screen("Monitor"));

    // Closed at the end of a run, then a run without it: the screen is still remembered.
    Toggle();
    Restart();
    EXPECT_FALSE(Players()->isVisible());
    Restart();
    EXPECT_FALSE(Players()->isVisible());
    Toggle();
    EXPECT_EQ(Players()->screen(), Screen("Monitor"));
    EXPECT_TRUE(Players()->isFullScreen());
}

} // namespace
} // namespace halvestine::test
