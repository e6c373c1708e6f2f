#!/usr/bin/env bash
# An interactive resize through the window manager (openbox's Alt + right-button
# drag): once the drag has ended, the clock's outer height is its outer width + 5
# again, and the face is whole: its lowest dot is inside the window.
TIKOTRON=$1
source "$(dirname "$0")/lib.sh"
e2e_begin

# White dots on black; the hands stand away from six o'clock.
folder=$(new_program_folder Cifernik=0 BarvaCif=clWhite BarvaPoz=clBlack Pozice=1 Left=100 Top=100)
start_clock "$folder" LD_PRELOAD="$FAKETIME_LIB" FAKETIME="2026-12-15 10:10:15" FAKETIME_DONT_FAKE_MONOTONIC=1
id=$(clock_window)
wait_for 100 '[ "$(outer_geometry "$id")" = "100 100 344 349" ]' || fail "the clock stood at $(outer_geometry "$id")"

# Drags from inside the window's lower right quarter by dx, dy in steps of 8 pixels,
# each step once the pointer has moved, and lets go once the frame has followed, as
# its user would. A drag that openbox did not take up moves nothing: once more then.
drag() {
  local dx=$1 dy=$2 x y w h steps=() i try
  read -r x y w h < <(outer_geometry "$id")
  for ((i = 0; i < (${dx#-} + ${dy#-}) / 8; i++)); do
    steps+=(mousemove_relative --sync -- $((dx > 0 ? 8 : dx < 0 ? -8 : 0)) $((dy > 0 ? 8 : dy < 0 ? -8 : 0)))
  done
  for try in 1 2 3; do
    xdotool mousemove --sync $((x + w * 3 / 4)) $((y + h * 3 / 4))
    xdotool keydown alt mousedown 3
    xdotool "${steps[@]}"
    wait_for 50 'read -r _ _ dw dh < <(outer_geometry "$id"); [ "$dw $dh" = "$((w + dx)) $((h + dy))" ]' || true
    xdotool mouseup 3 keyup alt
    [ "$dw $dh" = "$w $h" ] || break
  done
  [ "$dw $dh" = "$((w + dx)) $((h + dy))" ] || fail "the drag by $dx, $dy left the window at $dw x $dh"
}

# The outer height follows the outer width, and the face's lowest dot is in the window.
follows_width() {
  local x y w h
  read -r x y w h < <(outer_geometry "$id")
  [ "$h" -eq $((w + 5)) ] && near "$id" $((w * 20 / 41)) $((w * 20 / 43 + w * 2 / 5)) "#FFFFFF"
}

for move in "56 0 400" "0 56 400" "-56 0 344" "0 -40 344"; do
  read -r dx dy width <<<"$move"
  drag "$dx" "$dy"
  wait_for 50 '[ "$(outer_geometry "$id" | cut -d" " -f3)" = "$width" ] && follows_width' ||
    fail "after a drag by $dx, $dy the window is $(outer_geometry "$id"), expected $width wide and 5 higher, the face whole"
  pass "dragged by $dx, $dy: $(outer_geometry "$id" | cut -d' ' -f3,4), the face whole"
done
