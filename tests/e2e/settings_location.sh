#!/usr/bin/env bash
# The settings file stays beside a program whose folder can be written, and
# goes to the user's configuration folder for a program in a read-only folder.
TIKOTRON=$1
source "$(dirname "$0")/lib.sh"
e2e_begin

close_clock() {
  wmctrl -c Tikotron
  wait_for 50 '! kill -0 $CLOCK_PID' || fail "the clock did not close"
}

folder=$(new_program_folder)
start_clock "$folder"
close_clock
[ -f "$folder/tikotron.ini" ] || fail "no settings beside a writable program"
[ ! -e "$XDG_CONFIG_HOME/tikotron/tikotron.ini" ] || fail "settings in the configuration folder"
pass "portable: settings beside the program"

# An installed program: its folder is read-only, even for root.
installed="$E2E_TMP/installed"
mkdir -p "$installed"
if [ "$(id -u)" -eq 0 ]; then
  # Root may lack the right to mount, as in an unprivileged container.
  mount -t tmpfs -o size=64m tmpfs "$installed" || skip "installed: root cannot mount a read-only folder here"
  E2E_MOUNTS+=("$installed")
  cp "$TIKOTRON" "$installed/tikotron"
  mount -o remount,ro "$installed"
else
  cp "$TIKOTRON" "$installed/tikotron"
  chmod 555 "$installed"
fi
start_clock "$installed" 
xdotool key --window "$(clock_window)" F12
wait_for 100 '[ "$(outer_geometry "$(clock_window)" | cut -d" " -f1)" = 680 ]' || fail "F12 did not snap the window"
close_clock
config="$XDG_CONFIG_HOME/tikotron/tikotron.ini"
[ -f "$config" ] || fail "no settings in the configuration folder"
expect_eq "stored left" "$(tr -d '\r' <"$config" | sed -n 's/^Left=//p')" 680
pass "installed: settings in the user's configuration folder"

sed -i 's/^\[NASTAVENI\]\r$/&\nPozice=1\r/' "$config"
start_clock "$installed"
wait_for 100 '[ "$(outer_geometry "$(clock_window)" | cut -d" " -f1)" = 680 ]' || true
read -r left _ < <(outer_geometry "$(clock_window)")
expect_eq "restored left" "$left" 680
pass "installed: the next start reads them back"
