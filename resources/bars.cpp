// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "resources/bars.h"

#include "resources/resource_ids.h"

namespace halvestine {
namespace {

using namespace ids;

constexpr ToolbarButtonEntry kToolbar[] = {
    {kCmdFileOpen, 0},  {0, -1}, {kCmdPreviousQuestion, 1}, {kCmdNextQuestion, 2},
    {kCmdAnswer, 3},    {0, -1}, {kCmdEditCut, 4},          {kCmdEditCopy, 5},
    {kCmdEditPaste, 6}, {0, -1}, {kCmdOptions, 7},          {0, -1},
    {kCmdAppAbout, 8},
};

constexpr IndicatorEntry kIndicators[] = {
    {LockKey::Caps, kIdsIndicatorCaps},
    {LockKey::Num, kIdsIndicatorNum},
    {LockKey::Scroll, kIdsIndicatorScroll},
};

} // namespace

std::span<const ToolbarButtonEntry> MainToolbar() {
    return kToolbar;
}
std::span<const IndicatorEntry> StatusIndicators() {
    return kIndicators;
}

} // namespace halvestine
