#!/usr/bin/env bash
# Draws the program's icon and button pictures with ImageMagick and writes
# them into src/resources/pictures/. The results are committed, so the build
# never needs ImageMagick: run this again only after changing a drawing, then
# look at the pictures enlarged and commit them with the script.
#
#   scripts/draw-pictures.sh [--preview DIR]
#
# --preview also writes each picture enlarged eight times as a PNG into DIR.
#
# Every shape is drawn without anti-aliasing on a canvas eight times larger and
# then averaged down, which gives smooth curves and diagonals while edges that
# lie on the pixel grid stay crisp. Coordinates below are in picture pixels,
# measured from the top-left corner of the top-left pixel: a rectangle from 3
# to 6 covers the pixels 3, 4 and 5.
#
# Button pictures are 24-bit BMP3 files on the button-face colour 0xF0F0F0. A
# picture blitted as it is looks right on the standard face; a picture button
# that draws with a transparent colour uses 0xF0F0F0 (the corner pixels are
# always background). Edge pixels of curves are blended with 0xF0F0F0.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/src/resources/pictures"
preview=""
if [ "${1:-}" = "--preview" ]; then
  preview="${2:?--preview needs a folder}"
  mkdir -p "$preview"
fi

if command -v magick >/dev/null 2>&1; then
  im=(magick)
elif command -v convert >/dev/null 2>&1; then
  im=(convert)
else
  echo "draw-pictures: ImageMagick (magick or convert) is needed" >&2
  exit 1
fi

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"

S=8           # supersampling factor
U=1           # user units per picture pixel (the icon draws in units of its size)
face='#F0F0F0'
mvg=""

# Appends MVG primitives to $mvg, turning picture coordinates into canvas
# coordinates: a picture edge x becomes S*U*x - 0.5, so pixel centres of the
# canvas never fall on a shape's border.
shape() {
  mvg+="$(awk -v s="$S" -v u="$U" -v op="$1" -v args="${*:2}" '
    function p(x) { return sprintf("%.3f", s * u * x - 0.5) }
    function len(x) { return sprintf("%.3f", s * u * x) }
    BEGIN {
      n = split(args, a, " ")
      if (op == "rect") {            # x0 y0 x1 y1 colour
        printf "fill %s stroke none rectangle %s,%s %s,%s\n", a[5], p(a[1]), p(a[2]), p(a[3]), p(a[4])
      } else if (op == "rrect") {    # x0 y0 x1 y1 radius colour
        printf "fill %s stroke none roundrectangle %s,%s %s,%s %s,%s\n", a[6], p(a[1]), p(a[2]), p(a[3]), p(a[4]), len(a[5]), len(a[5])
      } else if (op == "circle") {   # cx cy r colour
        printf "fill %s stroke none circle %s,%s %s,%s\n", a[4], p(a[1]), p(a[2]), p(a[1] + a[3]), p(a[2])
      } else if (op == "tilted") {   # cx cy rx ry degrees colour: an ellipse turned clockwise
        printf "push graphic-context\ntranslate %s,%s\nrotate %s\n", p(a[1]), p(a[2]), a[5]
        printf "fill %s stroke none ellipse 0,0 %s,%s 0,360\npop graphic-context\n", a[6], len(a[3]), len(a[4])
      } else if (op == "poly") {     # colour x y x y ...
        printf "fill %s stroke none polygon", a[1]
        for (i = 2; i < n; i += 2) printf " %s,%s", p(a[i]), p(a[i + 1])
        printf "\n"
      } else if (op == "bar") {      # x0 y0 x1 y1 width colour: a bar of that width along the segment
        dx = a[3] - a[1]; dy = a[4] - a[2]; l = sqrt(dx * dx + dy * dy)
        nx = -dy / l * a[5] / 2; ny = dx / l * a[5] / 2
        printf "fill %s stroke none polygon %s,%s %s,%s %s,%s %s,%s\n", a[6], \
          p(a[1] + nx), p(a[2] + ny), p(a[3] + nx), p(a[4] + ny), p(a[3] - nx), p(a[4] - ny), p(a[1] - nx), p(a[2] - ny)
      } else if (op == "path") {     # width colour, then SVG path tokens; "x,y" is a point, "r:a,b" two lengths
        printf "fill none stroke %s stroke-width %s stroke-linecap butt stroke-linejoin round path \047", a[2], len(a[1])
        for (i = 3; i <= n; i++) {
          if (a[i] ~ /^r:/) { split(substr(a[i], 3), q, ","); printf " %s,%s", len(q[1]), len(q[2]) }
          else if (a[i] ~ /,/) { split(a[i], q, ","); printf " %s,%s", p(q[1]), p(q[2]) }
          else printf " %s", a[i]
        }
        printf "\047\n"
      } else {
        print "draw-pictures: unknown shape " op > "/dev/stderr"; exit 1
      }
    }')"$'\n'
}

# Renders $mvg on a transparent canvas of W x H picture pixels into an RGBA PNG.
render() {
  local w="$1" h="$2" png="$3"
  "${im[@]}" -size "$((w * S))x$((h * S))" xc:none +antialias -draw "$mvg" \
    -scale "${w}x${h}" "PNG32:$png"
  mvg=""
}

# Renders $mvg at the supersampled size, for masks that are worked on
# before the picture is averaged down.
render_big() {
  local w="$1" h="$2" png="$3" background="${4:-none}"
  "${im[@]}" -size "$((w * S))x$((h * S))" "xc:$background" +antialias -draw "$mvg" "PNG32:$png"
  mvg=""
}

# The disabled look: grey, and faded towards the button face.
grey_out() {
  "${im[@]}" "$1" -modulate 100,0 -fill "$face" -colorize 55% "PNG32:$2"
}

# RGBA PNG -> 24-bit BMP3 on the button face.
to_bmp() {
  "${im[@]}" "$1" -background "$face" -alpha remove -alpha off -type TrueColor "BMP3:$out/$2"
  show "$out/$2"
}

show() {
  [ -n "$preview" ] || return 0
  local name
  name="$(basename "$1")"
  "${im[@]}" "$1" -background "$face" -alpha remove -scale 800% "$preview/${name%.*}.png"
}

# Colours shared by the pictures.
ink='#3F4A57'       # outlines
paper='#FFFFFF'
rule='#8C9AAB'      # lines of text on paper
blue='#2F6FC6'
blue_dark='#1E4F95'

# --- Copy: two sheets, the front one overlapping the back one ---------------
draw_copy() {
  shape rect 3 2 12 14 "$ink"
  shape rect 4 3 11 13 "$paper"
  shape rect 5 5 10 6 "$rule"
  shape rect 5 7 8 8 "$rule"
  shape rect 8 6 17 18 "$ink"
  shape rect 9 7 16 17 "$paper"
  shape rect 10 9 15 10 "$rule"
  shape rect 10 11 15 12 "$rule"
  shape rect 10 13 15 14 "$rule"
  shape rect 10 15 13 16 "$rule"
  render 20 20 "$tmp/copy.png"
}

# --- Paste: a clipboard with a sheet laid on it -----------------------------
draw_paste() {
  shape rrect 2 3 14 18 1 '#7A5230'
  shape rect 3 4 13 17 '#B98448'
  shape rect 4 5 12 16 '#CF9D62'
  shape rrect 5 2 11 6 1 '#59626D'
  shape rect 6 3 10 5 '#A7B0BA'
  shape rect 7 3 9 4 '#59626D'
  shape rect 9 8 18 18 "$ink"
  shape rect 10 9 17 17 "$paper"
  shape rect 11 11 16 12 "$rule"
  shape rect 11 13 16 14 "$rule"
  shape rect 11 15 14 16 "$rule"
  render 20 20 "$tmp/paste.png"
}

# --- Undo: an arrow that turns back to the left ------------------------------
draw_undo() {
  local turn='M 6.5,7.25 L 11.5,7.25 A r:4.25,4.25 0 0 1 11.5,15.75 L 7,15.75'
  shape path 2.6 "$blue_dark" "$turn"
  shape path 1.2 "$blue" "$turn"
  shape poly "$blue_dark" 2.2 7.25 7.6 2.4 7.6 12.1
  shape poly "$blue" 4 7.25 6.8 4.7 6.8 9.8
  shape rect 6.5 6.65 7.6 7.85 "$blue"
  render 20 20 "$tmp/undo.png"
}

# --- Find: a magnifying glass -----------------------------------------------
draw_find() {
  shape bar 11.5 11.5 17.2 17.2 3.2 '#4A3527'
  shape bar 11.8 11.8 16.8 16.8 1.4 '#7B5A43'
  shape circle 8 8 5.6 "$ink"
  shape circle 8 8 4.2 '#DCEBFA'
  shape poly '#FFFFFF' 5.2 7.2 6.2 5.2 8.2 4.3 8.2 5.6 6.8 6.3 6.3 7.6
  render 20 20 "$tmp/find.png"
}

# --- Pick: an eyedropper, tip at the bottom left, a drop of colour in it ----
draw_pick() {
  shape bar 3.4 16.6 10.6 9.4 3.4 "$ink"
  shape bar 4.0 16.0 10.4 9.6 1.8 '#E6F0FA'
  shape bar 4.2 15.8 7.6 12.4 1.8 '#D93B30'
  shape circle 3.1 16.9 1.0 "$ink"
  shape bar 9.4 10.6 12.4 7.6 5.6 "$ink"
  shape bar 9.9 10.1 11.9 8.1 4.2 '#8C97A3'
  shape bar 11.6 8.4 14.8 5.2 4.0 '#2B333D'
  shape circle 15.0 5.0 2.7 '#2B333D'
  shape circle 14.4 4.4 0.8 '#68737F'
  render 20 20 "$tmp/pick.png"
}

# --- About: an information mark ----------------------------------------------
draw_about() {
  shape circle 9 9 8.6 "$blue_dark"
  shape circle 9 9 7.6 "$blue"
  shape circle 9 5 1.3 "$paper"
  shape rect 8 8 10 14 "$paper"
  shape rect 7 8 8 9 "$paper"
  shape rect 7 13 11 14 "$paper"
  render 18 18 "$tmp/about.png"
}

# --- Icon: a painter's palette with four dabs of paint --------------------------
# Drawn in units of the icon's size N, so the larger sizes share one shape; the
# outline is one pixel wide (1.5 from 48 up). 16 x 16 is drawn pixel by pixel
# below, as a scaled-down drawing blurs at that size.
wood_rim='#6E4A2A'
wood_light='#F4D8A8'
wood_dark='#E2B56F'
dabs=('#D93B30' '#F29B22' '#2FA14A' '#2C6FD1')

draw_icon() {
  local n="$1" line
  line="$(awk -v n="$n" 'BEGIN { print (n >= 48 ? 1.5 : 1) * 8 }')"
  U="$n"
  # The palette's shape: an oval with a thumb hole and a notch beside it.
  shape tilted 0.5 0.52 0.47 0.39 -16 white
  shape circle 0.31 0.70 0.075 black
  shape circle 0.12 0.85 0.14 black
  render_big "$n" "$n" "$tmp/mask.png" black
  "${im[@]}" "$tmp/mask.png" -morphology Erode "Disk:$line" "$tmp/inner.png"
  "${im[@]}" -size "$((n * S))x$((n * S))" "xc:$wood_rim" "$tmp/mask.png" -alpha off \
    -compose CopyOpacity -composite "PNG32:$tmp/rim.png"
  "${im[@]}" -size "$((n * S))x$((n * S))" "gradient:$wood_light-$wood_dark" "$tmp/inner.png" \
    -alpha off -compose CopyOpacity -composite "PNG32:$tmp/wood.png"
  shape circle 0.31 0.41 0.09 "${dabs[0]}"
  shape circle 0.51 0.32 0.09 "${dabs[1]}"
  shape circle 0.71 0.36 0.09 "${dabs[2]}"
  shape circle 0.76 0.59 0.09 "${dabs[3]}"
  render_big "$n" "$n" "$tmp/dabs.png"
  "${im[@]}" "$tmp/rim.png" "$tmp/wood.png" -compose Over -composite "$tmp/dabs.png" -composite \
    -scale "${n}x${n}" "PNG32:$tmp/icon$n.png"
  U=1
  show "$tmp/icon$n.png"
}

# One letter a pixel: o outline, p half-covered outline, w and W wood light
# and shaded, r y g b the dabs, . transparent.
draw_icon16() {
  mvg="$(awk -v o="$wood_rim" -v w="$wood_light" -v W="$wood_dark" \
    -v r="${dabs[0]}" -v y="${dabs[1]}" -v g="${dabs[2]}" -v b="${dabs[3]}" '
    BEGIN { c["o"] = o; c["p"] = o "80"; c["w"] = w; c["W"] = W; c["r"] = r; c["y"] = y; c["g"] = g; c["b"] = b }
    { for (i = 1; i <= length($0); i++) { ch = substr($0, i, 1); if (ch in c) printf "fill %s point %d,%d\n", c[ch], i - 1, NR - 1 } }
  ' <<'MAP'
................
.....poooooop...
...poowwwwwwoop.
..powwrrwyywwwop
.powwwrrwyywggwo
.owwwwwwwwwwggwo
powwwwwwwwwwwwWo
owwwwwwwwwwwbbWo
owwoowwwwwwwbbWo
owo..owwwwwwwwWo
owo..owwwwwwwWop
powoowwwwwwwWop.
.pwwwwwwwWWoop..
..ooWWWWWWoop...
...poooooop.....
................
MAP
  )"
  "${im[@]}" -size 16x16 xc:none -draw "$mvg" "PNG32:$tmp/icon16.png"
  mvg=""
  show "$tmp/icon16.png"
}

draw_icon16
draw_icon 24
draw_icon 32
draw_icon 48
"${im[@]}" "$tmp/icon16.png" "$tmp/icon24.png" "$tmp/icon32.png" "$tmp/icon48.png" "$out/KSR.ico"

draw_copy
draw_paste
draw_undo
draw_find
draw_pick
draw_about
grey_out "$tmp/paste.png" "$tmp/paste-disabled.png"
grey_out "$tmp/undo.png" "$tmp/undo-disabled.png"

to_bmp "$tmp/about.png" About.bmp
to_bmp "$tmp/copy.png" Copy.bmp
to_bmp "$tmp/paste.png" Paste.bmp
to_bmp "$tmp/paste-disabled.png" PasteDisabled.bmp
to_bmp "$tmp/undo.png" Undo.bmp
to_bmp "$tmp/undo-disabled.png" UndoDisabled.bmp
to_bmp "$tmp/find.png" Find.bmp
to_bmp "$tmp/pick.png" Pick.bmp
