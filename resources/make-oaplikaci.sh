#!/usr/bin/env bash
# Draws the About dialog's picture, oaplikaci.jpg: an alarm clock showing 10:10,
# 392 × 523 pixels. Run once by hand (needs ImageMagick and the DejaVu fonts);
# the picture it made is kept beside this script and compiled into the program.
set -euo pipefail
cd "$(dirname "$0")"

cx=196 cy=272

# x,y of the point 'radius' pixels from the centre towards 'degrees' (0 = twelve o'clock).
at() { awk -v a="$1" -v r="$2" -v cx=$cx -v cy=$cy \
  'BEGIN { t = a * 3.14159265358979 / 180; printf "%d,%d", cx + r * sin(t), cy - r * cos(t) }'; }

dots=""
for hour in $(seq 0 11); do
  size=5; (( hour % 3 == 0 )) && size=9
  point=$(at $((hour * 30)) 118)
  dots+="circle $point ${point%,*},$(( ${point#*,} + size )) "
done

convert -size 392x523 gradient:'#1d3557-#5fa8d3' \
  -stroke '#7a5c12' -strokewidth 14 -draw "line 110,400 68,468 line 282,400 324,468" \
  -fill '#e9c46a' -strokewidth 6 -draw "circle 98,120 98,70 circle 294,120 294,70" \
  -draw "line 196,70 196,110" -draw "circle 196,62 196,50" \
  -fill '#f4a261' -stroke '#7a5c12' -strokewidth 6 -draw "circle $cx,$cy $cx,$((cy - 162))" \
  -fill '#fdf6e3' -stroke none -draw "circle $cx,$cy $cx,$((cy - 140))" \
  -fill '#264653' -draw "$dots" \
  -stroke '#264653' -strokewidth 12 -draw "line $cx,$cy $(at 305 70)" \
  -strokewidth 8 -draw "line $cx,$cy $(at 60 106)" \
  -stroke '#e63946' -strokewidth 3 -draw "line $cx,$cy $(at 210 120)" \
  -stroke none -fill '#e63946' -draw "circle $cx,$cy $cx,$((cy - 10))" \
  -font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf -pointsize 44 -fill white \
  -gravity south -annotate +0+8 'Tikotron' \
  -quality 90 oaplikaci.jpg
