// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "resources/accelerators.h"

#include "resources/resource_ids.h"

#include <algorithm>
#include <iterator>

namespace halvestine {
namespace {

using namespace ids;

constexpr AcceleratorEntry kMain[] = {
    {VirtualKey::O, kModCtrl, kCmdFileOpen},
    {VirtualKey::Right, kModCtrl, kCmdNextQuestion},
    {VirtualKey::Left, kModCtrl, kCmdPreviousQuestion},
    {VirtualKey::Down, kModCtrl, kCmdAnswer},
    {VirtualKey::Return, kModCtrl, kCmdStep},
    {VirtualKey::Space, kModCtrl, kCmdTimerStart},
    {VirtualKey::Escape, kModNone, kCmdTimerStop},
    {VirtualKey::Pause, kModNone, kCmdTimerPause},
    {VirtualKey::P, kModCtrl, kCmdOptions},
    {VirtualKey::D, kModCtrl, kCmdDocumentation},
    {VirtualKey::C, kModCtrl, kCmdEditCopy},
    {VirtualKey::Insert, kModCtrl, kCmdEditCopy},
    {VirtualKey::X, kModCtrl, kCmdEditCut},
    {VirtualKey::Delete, kModShift, kCmdEditCut},
    {VirtualKey::V, kModCtrl, kCmdEditPaste},
    {VirtualKey::Insert, kModShift, kCmdEditPaste},
    {VirtualKey::Z, kModCtrl, kCmdEditUndo},
    {VirtualKey::Backspace, kModAlt, kCmdEditUndo},
    {VirtualKey::F6, kModNone, kCmdNextPane},
    {VirtualKey::F6, kModShift, kCmdPreviousPane},
    {VirtualKey::Plus, kModCtrl, kCmdZoomIn},
    {VirtualKey::Equal, kModCtrl, kCmdZoomIn},
    {VirtualKey::Minus, kModCtrl, kCmdZoomOut},
    {VirtualKey::Digit0, kModCtrl, kCmdZoomReset},
    {VirtualKey::F11, kModNone, kCmdFullScreen},
    {VirtualKey::F5, kModNone, kCmdPlayersScreen},
    {VirtualKey::Digit1, kModAlt, kCmdMarkTeam1},
    {VirtualKey::Digit2, kModAlt, kCmdMarkTeam1 + 1},
    {VirtualKey::Digit3, kModAlt, kCmdMarkTeam1 + 2},
    {VirtualKey::Digit4, kModAlt, kCmdMarkTeam1 + 3},
    {VirtualKey::Digit5, kModAlt, kCmdMarkTeam1 + 4},
    {VirtualKey::Digit6, kModAlt, kCmdMarkTeam1 + 5},
    {VirtualKey::Digit7, kModAlt, kCmdMarkTeam1 + 6},
    {VirtualKey::Digit8, kModAlt, kCmdMarkTeam1 + 7},
    {VirtualKey::Digit9, kModAlt, kCmdMarkTeam9},
    // Without Ctrl: a text field that has the focus takes them as the characters they type.
    {VirtualKey::Plus, kModNone, kCmdMarkTaken},
    {VirtualKey::Minus, kModNone, kCmdMarkNotTaken},
    {VirtualKey::Return, kModAlt, kCmdConfirmProposals},
    {VirtualKey::R, kModCtrl, kCmdTrainingResults},
    {VirtualKey::F4, kModNone, kCmdScoreboard},
};

constexpr int kOncePerPress[] = {
    kCmdStep,
    kCmdNextQuestion,
    kCmdPreviousQuestion,
    kCmdAnswer,
    kCmdTimerStart,
    kCmdTimerStop,
    kCmdTimerPause,
    kCmdFullScreen,
    kCmdPlayersScreen,
    kCmdPlayersFullScreen,
    kCmdRemoteForward,
    kCmdRemoteBack,
    kCmdBlankPlayers,
    // A held mark key would cycle through the marks faster than anybody can see.
    kCmdMarkTeam1,
    kCmdMarkTeam1 + 1,
    kCmdMarkTeam1 + 2,
    kCmdMarkTeam1 + 3,
    kCmdMarkTeam1 + 4,
    kCmdMarkTeam1 + 5,
    kCmdMarkTeam1 + 6,
    kCmdMarkTeam1 + 7,
    kCmdMarkTeam9,
    kCmdMarkTaken,
    kCmdMarkNotTaken,
    kCmdConfirmProposals,
    kCmdTrainingResults,
    kCmdScoreboard,
};

constexpr AcceleratorEntry kRemote[] = {
    {VirtualKey::PageDown, kModNone, kCmdRemoteForward},
    {VirtualKey::Right, kModNone, kCmdRemoteForward},
    {VirtualKey::PageUp, kModNone, kCmdRemoteBack},
    {VirtualKey::Left, kModNone, kCmdRemoteBack},
    {VirtualKey::B, kModNone, kCmdBlankPlayers},
    {VirtualKey::Period, kModNone, kCmdBlankPlayers},
};

constexpr AcceleratorEntry kPlayersScreen[] = {
    {VirtualKey::F11, kModNone, kCmdPlayersFullScreen},
};

} // namespace

std::span<const AcceleratorEntry> MainAccelerators() {
    return kMain;
}

bool RepeatsWhileHeld(int command) {
    return std::find(std::begin(kOncePerPress), std::end(kOncePerPress), command) ==
           std::end(kOncePerPress);
}

std::span<const AcceleratorEntry> PlayersScreenAccelerators() {
    return kPlayersScreen;
}

std::span<const AcceleratorEntry> RemoteAccelerators() {
    return kRemote;
}

} // namespace halvestine
