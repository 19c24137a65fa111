#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Halvestine project
#
# Makes the hicolor PNG icons: 16 and 32 px pixel for pixel from the window icons, the other
# sizes from the SVG drawn after them. Run by hand after changing the artwork; the PNGs are
# kept in the repository so that building needs neither tool.
# Needs: imagemagick, librsvg2-bin.
set -euo pipefail
cd "$(dirname "$0")"
images=../../resources/images

for size in 16 32; do
    convert "$images/icon_$size.xpm" -strip "PNG32:halvestine-$size.png"
done
for size in 22 24 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" halvestine.svg -o "halvestine-$size.png"
done
