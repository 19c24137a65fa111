#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Halvestine project
# Installs the Debian packages Halvestine needs to build, test and run.
# Does nothing when every package is already there; uses sudo only when not root, and when
# there is no working sudo either, says what to run as root and fails.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config clang-format
    libgtest-dev libbenchmark-dev
    qt6-base-dev qt6-multimedia-dev qt6-translations-l10n libx11-dev
    fonts-dejavu-core
    # What a training keeps (SQLite, embedded), Word documents (libzip, pugixml) and the
    # брейн-ринг's game controllers (SDL2).
    libsqlite3-dev libzip-dev libpugixml-dev libsdl2-dev
    # The install test checks the desktop entry and the metainfo with the desktop's tools;
    # dpkg-dev finds the package's library dependencies.
    desktop-file-utils appstream dpkg-dev
    # The warning sounds: Qt Multimedia's FFmpeg backend (the program picks it over Qt 6.4's
    # default, GStreamer) and the FFmpeg libraries whose decoders read WAV, MP3, OGG and FLAC.
    libqt6multimedia6 libavcodec59 libavformat59 libswresample4
    # The fuzz targets: clang with its libFuzzer runtime.
    clang-16 libclang-rt-16-dev
)
# Only what checking a built Debian package needs (scripts/package.sh asks for it).
if [[ "${HALVESTINE_PACKAGING_TOOLS:-0}" == 1 ]]; then
    packages+=(lintian)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
if [[ $(id -u) -ne 0 ]]; then
    # sudo -v asks for the password where one is needed, and fails without a terminal.
    if ! command -v sudo >/dev/null 2>&1 || ! sudo -v; then
        cat >&2 <<ADVICE
Halvestine needs Debian packages that are not installed, and this script can install them
only as root or through a working sudo. Run this as root, then run this command again:

    apt-get update && apt-get install -y --no-install-recommends ${missing[*]}
ADVICE
        exit 1
    fi
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
