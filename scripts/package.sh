#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Halvestine project
#
# Builds the Debian package build-deb/halvestine_<version>_<arch>.deb and checks it with
# lintian; prints the package's path last.
set -euo pipefail
cd "$(dirname "$0")/.."

HALVESTINE_PACKAGING_TOOLS=1 scripts/setup.sh
rm -f build-deb/halvestine_*.deb
cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DHALVESTINE_WERROR=ON
cmake --build build-deb -j "$(nproc)"
(cd build-deb && cpack -G DEB)
deb=$(echo build-deb/halvestine_*.deb)
lintian --fail-on error "$deb"
echo "$deb"
