#!/usr/bin/env bash
# Draws the stand-in's icon (a dark board with three candlesticks) and writes
# standin.ico with the sizes Windows asks for. The .ico is committed; run this
# again only to change the picture. Needs ImageMagick 6.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One master at 256 px; the small sizes are scaled from it, and its shapes are
# thick enough to stay readable at 16 px.
convert -size 256x256 xc:none \
  -fill '#1b2a4a' -draw 'roundrectangle 8,8 247,247 40,40' \
  -fill '#2f4a7a' -draw 'rectangle 24,200 231,206' \
  -stroke '#e8eef8' -strokewidth 10 -draw 'line 76,40 76,196' -draw 'line 128,64 128,200' -draw 'line 180,28 180,150' \
  -stroke none \
  -fill '#ff4d4d' -draw 'rectangle 52,80 100,170' \
  -fill '#38c172' -draw 'rectangle 104,96 152,184' \
  -fill '#ff4d4d' -draw 'rectangle 156,44 204,126' \
  "$work/master.png"

for size in 16 24 32 48; do
  convert "$work/master.png" -filter Lanczos -resize ${size}x${size} -depth 8 "$work/$size.png"
done
convert "$work/16.png" "$work/24.png" "$work/32.png" "$work/48.png" -depth 8 standin.ico
