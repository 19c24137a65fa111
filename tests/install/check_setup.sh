#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Halvestine project
#
# scripts/setup.sh with stand-ins for id, dpkg-query, sudo and apt-get on a PATH of their
# own: as root it installs what is missing, through a working sudo likewise, and without
# root and sudo it prints the exact apt-get line and fails.
# check_setup.sh SETUP_SCRIPT WORK_DIR
set -uo pipefail
setup=$1
work=$2
rm -rf "$work"
mkdir -p "$work"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# name | uid | sudo: none, refusing or working | every package installed | expected exit code
cases=(
    "root installs what is missing|0|none|no|0"
    "working sudo installs what is missing|1000|working|no|0"
    "no sudo at all gives the advice|1000|none|no|1"
    "refusing sudo gives the advice|1000|refusing|no|1"
    "nothing missing needs nobody|1000|none|yes|0"
)

for row in "${cases[@]}"; do
    IFS='|' read -r name uid sudo complete code <<<"$row"
    bin="$work/bin-${name// /-}"
    log="$bin.log"
    mkdir -p "$bin"
    for tool in bash grep cat; do
        ln -s "$(command -v "$tool")" "$bin/$tool"
    done
    printf '#!%s\n[[ "$1" == -u ]] && echo %s\n' "$(command -v bash)" "$uid" >"$bin/id"
    if [[ $complete == yes ]]; then
        printf '#!%s\necho -n "install ok installed"\n' "$(command -v bash)" >"$bin/dpkg-query"
    else
        # qt6-base-dev is missing, everything else is there.
        printf '#!%s\n[[ "${@: -1}" == qt6-base-dev ]] || echo -n "install ok installed"\n' \
            "$(command -v bash)" >"$bin/dpkg-query"
    fi
    printf '#!%s\necho "apt-get $*" >>%q\n' "$(command -v bash)" "$log" >"$bin/apt-get"
    case $sudo in
    working) printf '#!%s\n[[ "$1" == -v ]] || "$@"\n' "$(command -v bash)" >"$bin/sudo" ;;
    refusing) printf '#!%s\necho "Sorry, you may not run sudo." >&2; exit 1\n' \
        "$(command -v bash)" >"$bin/sudo" ;;
    esac
    chmod +x "$bin"/*

    output=$(PATH="$bin" "$(command -v bash)" "$setup" 2>&1 </dev/null)
    status=$?
    [[ $status == "$code" ]] || fail "$name: exit code $status, expected $code: $output"
    installs=$(cat "$log" 2>/dev/null)
    if [[ $code == 1 ]]; then
        grep -qxF '    apt-get update && apt-get install -y --no-install-recommends qt6-base-dev' \
            <<<"$output" || fail "$name: no exact apt-get line in: $output"
        [[ -z $installs ]] || fail "$name: ran $installs"
    elif [[ $complete == yes ]]; then
        [[ -z $output && -z $installs ]] || fail "$name: did something: $output $installs"
    else
        grep -qF 'apt-get install -y --no-install-recommends qt6-base-dev' <<<"$installs" ||
            fail "$name: did not install qt6-base-dev: $installs"
    fi
done

if ((failures > 0)); then
    exit 1
fi
echo "setup.sh: all ${#cases[@]} cases as expected"
