// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <cstdio>
#include <cstdlib>

namespace halvestine::fuzz {

// Stops the run with the input when a property does not hold: libFuzzer keeps the input
// of an abort as a crash.
inline void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

} // namespace halvestine::fuzz
