#!/usr/bin/env bash
# The whole test suite: set-up, the formatting check, a plain build with its tests, then the
# same tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

# Every source file as the project's .clang-format writes it.
find bench core resources settings tests timer ui -name '*.cpp' -o -name '*.h' |
    xargs clang-format --dry-run -Werror

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHALVESTINE_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHALVESTINE_WERROR=ON \
    -DHALVESTINE_SANITIZE=ON
cmake --build build-sanitize -j "$jobs"
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:strict_string_checks=1
# Qt 6.4's FFmpeg media plugin leaks a little per sound; tests/lsan.supp names it.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
