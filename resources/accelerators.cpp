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
    {VirtualKey::G, kModCtrl, kCmdGoToQuestion},
    {VirtualKey::F, kModCtrl, kCmdFind},
    {VirtualKey::F3, kModNone, kCmdFindNext},
    {VirtualKey::F3, kModShift, kCmdFindPrevious},
};

constexpr int kOncePerPress[] = {
    kCmdStep,       kCmdNextQuestion,  kCmdPreviousQuestion,
    kCmdAnswer,     kCmdTimerStart,    kCmdTimerStop,
    kCmdFullScreen, kCmdPlayersScreen, kCmdPlayersFullScreen,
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

} // namespace halvestine
