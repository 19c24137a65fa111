#!/usr/bin/env bash
# Installs the Debian packages Halvestine needs to build, test and run.
# Does nothing when every package is already there; uses sudo only when not root.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev qt6-multimedia-dev qt6-translations-l10n libx11-dev
    fonts-dejavu-core
    clang-16 libclang-rt-16-dev
)
# Only what a real X server check needs; skipped unless asked for.
if [[ "${HALVESTINE_X11_TOOLS:-0}" == 1 ]]; then
    packages+=(xvfb xauth xdotool x11-utils imagemagick)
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
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
