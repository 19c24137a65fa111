#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Halvestine project
# The whole test suite: set-up, the formatting check, a plain build with its tests (run again
# as an ordinary user when root runs them), then the same tests once more under
# AddressSanitizer and UndefinedBehaviorSanitizer, then a short run of each fuzz target when
# clang 16 is there.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

# Every source file as the project's .clang-format writes it.
find bench core fuzz resources settings tests timer training ui -name '*.cpp' -o -name '*.h' |
    xargs clang-format --dry-run -Werror

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHALVESTINE_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure --timeout 300 -j "$jobs"

# Root reads and writes anything, so the tests of refused access skip themselves under root:
# run the suites once more as an ordinary user (nobody, also in the group users, so that a
# file's group can be another than the user's own), where they take effect. A checkout
# that user cannot reach (under /root, say) keeps them skipped.
as_nobody=(setpriv --reuid=65534 --regid=65534 --groups=100)
if [[ $(id -u) -eq 0 ]] && command -v setpriv >/dev/null &&
    "${as_nobody[@]}" test -x "$PWD/build/tests/core/core_tests"; then
    home=$(mktemp -d)
    trap 'rm -rf "$home"' EXIT
    mkdir -m 700 "$home/run"
    chown -R 65534:65534 "$home"
    for suite in $(find build/tests -maxdepth 2 -type f -executable -name '*_tests' | sort); do
        echo "as nobody: $suite"
        "${as_nobody[@]}" env -i PATH="$PATH" HOME="$home" XDG_RUNTIME_DIR="$home/run" \
            QT_QPA_PLATFORM=offscreen "$suite" --gtest_brief=1
    done
    rm -rf "$home"
    trap - EXIT
fi

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHALVESTINE_WERROR=ON \
    -DHALVESTINE_SANITIZE=ON
cmake --build build-sanitize -j "$jobs"
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:strict_string_checks=1
# Qt 6.4's FFmpeg media plugin leaks a little per sound; tests/lsan.supp names it.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --test-dir build-sanitize --output-on-failure --timeout 300 -j "$jobs"

# About 20 seconds of each fuzz target, side by side. New inputs go to a scratch
# corpus in the build tree; the seeds in fuzz/corpus stay as they are.
if command -v clang++-16 >/dev/null; then
    CXX=clang++-16 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DHALVESTINE_WERROR=ON -DHALVESTINE_FUZZ=ON -DBUILD_TESTING=OFF
    cmake --build build-fuzz -j "$jobs" --target fuzzers
    targets=(profile_file_fuzz settings_round_trip_fuzz windows1251_fuzz package_loader_fuzz
             word_document_fuzz database_xml_fuzz)
    pids=()
    for target in "${targets[@]}"; do
        mkdir -p "build-fuzz/corpus/$target" "build-fuzz/artifacts"
        "build-fuzz/fuzz/$target" -max_total_time=20 -print_final_stats=1 \
            -artifact_prefix="build-fuzz/artifacts/$target-" \
            "build-fuzz/corpus/$target" "fuzz/corpus/$target" >"build-fuzz/$target.log" 2>&1 &
        pids+=("$!")
    done
    failed=0
    for pid in "${pids[@]}"; do
        wait "$pid" || failed=1
    done
    for target in "${targets[@]}"; do
        if grep -q "^Done" "build-fuzz/$target.log"; then
            echo "fuzz $target: $(grep '^Done' "build-fuzz/$target.log")"
        else
            echo "fuzz $target: FAILED, see build-fuzz/$target.log"
            tail -n 30 "build-fuzz/$target.log"
            failed=1
        fi
    done
    [[ $failed -eq 0 ]] || exit 1
else
    echo "clang++-16 not found: the fuzz targets are not run"
fi
