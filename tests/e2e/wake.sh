#!/usr/bin/env bash
# The machine woken for the alarm and kept up for it. As an ordinary user, the
# clock's wake helper (given CAP_WAKE_ALARM as the package's postinst does)
# holds an alarm timer two minutes before the next ring, re-armed or disarmed
# by the alarm's switch and a new time; without the capability the clock runs
# as before. logind's locks (a stand-in on the test's own system bus) are held
# from before the ring until its answer or a quit, and a logind that never
# answers delays no ring.
TIKOTRON=$1
source "$(dirname "$0")/lib.sh"
e2e_begin
command -v setcap >/dev/null || skip "setcap (libcap2-bin) is not installed"
[ "$(id -u)" = 0 ] || skip "giving a program a capability needs root"

# The seconds left on the wake helper's alarm timer: 0 when disarmed, nothing without one.
wake_timer_left() {
  local helper fd
  helper=$(pgrep -P "$CLOCK_PID" -x tikotron-wake) || return 0
  for fd in /proc/"$helper"/fd/*; do
    [[ $(readlink "$fd") == *timerfd* ]] || continue
    grep -q '^clockid: 8$' "/proc/$helper/fdinfo/${fd##*/}" || continue
    sed -n 's/^it_value: (\([0-9]*\),.*/\1/p' "/proc/$helper/fdinfo/${fd##*/}"
  done
}
# Whether the timer is armed about $1 seconds ahead.
armed_about() { local left; left=$(wake_timer_left); [ -n "$left" ] && ((left > $1 - 30 && left <= $1)); }

# A program folder that nobody may use, its settings beside the program; the
# alarm at a wall-clock time $1 seconds from now (the helper sees the real clock).
nobodys_folder() {
  local shared=$E2E_TMP/shared hour minute second
  mkdir -p "$shared" && chmod 711 "$E2E_TMP" "$shared"
  read -r hour minute second <<<"$(date -d "@$(($(date +%s) + $1))" '+%-H %-M %-S')"
  FOLDER=$(mktemp -d "$shared/program.XXXX")
  cp "$TIKOTRON" "$(dirname "$TIKOTRON")/tikotron-sound" "$(dirname "$TIKOTRON")/tikotron-wake" "$FOLDER/"
  printf '[NASTAVENI]\r\nAlarmPov=1\r\nAlarmHod=%s\r\nAlarmMin=%s\r\nAlarmSec=%s\r\nAlarmPlay=0\r\n' \
    "$hour" "$minute" "$second" >"$FOLDER/tikotron.ini"
  mkdir -p "$FOLDER/home" "$FOLDER/run" && chmod 700 "$FOLDER/run"
  chown -R nobody:nogroup "$FOLDER" && chmod 755 "$FOLDER"
}
start_nobodys_clock() {
  setpriv --reuid=65534 --regid=65534 --clear-groups env -i DISPLAY="$DISPLAY" PATH=/usr/bin:/bin \
    HOME="$FOLDER/home" XDG_RUNTIME_DIR="$FOLDER/run" LC_ALL=C.UTF-8 "$FOLDER/tikotron" >"$E2E_TMP/clock.log" 2>&1 &
  CLOCK_PID=$!
  E2E_PIDS+=($CLOCK_PID)
  wait_for 300 'clock_window >/dev/null' || { describe_x_state >&2; fail "nobody's clock did not show"; }
}
press() { xdotool windowactivate --sync "$(clock_window)" key --clearmodifiers "$1"; xdotool keyup "$1"; }

nobodys_folder 7200
setcap cap_wake_alarm+ep "$FOLDER/tikotron-wake"
start_nobodys_clock
wait_for 100 'armed_about 7080' || fail "no wake timer two minutes before an alarm 2 h ahead: $(wake_timer_left)"
pass "an ordinary user's clock has its helper arm the wake timer 2 h - 2 min ahead"
wait_until_settled "$(clock_window)"
press ctrl+b
wait_for 100 '[ "$(wake_timer_left)" = 0 ]' || fail "the alarm switched off left the wake timer at $(wake_timer_left)"
press ctrl+b
wait_for 100 'armed_about 7080' || fail "the alarm switched on again did not arm the wake timer: $(wake_timer_left)"
read -r hour minute second <<<"$(date -d "@$(($(date +%s) + 3 * 3600))" '+%H %M %S')"
press ctrl+a
wait_for 100 'clock_dialog "Čas buzení"' || fail "the time prompt did not open"
xdotool key --clearmodifiers ctrl+a && xdotool type "$hour:$minute:$second" && xdotool key Return && xdotool keyup Return
wait_for 100 'armed_about 10680' || fail "a new time 3 h ahead did not re-arm the wake timer: $(wake_timer_left)"
pass "the switch and a new time disarm and re-arm it"
helper=$(pgrep -P "$CLOCK_PID" -x tikotron-wake) || fail "no wake helper under the clock"
kill "$CLOCK_PID"; wait "$CLOCK_PID" 2>/dev/null || true
# This clock's helper: other tests' clocks, run at once, have theirs.
wait_for 50 '[ "$(ps -o comm= -p "$helper")" != tikotron-wake ]' || fail "the wake helper outlived the clock"

nobodys_folder 7200
start_nobodys_clock
wait_until_settled "$(clock_window)"
[ -z "$(wake_timer_left)" ] || fail "a helper without the capability holds a timer"
press ctrl+b; press ctrl+b
kill -0 "$CLOCK_PID" || fail "the clock ended without the capability"
pass "without the capability the clock runs as before"
kill "$CLOCK_PID"; wait "$CLOCK_PID" 2>/dev/null || true

# A resume as a shown clock meets it: its wall clock jumps (the monotonic clock
# stood still) to 2 s before the alarm: the dialog within 4 s; a jump back over
# the alarm time rings it no second time; a jump past the next day's rings late at once.
start_clock_at "2026-12-15 05:00:00" "$(new_program_folder AlarmPov=1 AlarmHod=7 AlarmMin=0 AlarmSec=0 AlarmPlay=0)"
wait_until_settled "$(clock_window)"
set_time "@2026-12-15 06:59:58"
jumped=$(date +%s%N)
# Bounded generously for a loaded machine: bench/resume.sh measures the time itself.
wait_for 200 alarm_dialog || fail "no ring within 20 s of a jump to 2 s before the alarm"
pass "a jump to 2 s before the alarm rings it $((($(date +%s%N) - jumped) / 1000000)) ms later"
answer_alarm alt+o || fail "the dialog took no answer" # Opakovat: on for the next day
set_time "@2026-12-15 06:59:57"
wait_for 60 alarm_dialog && fail "a jump back over the alarm time rang it again"
set_time "@2026-12-16 07:10:00"
wait_for 200 alarm_dialog || fail "a jump past the next day's alarm did not ring late"
pass "a jump back rings nothing again, a jump past the alarm rings late at once"
answer_alarm Escape || fail "the late ring took no answer"
stop_clock

# logind's locks, held from before the ring until the answer, and at a quit.
LOCKS=$E2E_TMP/locks
start_logind() {
  rm -f "$LOCKS"
  /usr/bin/python3 "$(dirname "$0")/login1_server.py" "$LOCKS" "$@" >"$E2E_TMP/logind.log" 2>&1 &
  LOGIND_PID=$!
  E2E_PIDS+=($LOGIND_PID)
  wait_for 100 '[ -e "$LOCKS" ]' || { cat "$E2E_TMP/logind.log" >&2; fail "the stand-in logind did not start"; }
}
locks() { grep -c "\"call\": \"$1\"" "$LOCKS" || true; }
ring_soon() {
  start_clock_at "2026-12-15 06:59:57" "$(new_program_folder AlarmPov=1 AlarmHod=7 AlarmMin=0 AlarmSec=0 AlarmPlay=0)"
  wait_for 300 alarm_dialog || { describe_x_state >&2; fail "the alarm dialog did not appear"; }
}

start_logind --refuse-lid
ring_soon
[ "$(locks Inhibit)" -ge 1 ] || fail "no lock was taken before the ring"
grep -q '"what": "sleep:idle".*"mode": "block"' "$LOCKS" || fail "the lock is not a block on sleep and idle: $(cat "$LOCKS")"
[ "$(locks Released)" = 0 ] || fail "a lock went before the answer"
answer_alarm Return || fail "the dialog took no answer"
wait_for 50 '[ "$(locks Released)" = 1 ]' || fail "the answer left the lock held: $(cat "$LOCKS")"
pass "a lock on sleep and idle is held from before the ring until the answer"
stop_clock

ring_soon
wait_for 50 '[ "$(locks Inhibit)" -ge 3 ]' || fail "the second ring took no lock"
stop_clock
wait_for 50 '[ "$(locks Released)" = 2 ]' || fail "a quit while ringing left the lock held: $(cat "$LOCKS")"
pass "a quit while ringing lets the lock go"
kill "$LOGIND_PID"; wait "$LOGIND_PID" 2>/dev/null || true

start_logind --hung
t0=$(date +%s)
ring_soon
(($(date +%s) - t0 < 15)) || fail "a logind that never answers delayed the ring"
answer_alarm Return || fail "the dialog took no answer"
pass "a logind that never answers delays no ring"
stop_clock
