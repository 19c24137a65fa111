// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
// Tests that must change what a process may do (its user, its memory) do it in a child, so
// that the test run itself keeps its rights.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>
#include <functional>

namespace halvestine::testing {

// Exit code the child uses when its set-up failed; `work` returns anything else.
inline constexpr int kChildSetUpFailed = 255;

// Runs `work` in a child process and gives its result as the child's exit code; -1 when
// the child could not be made, did not end by itself, or its set-up failed.
inline int ExitCodeInChild(const std::function<int()>& work) {
    const pid_t child = ::fork();
    if (child < 0) {
        return -1;
    }
    if (child == 0) {
        ::_exit(work());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) == kChildSetUpFailed) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// In a child: cuts the address space to what is in use now and `headroom` bytes more.
inline void LeaveOnlyMoreMemoryThan(std::size_t headroom) {
    rlimit limit{};
    ::getrlimit(RLIMIT_AS, &limit);
    std::size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    limit.rlim_cur = pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) + headroom;
    ::setrlimit(RLIMIT_AS, &limit);
}

} // namespace halvestine::testing
