// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <span>

namespace halvestine {

// The steps of «Крупнее» and «Мельче»: the panes' text size as a share of its normal size, in
// per cent, smallest first. The steps are wide, so that three of them make a question readable
// across a room.
std::span<const int> ZoomPercents();

// The panes' size in whole points one step up (direction > 0) or down (direction < 0) from
// `current`, on the steps of the normal size `normal`: the nearest step beyond the current
// size, so that a size chosen in the font dialog goes on from there. At either end of the
// steps the size stays.
int ZoomedPointSize(int current, int normal, int direction);

} // namespace halvestine
