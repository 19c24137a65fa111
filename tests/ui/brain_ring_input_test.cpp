// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/brain_ring/ring_input.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace halvestine {
namespace {

// Feeds key events and a virtual SDL pad into CRingInput and checks the presses and captured
// buttons it signals. The keyboard tests send events with chosen scan codes and timestamps to a
// window that counts the keys let through to it. The pad tests set a button's state and then call
// PollPads, which is when the change is noticed. Signals are gathered in vectors that the tests
// read straight after each step. Key events carry milliseconds, while RingTime counts
// microseconds.
constexpr quint32 kLeftShift = 50;
constexpr quint32 kRightShift = 62;
constexpr quint32 kKeyL = 46;

// The defaulted comparison takes in both team and time, so expected key presses must match to the
// microsecond.
struct Press {
    RingTeam team;
    RingTime at;
    bool operator==(const Press&) const = default;
};

// Lets GoogleTest print a failed comparison as, for example, A@1000000000.
std::ostream& operator<<(std::ostream& out, const Press& press) {
    return out << (press.team == RingTeam::A ? "A@" : "B@") << press.at;
}

// Counts the key presses that reach a window.
class KeyWindow : public QWidget {
public:
    int keys = 0;

protected:
    // Does not call the base class; a repeated key press that got through would be counted as
    // well.
    void keyPressEvent(QKeyEvent* /*event*/) override { ++keys; }
};

class RingInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        connect();
        window.show();
    }

    void connect() {
        // The sender is also the context object, so the lambda runs inside the emitting call and
        // no event loop is needed before presses is read.
        QObject::connect(&input, &CRingInput::Pressed, &input, [this](RingTeam team, RingTime at) {
            presses.push_back({team, at});
        });
        QObject::connect(&input, &CRingInput::Captured, &input,
                         [this](const RingButton& button) { captured.push_back(button); });
    }

    // A key event as the window system gives it: its scan code and its time in ms.
    void Send(QEvent::Type type, quint32 scan, quint64 ms, bool repeat = false,
              int key = Qt::Key_Shift) {
        // Both Shift keys have the same Qt key, so only the native scan code tells left from
        // right.
        QKeyEvent event(type, key, Qt::NoModifier, scan, 0, 0, QString(), repeat);
        event.setTimestamp(ms);
        QApplication::sendEvent(&window, &event);
    }

    // Stands still unless a test changes it, which makes press times exact. The input's clock
    // reads this member at each call.
    RingTime now = 1'000'000'000;
    CRingInput input{nullptr, [this] { return now; }};
    KeyWindow window;
    std::vector<Press> presses;
    std::vector<RingButton> captured;
};

// The key's own time makes the press's time; held keys and bounces count once; other keys
// reach the window as ever.
TEST_F(RingInputTest, KeysCountOnceAtTheirOwnTimes) {
    struct Event {
        char kind; // 'd' down, 'r' repeated down, 'u' up
        quint32 scan;
        quint64 ms;
    };
    // Event times are in milliseconds and expected offsets in microseconds: B at 4995 against a
    // first event at 5000 gives -5000. Presses are listed in the order they are told, so B comes
    // second there although its time is earlier. In the bounce row the second press comes 20 ms
    // after the first and is dropped; 300 ms after, it counts.
    const struct {
        const char* name;
        std::vector<Event> events;
        std::vector<std::pair<RingTeam, RingTime>> presses; // the time after the first event
        int reachWindow;
    } cases[] = {
        {"one press each, told in one pass, B earlier",
         {{'d', kLeftShift, 5000}, {'d', kRightShift, 4995}},
         {{RingTeam::A, 0}, {RingTeam::B, -5000}},
         0},
        {"held: the repeats count nothing",
         {{'d', kLeftShift, 5000},
          {'r', kLeftShift, 5500},
          {'r', kLeftShift, 5530},
          {'u', kLeftShift, 5600}},
         {{RingTeam::A, 0}},
         0},
        {"a bounce within 30 ms",
         {{'d', kRightShift, 5000}, {'u', kRightShift, 5008}, {'d', kRightShift, 5020}},
         {{RingTeam::B, 0}},
         0},
        {"pressed again later",
         {{'d', kRightShift, 5000}, {'u', kRightShift, 5100}, {'d', kRightShift, 5300}},
         {{RingTeam::B, 0}, {RingTeam::B, 300'000}},
         0},
        {"another key is the window's", {{'d', kKeyL, 5000}}, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        presses.clear();
        window.keys = 0;
        // Buttons of their own for each case: the keyboard's clock is tied at its first event.
        CRingInput fresh(nullptr, [this] { return now; });
        QObject::connect(&fresh, &CRingInput::Pressed, &fresh, [this](RingTeam team, RingTime at) {
            presses.push_back({team, at});
        });
        // The fixture's own input is not listening, so only this one takes the keys.
        fresh.SetListening(true);
        for (const Event& event : c.events) {
            const int key = event.scan == kKeyL ? Qt::Key_L : Qt::Key_Shift;
            Send(event.kind == 'u' ? QEvent::KeyRelease : QEvent::KeyPress, event.scan, event.ms,
                 event.kind == 'r', key);
        }
        std::vector<Press> expected;
        for (const auto& [team, at] : c.presses) {
            // The first event is tied to the clock's present value, so 5000 ms becomes
            // 1,000,000,000 and 4995 ms becomes 999,995,000.
            expected.push_back({team, now + at});
        }
        EXPECT_EQ(presses, expected);
        EXPECT_EQ(window.keys, c.reachWindow);
    }
    // Not listening: the Shift keys are the window's.
    window.keys = 0;
    Send(QEvent::KeyPress, kLeftShift, 9000);
    EXPECT_EQ(window.keys, 1);
    // The list is not cleared after the loop; it is empty because the last case expects no
    // presses. A case added at the end has to keep that true or clear the list.
    EXPECT_TRUE(presses.empty());
}

TEST_F(RingInputTest, TheNextKeyIsCapturedWithItsPlaceOnTheKeyboard) {
    // Capturing works without listening, and ends by itself after one button.
    input.Capture();
    Send(QEvent::KeyPress, kKeyL, 100, false, Qt::Key_L);
    ASSERT_EQ(captured.size(), 1U);
    EXPECT_EQ(captured[0].kind, RingButton::Kind::Key);
    EXPECT_EQ(captured[0].scanCode, kKeyL);
    EXPECT_EQ(captured[0].key, Qt::Key_L);
    EXPECT_EQ(window.keys, 0);
    EXPECT_FALSE(input.IsCapturing());
    EXPECT_EQ(input.ButtonName(captured[0]), QStringLiteral("клавиша L"));
    EXPECT_EQ(input.ButtonName(DefaultRingButton(RingTeam::B)), QStringLiteral("правый Shift"));

    int cancelled = 0;
    QObject::connect(&input, &CRingInput::CaptureCancelled, &input, [&] { ++cancelled; });
    input.Capture();
    // Esc cancels the capture instead of being captured, so the list keeps its single entry.
    Send(QEvent::KeyPress, 9, 200, false, Qt::Key_Escape);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(captured.size(), 1U);
    Send(QEvent::KeyPress, kKeyL, 300, false, Qt::Key_L);
    EXPECT_EQ(window.keys, 1); // captured nothing, listening to nothing
}

// SDL's virtual joystick, plugged in while the buttons are listened to.
class RingPadTest : public ::testing::Test {
protected:
    // Closes the pad before detaching it. Each step has its own check because PlugIn can fail
    // after attaching the device but before opening it.
    void TearDown() override {
        if (joystick != nullptr) {
            SDL_JoystickClose(joystick);
        }
        if (device >= 0) {
            SDL_JoystickDetachVirtual(device);
        }
    }

    // Plugs in a pad of four buttons; false when SDL cannot.
    bool PlugIn() {
        // No axes, four buttons numbered 0 to 3, no hats. SDL's joystick part must already be
        // running, so the tests first let CRingInput start it by listening or capturing.
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 0, 4, 0);
        if (device < 0) {
            return false;
        }
        joystick = SDL_JoystickOpen(device);
        if (joystick == nullptr) {
            return false;
        }
        // Room for the 32 hex digits of a GUID and the closing zero.
        char text[33] = {};
        SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(joystick), text, sizeof text);
        guid = text;
        for (char& c : guid) {
            // Lower case is the form in which CRingInput reports a pad, and PadButton is compared
            // with that. The inner cast is needed because tolower is undefined for negative char
            // values.
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return true;
    }

    void SetButton(int button, bool down) {
        // Only sets the virtual state; CRingInput learns of it at the next PollPads.
        SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
    }

    RingButton PadButton(int button) const {
        RingButton pad;
        pad.kind = RingButton::Kind::Pad;
        pad.pad = guid;
        pad.button = button;
        return pad;
    }

    int device = -1;
    SDL_Joystick* joystick = nullptr;
    std::string guid;
};

TEST_F(RingPadTest, PressesFiveMillisecondsApartComeInTheirOrder) {
    // No clock is passed in, so the times are real and the test has to sleep between presses.
    CRingInput input;
    std::vector<Press> presses;
    QObject::connect(&input, &CRingInput::Pressed, &input, [&](RingTeam team, RingTime at) {
        presses.push_back({team, at});
    });
    input.SetListening(true);
    ASSERT_TRUE(input.PadsReady()) << input.PadProblem().toStdString();
    ASSERT_TRUE(PlugIn()) << SDL_GetError();
    // Must follow PlugIn, which fills in the GUID that PadButton uses.
    input.SetButtons(PadButton(0), PadButton(1));
    input.PollPads(); // the pad arrives

    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        presses.clear();
        SetButton(0, true);
        input.PollPads();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        SetButton(1, true);
        input.PollPads();
        // Held down: nothing more.
        SetButton(0, true);
        input.PollPads();
        ASSERT_EQ(presses.size(), 2U);
        EXPECT_EQ(presses[0].team, RingTeam::A);
        EXPECT_EQ(presses[1].team, RingTeam::B);
        // In microseconds: the sleep lasts at least 5 ms, and 1 ms is left as a margin.
        EXPECT_GE(presses[1].at - presses[0].at, 4000);
        SetButton(0, false);
        SetButton(1, false);
        // The release has to be polled too, or the next round's press would not be a change of
        // state.
        input.PollPads();
        std::this_thread::sleep_for(std::chrono::milliseconds(40)); // past a bounce
    }
}

TEST_F(RingPadTest, APadButtonIsCapturedByItsKind) {
    CRingInput input;
    std::vector<RingButton> captured;
    QObject::connect(&input, &CRingInput::Captured, &input,
                     [&](const RingButton& button) { captured.push_back(button); });
    input.Capture();
    ASSERT_TRUE(input.PadsReady()) << input.PadProblem().toStdString();
    ASSERT_TRUE(PlugIn()) << SDL_GetError();
    // This poll takes in the new pad with its buttons up; the next one sees button 2 go down.
    input.PollPads();
    SetButton(2, true);
    input.PollPads();
    ASSERT_EQ(captured.size(), 1U);
    EXPECT_EQ(captured[0], PadButton(2));
    EXPECT_FALSE(input.IsCapturing());
    // Buttons count from 0 in the data and from 1 in the name, so button 2 is shown as 3. Only the
    // ending is compared because the text before it depends on the pad.
    EXPECT_TRUE(input.ButtonName(captured[0]).endsWith(QStringLiteral(", кнопка 3")));
}

} // namespace
} // namespace halvestine
