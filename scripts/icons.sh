#!/usr/bin/env bash
# Renders the program's icon from its drawings into the PNGs kept in data/desktop/icons/, with
# rsvg-convert (Debian package librsvg2-bin). Run after changing quorvel.svg or quorvel-small.svg;
# the build uses the committed PNGs and needs no SVG renderer.
set -euo pipefail
cd "$(dirname "$0")/../data/desktop"
command -v rsvg-convert >/dev/null || { echo "rsvg-convert is missing: apt-get install librsvg2-bin" >&2; exit 2; }
mkdir -p icons
# At 16 px the full drawing's lines fall between pixels; the small one is drawn on that grid.
rsvg-convert -w 16 -h 16 quorvel-small.svg -o icons/quorvel-16.png
for size in 22 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" quorvel.svg -o "icons/quorvel-$size.png"
done
