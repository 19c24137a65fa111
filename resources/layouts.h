// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <span>

namespace halvestine {

enum class ControlKind {
    Static,   // a line of text
    GroupBox, // a frame around other controls
    Icon,     // the application icon
    PushButton,
    DefaultButton, // the push button that Enter presses
    CheckBox,      // a check box that toggles itself when clicked
    Edit,
    UpDown, // arrows bound to the control before it
    ProgressBar,
};

enum ControlStyle : unsigned {
    kStyleNone = 0,
    kStyleTabStop = 1u << 0,
    kStyleGroup = 1u << 1, // begins a control group
    kStyleBorder = 1u << 2,
    kStyleDigitsOnly = 1u << 3,  // an edit box refusing every typed character but a digit
    kStyleAutoHScroll = 1u << 4, // an edit box scrolling its text sideways
    kStyleNoPrefix = 1u << 5,    // "&" in a static text is shown, not taken as a mnemonic
    kStyleCenterVertically = 1u << 6,
    kStyleWordWrap = 1u << 7,     // a static text wrapping over several lines
    kStyleSmooth = 1u << 8,       // a progress bar with continuous fill
    kStyleAutoBuddy = 1u << 9,    // an up-down control bound to the control before it
    kStyleAlignRight = 1u << 10,  // an up-down control sitting at its buddy's right edge
    kStyleArrowKeys = 1u << 11,   // an up-down control reacting to the Up and Down keys
    kStyleSetBuddyInt = 1u << 12, // an up-down control writing its number into its buddy
};

// Positions and sizes are in dialog units of the font the layout is shown in (the desktop's):
// a horizontal unit is a quarter of the font's average character width, a vertical unit an
// eighth of its height.
struct ControlEntry {
    int id; // ids::kIdcStatic for a control without a number
    ControlKind kind;
    const char* text;
    int x;
    int y;
    int width;
    int height;
    unsigned style;
};

struct LayoutTable {
    int id;
    const char* caption; // empty for a borderless child panel
    int width;
    int height;
    std::span<const ControlEntry> controls; // stored order, which is also the Tab order
};

// nullptr when there is no layout with that number.
const LayoutTable* FindLayout(int id);

} // namespace halvestine
