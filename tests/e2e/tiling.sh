#!/usr/bin/env bash
# Under a tiling window manager (i3), which gives the window a tile's size and
# place whatever it asks: the face fills the tile, a square dial centred in it
# and nothing else drawn; the commands that cannot take effect there store
# nothing; and the close keeps the user's own size and place in the file.
TIKOTRON=$1
source "$(dirname "$0")/lib.sh"
command -v i3 >/dev/null || skip "no i3 here (package i3-wm)"
e2e_begin_i3

# The box (width height left top) of the window's pixels that are not the
# background colour, or of those of one colour.
drawn_box() {
  local id=$1 colour=${2:-}
  if [ -n "$colour" ]; then
    import -window "$id" png:- | convert - -fill black +opaque "$colour" -format '%@' info:
  else
    import -window "$id" png:- | convert - -fill white +opaque black -format '%@' info:
  fi | sed 's/[x+]/ /g'
  echo
}

# The dial (its white dots) is square, at least 85 % of the tile's smaller
# side, centred in the tile, and everything drawn lies within it.
fills_tile() {
  local id=$1 w h dw dh dl dt
  read -r _ _ w h < <(xwininfo -id "$id" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}')
  read -r dw dh dl dt < <(drawn_box "$id" '#FFFFFF')
  DIAL="$dw x $dh at $dl, $dt in $w x $h"
  local side=$((w < h ? w : h))
  [ "$w" -gt 344 ] && [ $((dw - dh)) -le 2 ] && [ $((dh - dw)) -le 2 ] && [ $((dw * 100)) -ge $((side * 85)) ] &&
    [ $(((2 * dl + dw - w) ** 2)) -le 16 ] && [ $(((2 * dt + dh - h) ** 2)) -le 16 ] &&
    [ "$(drawn_box "$id")" = "$dw $dh $dl $dt" ]
}

folder=$(new_program_folder Cifernik=0 BarvaCif=clWhite BarvaPoz=clBlack BarvaHod=clYellow BarvaMin=clLime BarvaSec=clRed \
  Velikost=1 Width=300 Height=305 Pozice=1 Left=100 Top=100)
start_clock "$folder" LD_PRELOAD="$FAKETIME_LIB" FAKETIME="2026-12-15 10:08:30" FAKETIME_DONT_FAKE_MONOTONIC=1
id=$(clock_window)
wait_for 100 'fills_tile "$id"' || fail "the face does not fill the tile: dial $DIAL"
pass "at once: the dial fills the tile, centred ($DIAL)"
wait_for 100 '[ "$(ps -o etimes= -p "$CLOCK_PID")" -ge 5 ]' || fail "the clock did not run 5 s"
fills_tile "$id" || fail "after 5 s the face does not fill the tile: dial $DIAL"
pass "after 5 s: the dial still fills the tile"

# i3 keeps a tiled window neither above others nor where the clock puts it:
# Ctrl+T and the snapping keys store nothing, and the close stores no tile.
xdotool windowactivate --sync "$id" key ctrl+t key F12
! wait_for 30 '[ -n "$(ini_value "$folder" OnTop)" ]' ||
  fail "an on-top state that i3 ignores was stored: OnTop=$(ini_value "$folder" OnTop)"
stop_clock
for pair in Width=300 Height=305 Left=100 Top=100 OnTop=; do
  expect_eq "${pair%=*} after close" "$(ini_value "$folder" "${pair%=*}")" "${pair#*=}"
done
pass "the close keeps the user's size and place, and no on-top state that did nothing"
