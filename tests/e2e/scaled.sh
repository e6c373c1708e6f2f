#!/usr/bin/env bash
# On a screen scaled by 2 the window is twice as large in device pixels, and the
# face is drawn at that resolution: its edges fall on odd pixels as well, and a
# thin hand is one device pixel wide, where a face drawn at 1x and blown up would
# show only 2 x 2 blocks. A tick shows what it renewed, and the settings file keeps
# logical sizes.
TIKOTRON=$1
source "$(dirname "$0")/lib.sh"
e2e_begin

folder=$(new_program_folder Cifernik=0 BarvaCif=clWhite BarvaPoz=clBlack BarvaHod=clYellow BarvaMin=clLime \
  BarvaSec=clRed TloustkaHod=4 TloustkaMin=2 TloustkaSec=0 Interval=200 Velikost=1 Width=344 Pozice=1 Top=0 Left=0)
set_time "2026-12-15 10:08:30"
start_clock "$folder" "${MOVABLE_TIME[@]}" QT_SCALE_FACTOR=2
id=$(clock_window)
client_size() { xwininfo -id "$1" | awk '/Width:/{w=$NF} /Height:/{h=$NF} END{print w, h}'; }
# Until the window has its size and the first frame is painted.
wait_for 100 '[ "$(client_size "$id")" = "684 672" ] && [ "$(pixel "$id" 335 400)" = "#FF0000" ]' || true

# 344 x 349 logical outside; openbox's frame stays 1, 1, 20, 5 device pixels, so
# the client is 342 x 336 logical (at scale 1: 342 x 324).
expect_eq "client size in device pixels" "$(client_size "$id")" "684 672"
pass "the window is twice as large in device pixels"

# The face of an outer width of 688 device pixels: centre 335,320, radius 275,
# dots of half-size 16. Drawn at 1x and doubled, the centre would be 334..335,
# the top dot would start at row 30 and the second hand end at row 593, in the
# bottom dot.
expect_eq "second hand" "$(pixel "$id" 335 400)" "#FF0000"
expect_eq "left of the one-pixel second hand" "$(pixel "$id" 334 400)" "#000000"
expect_eq "second hand's last pixel" "$(pixel "$id" 335 594)" "#FF0000"
expect_eq "the bottom dot under the second hand's end" "$(pixel "$id" 335 595)" "#FFFFFF"
expect_eq "top dot's first row" "$(pixel "$id" 334 29)" "#FFFFFF"
expect_eq "above the top dot" "$(pixel "$id" 334 28)" "#000000"
pass "the face has the geometry of the doubled size"

# A picture blown up from 1x is made of uniform 2 x 2 blocks; the edges of the
# dots and hands drawn at 2x are not.
mixed=$(import -window "$id" -depth 8 rgb:- | python3 -c '
import sys
data, w, h = sys.stdin.buffer.read(), 684, 672
px = lambda x, y: data[(y * w + x) * 3:(y * w + x) * 3 + 3]
print(sum(1 for y in range(0, h, 2) for x in range(0, w, 2)
          if len({px(x, y), px(x + 1, y), px(x, y + 1), px(x + 1, y + 1)}) > 1))')
[ "$mixed" -ge 200 ] || fail "only $mixed of the 2 x 2 blocks are mixed: the face was blown up"
pass "$mixed mixed 2 x 2 blocks: the face is drawn at the screen's resolution"

# A tick renews only where the second hand was and is, counted in device pixels:
# the window must show both places whole.
set_time "2026-12-15 10:08:45"
wait_for 100 '[ "$(pixel "$id" 200 320)" = "#FF0000" ]' || fail "the second hand did not move to 45 s"
expect_eq "where the second hand was" "$(pixel "$id" 335 400)" "#000000"
pass "a tick renews the hand's old and new places"

stop_clock
expect_eq "stored size" "$(ini_value "$folder" Width) $(ini_value "$folder" Height)" "344 349"
pass "the settings file keeps the logical size"
