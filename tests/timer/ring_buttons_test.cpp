// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "timer/ring_buttons.h"

#include <gtest/gtest.h>

namespace halvestine {
namespace {

// Thirty-two hexadecimal digits in lower case. The tests put them behind "pad:" and set them
// against an upper-case spelling and one whose last digit differs.
constexpr const char* kGuid = "03000000de280000ff11000001000000";

TEST(RingButton, ParsesWhatItFormatsAndRefusesTheRest) {
    RingButton key;
    key.kind = RingButton::Kind::Key;
    key.scanCode = 38;
    key.virtualKey = 0x61;
    key.key = 0x41;
    RingButton pad;
    pad.kind = RingButton::Kind::Pad;
    pad.pad = kGuid;
    pad.button = 3;
    for (const RingButton& button : {key, pad, DefaultRingButton(RingTeam::A)}) {
        EXPECT_EQ(ParseRingButton(FormatRingButton(button)), button);
    }
    // The three numbers are written in decimal, in the order scan code, virtual key, key: 0x61
    // becomes 97 and 0x41 becomes 65.
    EXPECT_EQ(FormatRingButton(key), "key:38:97:65");
    // A button of no kind gives empty text, and the refused list below has empty text read back as
    // Kind::None.
    EXPECT_EQ(FormatRingButton(RingButton()), "");

    // Each text breaks a rule: a number missing or one too many, all three zero, a negative or a
    // non-number, a GUID too short or with a 'g' in it, or an unknown kind.
    const std::string refused[] = {
        "",
        "key",
        "key:1:2",
        "key:0:0:0",
        "key:-1:2:3",
        "key:1:2:3:4",
        "key:1:x:3",
        "pad:03000000de28:1",
        "pad:03000000de280000ff1100000100000g:1",
        std::string("pad:") + kGuid + ":-1",
        "mouse:1",
    };
    for (const std::string& text : refused) {
        EXPECT_EQ(ParseRingButton(text).kind, RingButton::Kind::None) << text;
    }
}

TEST(RingButton, KeysToldApartByScanCodeThenSymbolThenKey) {
    const RingButton left = DefaultRingButton(RingTeam::A);
    const RingButton right = DefaultRingButton(RingTeam::B);
    // Both Shifts come with the same key value, 0x01000020, so only the scan code or the symbol
    // tells them apart. With both of those zero, the press counts for either team.
    const struct {
        const char* name;
        std::uint32_t scan;
        std::uint32_t symbol;
        int key;
        bool left;
        bool right;
    } cases[] = {
        {"left Shift by its scan code", 50, 0xffe1, 0x01000020, true, false},
        {"right Shift by its scan code", 62, 0xffe2, 0x01000020, false, true},
        {"no scan code: the symbol", 0, 0xffe2, 0x01000020, false, true},
        {"nothing native: either Shift", 0, 0, 0x01000020, true, true},
        {"another key", 38, 0x61, 0x41, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsRingKey(left, c.scan, c.symbol, c.key), c.left);
        EXPECT_EQ(IsRingKey(right, c.scan, c.symbol, c.key), c.right);
    }
    // A button bound to a key matches no pad press, not even button 0.
    EXPECT_FALSE(IsRingPadButton(left, kGuid, 0));
}

TEST(RingButton, PadButtonsByGuidInAnyCaseAndNumber) {
    const RingButton pad = ParseRingButton(std::string("pad:") + kGuid + ":2");
    EXPECT_TRUE(IsRingPadButton(pad, kGuid, 2));
    EXPECT_TRUE(IsRingPadButton(pad, "03000000DE280000FF11000001000000", 2));
    EXPECT_FALSE(IsRingPadButton(pad, kGuid, 1));
    EXPECT_FALSE(IsRingPadButton(pad, "03000000de280000ff11000001000001", 2));
    // The reverse also holds: a pad binding does not answer to a key event, even one made of
    // zeros.
    EXPECT_FALSE(IsRingKey(pad, 0, 0, 0));
}

TEST(RingButton, FromTheSettingsOrTheDefaultShift) {
    QuizSettings settings;
    EXPECT_EQ(SettingsRingButton(settings, RingTeam::A), DefaultRingButton(RingTeam::A));
    EXPECT_EQ(SettingsRingButton(settings, RingTeam::B), DefaultRingButton(RingTeam::B));
    settings.RingButtonA = std::string("pad:") + kGuid + ":4";
    // Text that does not parse must give team B its default Shift, not a button of Kind::None that
    // nobody could press.
    settings.RingButtonB = "key:broken";
    EXPECT_EQ(SettingsRingButton(settings, RingTeam::A).button, 4);
    EXPECT_EQ(SettingsRingButton(settings, RingTeam::B), DefaultRingButton(RingTeam::B));
}

TEST(ButtonDebounce, HeldAndBouncingCountOnce) {
    // The gap since the release matters, not only the one since the last press: a down at 205'000
    // is refused although the first was at 0, because the up came at 200'000, 5 ms before. A gap
    // of 40 ms, from 100'000 to 140'000, makes a new press.
    const struct {
        const char* name;
        std::vector<std::pair<char, RingTime>> events; // 'd' down, 'u' up, at µs
        std::vector<bool> presses;                     // what each down gives
    } cases[] = {
        {"one press", {{'d', 0}}, {true}},
        {"held: repeats", {{'d', 0}, {'d', 500'000}, {'d', 530'000}}, {true, false, false}},
        {"bounce within 30 ms", {{'d', 0}, {'u', 10'000}, {'d', 25'000}}, {true, false}},
        {"a second press later", {{'d', 0}, {'u', 100'000}, {'d', 140'000}}, {true, true}},
        {"bounce on release",
         {{'d', 0}, {'u', 200'000}, {'d', 205'000}, {'u', 207'000}},
         {true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh object for each case, since it carries state from one event to the next.
        ButtonDebounce button;
        std::vector<bool> presses;
        for (const auto& [kind, at] : c.events) {
            if (kind == 'd') {
                presses.push_back(button.Down(at));
            } else {
                button.Up(at);
            }
        }
        EXPECT_EQ(presses, c.presses);
    }
}

TEST(EventClock, KeepsTheDistancesOfOneSourceAndRetiesAfterAJump) {
    EventClock clock;
    // Told 2 ms after it happened, then two events told together, 5 ms apart.
    EXPECT_EQ(clock.ToSteady(1000, 9'000'000), 9'000'000);
    // The source counts milliseconds and the result microseconds: 1100 is 100 ms after 1000, so
    // 9'000'000 + 100'000, and the 300 µs of delay in the telling drop out.
    EXPECT_EQ(clock.ToSteady(1100, 9'100'300), 9'100'000);
    EXPECT_EQ(clock.ToSteady(1105, 9'100'310), 9'105'000);
    // The source's clock started again (a new device): tied anew.
    EXPECT_EQ(clock.ToSteady(5, 9'200'000), 9'200'000);
    // Distances now run from the new tie: 10 - 5 = 5 ms after 9'200'000.
    EXPECT_EQ(clock.ToSteady(10, 9'205'000), 9'205'000);
}

} // namespace
} // namespace halvestine
