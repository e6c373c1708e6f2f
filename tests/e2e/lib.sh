# Helpers for tests that run the real clock on an X server of their own.
# Source it, then call e2e_begin; everything started is stopped on exit.

set -euo pipefail

E2E_PIDS=()
E2E_MOUNTS=()
E2E_TMP=$(mktemp -d)
export HOME="$E2E_TMP/home" XDG_RUNTIME_DIR="$E2E_TMP/run" XDG_CONFIG_HOME="$E2E_TMP/home/.config"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# The test's own sound server, where it starts one (start_pulse); never the desktop's.
export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
unset QT_QPA_PLATFORM
FAKETIME_LIB=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
# The clock's wall clock, moved by the test: libfaketime reads it from a file at
# every call (start_clock's environment MOVABLE_TIME). set_time "2026-12-15
# 06:59:57" stands the clock still at that time; set_time "@2026-12-15 06:59:57"
# lets it run on from there from now on. Qt's timers keep the real time.
FAKETIME_FILE=$E2E_TMP/faketime
MOVABLE_TIME=(LD_PRELOAD="$FAKETIME_LIB" FAKETIME_TIMESTAMP_FILE="$FAKETIME_FILE" FAKETIME_NO_CACHE=1
  FAKETIME_DONT_FAKE_MONOTONIC=1)
# Written whole at once: a clock that read a half-written file would see the real time.
set_time() { echo "$1" >"$FAKETIME_FILE.new" && mv -f "$FAKETIME_FILE.new" "$FAKETIME_FILE"; }

e2e_cleanup() {
  local pid
  for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
    pid=${E2E_PIDS[i]}
    # Only a process of this script's that still runs: the number of one that
    # ended may already be another program's (pids wrap at 32768 here).
    [ "$(ps -o ppid= -p "$pid" 2>/dev/null | tr -d ' ')" = "$$" ] && { kill "$pid" 2>/dev/null || true; }
    wait "$pid" 2>/dev/null || true
  done
  for mount in "${E2E_MOUNTS[@]}"; do
    umount "$mount" 2>/dev/null || true
  done
  chmod -R u+w "$E2E_TMP" 2>/dev/null || true
  rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
pass() { echo "PASS: $*"; }
# Ends the script as skipped (77 for CTest): the rest cannot run on this machine.
skip() { echo "SKIP: $*"; exit 77; }

# A D-Bus daemon of this test's own, "session" or "system", on a socket in its
# folder, named then by DBUS_SESSION_BUS_ADDRESS or DBUS_SYSTEM_BUS_ADDRESS. Its
# configuration names no service folders, so that nothing the machine has
# installed (a notification daemon, the accessibility bus) starts on demand,
# and nothing reaches the desktop's own buses.
start_bus() {
  local kind=$1
  local config=$E2E_TMP/$kind-bus.conf address=$E2E_TMP/$kind-bus.address
  cat >"$config" <<CONFIG
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>$kind</type>
  <listen>unix:path=$E2E_TMP/$kind-bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONFIG
  dbus-daemon --config-file="$config" --nofork --nopidfile --print-address=3 \
    3>"$address" >"$E2E_TMP/$kind-bus.log" 2>&1 &
  E2E_PIDS+=($!)
  wait_for 100 '[ -s "$address" ]' || fail "the $kind bus did not start: $(cat "$E2E_TMP/$kind-bus.log")"
  local variable=DBUS_${kind^^}_BUS_ADDRESS
  export "$variable=$(head -n1 "$address")"
}

# Starts Xvfb on a free display and sets DISPLAY; arguments go to Xvfb. Its socket
# is only the abstract one: an X server making its socket in /tmp/.X11-unix first
# removes whatever lies there, also the live socket of another test's server on
# the display it is only trying. A display that takes no client is given up for
# another, the first one still held so that it is not chosen again. It never
# resets: a server resets when its last client leaves, and a client connecting
# meanwhile is refused (openbox, right after the check's xprop, 1 in 11 at 20 at once).
start_xvfb() {
  for _ in 1 2 3; do
    rm -f "$E2E_TMP/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -nolisten unix -noreset "$@" 3>"$E2E_TMP/display" >>"$E2E_TMP/xvfb.log" 2>&1 &
    E2E_PIDS+=($!)
    wait_for 100 '[ -s "$E2E_TMP/display" ]' || fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
    export DISPLAY=":$(head -n1 "$E2E_TMP/display")"
    wait_for 50 'xprop -root' && return 0
  done
  fail "no Xvfb display took a client: $(cat "$E2E_TMP/xvfb.log")"
}

# Starts Xvfb on a free display, with openbox; arguments go to Xvfb.
e2e_begin() {
  start_xvfb "$@"
  openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
  OPENBOX_PID=$!
  E2E_PIDS+=($OPENBOX_PID)
  wait_for 150 'grep -q _NET_ACTIVE_WINDOW <<<"$(xprop -root _NET_SUPPORTED)"' ||
    fail "openbox did not start on $DISPLAY ($(kill -0 "$OPENBOX_PID" 2>/dev/null && echo running || echo ended)):
$(cat "$E2E_TMP/openbox.log" "$E2E_TMP/xvfb.log" 2>/dev/null)"
  # openbox announces itself before its event loop runs, and a window mapped in between
  # stays unmapped until some later event reaches openbox. So a probe window goes up
  # first, with a root property change to nudge openbox, until openbox shows it.
  xmessage -name e2e-probe probe >/dev/null 2>&1 &
  local probe=$!
  wait_for 150 'xprop -root -f _E2E_NUDGE 32c -set _E2E_NUDGE 1; [ -n "$(x_search --onlyvisible --classname e2e-probe)" ]' ||
    fail "openbox does not show windows"
  kill "$probe"; wait "$probe" 2>/dev/null || true
  wait_for 50 '[ -z "$(x_search --classname e2e-probe)" ]' || fail "the probe window stayed"
}

# Starts weston's headless compositor as a Wayland session, with Xwayland beside it as
# every such desktop has: sets WAYLAND_DISPLAY and DISPLAY.
e2e_begin_wayland() {
  # Xvfb makes the X sockets' folder itself, weston's Xwayland needs it made.
  mkdir -p /tmp/.X11-unix && chmod 1777 /tmp/.X11-unix 2>/dev/null || true
  export WAYLAND_DISPLAY=tikotron-e2e XDG_SESSION_TYPE=wayland
  weston --backend=headless-backend.so --xwayland --socket="$WAYLAND_DISPLAY" --width=1024 --height=768 \
    >"$E2E_TMP/weston.log" 2>&1 &
  E2E_PIDS+=($!)
  wait_for 150 'grep -q "xserver listening on display" "$E2E_TMP/weston.log"' ||
    { cat "$E2E_TMP/weston.log" >&2; fail "weston did not start"; }
  export DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$E2E_TMP/weston.log")
}

# Starts a PulseAudio server whose only sink, "nullsink", plays into nothing
# but can be recorded through its monitor.
start_pulse() {
  pulseaudio --daemonize=no -n --exit-idle-time=-1 --use-pid-file=no \
    --load="module-null-sink sink_name=nullsink" --load=module-native-protocol-unix \
    >"$E2E_TMP/pulseaudio.log" 2>&1 &
  PULSE_PID=$!
  E2E_PIDS+=($PULSE_PID)
  wait_for 100 'pactl info' || fail "PulseAudio did not start"
}

# Records what the null sink plays into a raw file (16-bit, 44.1 kHz, mono) until
# the script ends; the file can be measured while it grows.
start_recording() {
  parec -d nullsink.monitor --latency-msec=20 --format=s16le --rate=44100 --channels=1 "$1" &
  E2E_PIDS+=($!)
  RECORDER_PID=$!
  wait_for 100 '[ -n "$(pactl list short source-outputs)" ]' || fail "the recorder did not start"
}

stop_recording() {
  kill "$RECORDER_PID" 2>/dev/null || true
  wait "$RECORDER_PID" 2>/dev/null || true
}

# The maximum amplitude of a recording so far: 0 for silence.
loudness() {
  sox -t raw -e signed -b 16 -r 44100 -c 1 "$1" -n stat 2>&1 | awk '/^Maximum amplitude/ { print $3 }'
}

# Whether a recording so far holds a sound (a sine of amplitude 0.5 records as 0.5).
heard_in() {
  awk -v a="$(loudness "$1")" 'BEGIN { exit !(a > 0.1) }'
}

# Whether a recording so far holds anything above an amplitude: a ring starts at a
# tenth of its volume and grows, and silence records as 0.
heard_above() { awk -v a="$(loudness "$2")" -v least="$1" 'BEGIN { exit !(a > least) }'; }

# The maximum amplitude of a recording from a byte offset on.
loudness_from() {
  tail -c +$(($2 + 1)) "$1" | sox -t raw -e signed -b 16 -r 44100 -c 1 - -n stat 2>&1 | awk '/^Maximum amplitude/ { print $3 }'
}

# How many times a sound starts in a recording: rises from silence to loud,
# measured over twentieths of a second.
onsets() {
  python3 - "$1" <<'PY'
import array, sys
data = open(sys.argv[1], 'rb').read()
samples = array.array('h', data[:len(data) // 2 * 2])
window, loud, count = 2205, False, 0
for start in range(0, len(samples) - window + 1, window):
    peak = max(abs(s) for s in samples[start:start + window]) / 32768
    if not loud and peak > 0.1:
        count, loud = count + 1, True
    elif loud and peak < 0.01:
        loud = False
print(count)
PY
}

# Repeats a shell condition every 0.1 s, at most n times.
wait_for() {
  local n=$1; shift
  for _ in $(seq "$n"); do
    eval "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# A fresh program folder with the clock and, optionally, its settings lines.
new_program_folder() {
  local folder
  folder=$(mktemp -d "$E2E_TMP/program.XXXX")
  cp "$TIKOTRON" "$folder/tikotron"
  cp "$(dirname "$TIKOTRON")/tikotron-sound" "$folder/"
  if [ $# -gt 0 ]; then
    { printf '[NASTAVENI]\r\n'; printf '%s\r\n' "$@"; } >"$folder/tikotron.ini"
  fi
  echo "$folder"
}

# Starts the clock of a program folder; extra environment as NAME=VALUE arguments.
start_clock() {
  local folder=$1; shift
  env "$@" "$folder/tikotron" >"$E2E_TMP/clock.log" 2>&1 &
  CLOCK_PID=$!
  E2E_PIDS+=($CLOCK_PID)
  # A loaded machine may take seconds to start it; the wait ends as soon as it shows.
  wait_for 300 "clock_window >/dev/null" || { describe_x_state >&2; fail "the clock's window did not appear ($folder)"; }
}

# Starts the clock of a program folder at a wall-clock time that stands until
# its window shows and then runs on: however long the start takes, the clock
# arms its alarm at that time, and aims its check at an alarm a few seconds on.
# Extra environment as for start_clock.
start_clock_at() {
  local time=$1 folder=$2; shift 2
  set_time "$time"
  start_clock "$folder" "${MOVABLE_TIME[@]}" "$@"
  set_time "@$time"
}

# Waits until the running clock has run for five seconds and the window of this
# id has stood still for a second (the window manager's placing done): a
# command or an answer is tested on such a clock as well as on a fresh one.
wait_until_settled() {
  local id=$1 before now
  wait_for 600 '[ "$(ps -o etimes= -p "$CLOCK_PID")" -ge 5 ]' || fail "the clock ended before it had run 5 s"
  before=$(outer_geometry "$id")
  # Polled once a second: the window must keep its place for that long.
  wait_for 30 'sleep 0.9; now=$(outer_geometry "$id"); [ "$now" = "$before" ] || { before=$now; false; }' ||
    fail "the window did not settle: $(outer_geometry "$id")"
}

# Ends the running clock and waits until it is gone: SIGTERM makes it save and
# close as its close box does, and a slow build may take a while over that, still
# holding its windows and whatever sound it plays.
stop_clock() {
  kill "$CLOCK_PID" 2>/dev/null || true
  wait "$CLOCK_PID" 2>/dev/null || true
}

# What a failed wait for a window leaves to go on.
describe_x_state() {
  echo "clock: $(kill -0 "$CLOCK_PID" 2>/dev/null && echo running || echo ended)"
  cat "$E2E_TMP/clock.log" 2>/dev/null || true
  echo "window manager: $(kill -0 "$OPENBOX_PID" 2>/dev/null && echo running || echo none)"
  cat "$E2E_TMP/openbox.log" 2>/dev/null || true
  echo "last search: $(cat "$E2E_TMP/x_search.err" 2>/dev/null)"
  xwininfo -root -tree | grep -i 'tikotron' || true
  local id
  for id in $(xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) "Tikotron".*/\1/p'); do
    xwininfo -id "$id" | grep -E 'Map State|geometry'
    xprop -id "$id" _NET_WM_PID WM_STATE _NET_WM_STATE
  done
}

# xdotool search, once more when it stopped on a window that vanished while it looked
# (Xlib's error ends it, with no result, as if nothing matched).
x_search() {
  local found
  for _ in 1 2 3 4 5; do
    found=$(xdotool search "$@" 2>"$E2E_TMP/x_search.err") || true
    grep -q 'X Error' "$E2E_TMP/x_search.err" || break
    sleep 0.1
  done
  [ -n "$found" ] && echo "$found"
  return 0
}

# The clock's visible windows whose title starts with "Tikotron" (xdotool's
# own matching ignores case).
clock_windows() {
  local id
  # --all: xdotool's default is to match either the pid or the name.
  for id in $(x_search --all --onlyvisible --pid "$CLOCK_PID" --name '^Tikotron'); do
    grep -q '^Tikotron' <<<"$(xdotool getwindowname "$id")" && echo "$id"
  done
  return 0
}

# The clock's visible window of exactly this title (a dialog of its own).
clock_dialog() {
  local id
  for id in $(x_search --all --onlyvisible --pid "$CLOCK_PID" --name "^$1\$"); do
    [ "$(xdotool getwindowname "$id")" = "$1" ] && { echo "$id"; return 0; }
  done
  return 1
}

# The clock's alarm dialog, while it rings.
alarm_dialog() { clock_dialog Alarm; }

# The program folder of the running clock, where its settings file is.
clock_folder() { dirname "$(readlink "/proc/$CLOCK_PID/exe")"; }

# Answers the clock's alarm dialog with a key, or with the window manager's close
# ("close": the close box, Alt+F4), and waits until the dialog is gone. The dialog
# takes no answer in its first second on the screen, so an answer that did not
# take is given again; each waits up to a tenth of a second times $2 (10) to take.
answer_alarm() {
  local answer=$1 wait=${2:-10} id
  for _ in 1 2 3 4 5; do
    id=$(alarm_dialog) || return 0
    if [ "$answer" = close ]; then
      wmctrl -i -c "$id"
    else
      xdotool windowactivate --sync "$id" key --clearmodifiers "$answer"
      xdotool keyup "$answer"
    fi
    wait_for "$wait" '! alarm_dialog' && return 0
  done
  return 1
}

# The first of them; awk reads them all, so that no early exit breaks the pipe.
clock_window() {
  clock_windows | awk 'NR == 1 {print; found = 1} END {exit !found}'
}

# The clock's icon in the tray host, if it shows one: the window of its class
# embedded in trayer's (xdotool's search does not reach embedded windows).
tray_icon() {
  local tray id
  for tray in $(x_search --class trayer); do
    for id in $(xwininfo -tree -id "$tray" | sed -n 's/^ *\(0x[0-9a-f]*\) "[^"]*": ("tikotron" "Tikotron").*/\1/p'); do
      grep -q 'IsViewable' <<<"$(xwininfo -id "$id" 2>/dev/null)" && { printf '%d\n' "$id"; return 0; }
    done
  done
  return 0
}

# Frame geometry of a window as the screen shows it: left top width height.
outer_geometry() {
  local id=$1 x y w h l r t b
  read -r x y w h < <(xwininfo -id "$id" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}')
  read -r l r t b < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  echo "$((x - ${l:-0})) $((y - ${t:-0})) $((w + ${l:-0} + ${r:-0})) $((h + ${t:-0} + ${b:-0}))"
}

# The colour of a client pixel of a window, as #RRGGBB.
pixel() {
  local id=$1 x=$2 y=$3
  import -window "$id" -crop "1x1+$x+$y" +repage -depth 8 txt:- | tail -n1 | grep -o '#[0-9A-F]\{6\}'
}

# Whether a colour (#RRGGBB) is among the 3 x 3 client pixels around x, y.
near() {
  local id=$1 x=$2 y=$3 colour=$4
  grep -q "$colour" <<<"$(import -window "$id" -crop "3x3+$((x - 1))+$((y - 1))" +repage -depth 8 txt:-)"
}

expect_eq() {
  [ "$2" = "$3" ] || fail "$1: expected '$3', got '$2'"
}

# Waits up to five seconds for a command's output to become the value expected,
# then compares: what an answer changes (the file, the caption) follows its
# dialog's going by a moment.
expect_soon() {
  local what=$1 expected=$2; shift 2
  local -a command=("$@")
  wait_for 50 '[ "$("${command[@]}")" = "$expected" ]' || true
  expect_eq "$what" "$("${command[@]}")" "$expected"
}

# A value of the settings file, by key.
ini_value() {
  tr -d '\r' <"$1/tikotron.ini" | sed -n "s/^$2=//p" | awk 'NR == 1'
}

# A desktop notification service of the test's own on the session bus
# (notification_server.py on Debian's Python, which has python3-dbus), its
# options as arguments. The calls it takes go to $NOTIFY_CALLS.
NOTIFY_CALLS="$E2E_TMP/notifications"
start_notification_server() {
  rm -f "$NOTIFY_CALLS"
  /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/notification_server.py" "$NOTIFY_CALLS" "$@" \
    >"$E2E_TMP/notification_server.log" 2>&1 &
  NOTIFY_SERVER_PID=$!
  E2E_PIDS+=($NOTIFY_SERVER_PID)
  wait_for 100 '[ -e "$NOTIFY_CALLS" ]' ||
    { cat "$E2E_TMP/notification_server.log" >&2; fail "the notification service did not start"; }
}

stop_notification_server() {
  kill "$NOTIFY_SERVER_PID"
  wait "$NOTIFY_SERVER_PID" 2>/dev/null || true
}

# How many calls of a name (Notify, CloseNotification) the service took.
notify_count() { grep -c "\"call\": \"$1\"" "$NOTIFY_CALLS" || true; }

# A field of the last Notify the service took, by its keys into the JSON
# object: a text as it is, anything else as JSON.
notified() {
  /usr/bin/python3 - "$NOTIFY_CALLS" "$@" <<'PY'
import json, sys
value = [c for c in map(json.loads, open(sys.argv[1])) if c["call"] == "Notify"][-1]
for key in sys.argv[2:]:
    value = value[key]
print(value if isinstance(value, str) else json.dumps(value, ensure_ascii=False, sort_keys=True))
PY
}

# Starts Xvfb on a free display with i3, a tiling window manager, in a minimal
# configuration: no borders, no bar. The clock's window fills the screen as a tile.
e2e_begin_i3() {
  start_xvfb
  printf '# i3 config file (v4)\nfont pango:monospace 8\ndefault_border none\nbar {\n  mode invisible\n}\n' >"$E2E_TMP/i3.conf"
  i3 -c "$E2E_TMP/i3.conf" >"$E2E_TMP/i3.log" 2>&1 &
  E2E_PIDS+=($!)
  wait_for 150 'xprop -root I3_SOCKET_PATH | grep -q /' || fail "i3 did not start: $(cat "$E2E_TMP/i3.log")"
}

# The accessibility bus of this test's own, on its session bus: a clock started
# with "${A11Y[@]}" in its environment is on it, and a11y_tree (a11y_tree.py on
# Debian's Python, which holds the AT-SPI bindings) reads what a screen reader
# reads of it.
A11Y=(QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
A11Y_PY=/usr/bin/python3
A11Y_TREE="$(dirname "${BASH_SOURCE[0]}")/a11y_tree.py"
start_accessibility_bus() {
  "$A11Y_PY" -c 'import pyatspi' 2>/dev/null || skip "no AT-SPI bindings (python3-pyatspi)"
  [ -x /usr/libexec/at-spi-bus-launcher ] || skip "no accessibility bus (at-spi2-core)"
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_TMP/a11y.log" 2>&1 &
  E2E_PIDS+=($!)
  wait_for 100 'dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress' ||
    fail "the accessibility bus did not start: $(cat "$E2E_TMP/a11y.log")"
}
a11y_tree() { "$A11Y_PY" "$A11Y_TREE" tree; }

# Every test has both buses of its own from the start.
start_bus session
start_bus system
