// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "timer/phase_schedule.h"

namespace halvestine::test {

// Seconds (ticks) `from` to `to`, both included, in one phase and part, the count going down
// by one each second from `leftAtFrom`; second 0 is the start.
struct Stretch {
    int from;
    int to;
    Phase phase;
    int leftAtFrom;
    int part;
};

} // namespace halvestine::test
