#!/usr/bin/env bash
# The ring told on the desktop, through a notification service of the test's own
# on the session bus: what the notification says and carries, its three actions
# answering as the dialog's buttons do, its withdrawal at every answer and at a
# quit, a dismissal that is no answer; and a ring as before with a service that
# takes no actions, one that never answers, and none at all.
TIKOTRON=$1
source "$(dirname "$0")/lib.sh"
e2e_begin

# A clock whose time runs from 06:59:57 once it shows, with its alarm at
# 07:00:00 and a text with markup's characters: it rings some 3 s later.
start_ringing_clock() {
  start_clock_at "2026-12-15 06:59:57" \
    "$(new_program_folder AlarmPov=1 AlarmHod=7 AlarmMin=0 AlarmSec=0 AlarmPlay=0 "AlarmText=<b>Vstávej</b> & jdi")"
}

wait_for_ring() {
  wait_for 600 alarm_dialog || { describe_x_state >&2; fail "the alarm dialog did not appear"; }
  DIALOG_SEEN=$(date +%s%N)
}

# Starts a ringing clock and waits for the ring.
ring_soon() {
  start_ringing_clock
  wait_for_ring
}

# Waits for the ring's notification after COUNT Notify calls: ID is its id.
wait_for_notification() {
  local before=$1
  wait_for 100 '[ "$(notify_count Notify)" -gt "$before" ]' || fail "the ring was not notified: $(cat "$NOTIFY_CALLS")"
  ID=$(notified id)
}

# Rings as ring_soon and waits for the ring's notification: ID is its id.
ring_and_notify() {
  local before
  before=$(notify_count Notify)
  ring_soon
  wait_for_notification "$before"
}

# The dialog takes no key as an answer for a moment after it shows, nor one
# that follows another key within a second: Escape again, after more than a
# second, until it answers.
answer_with_escape() {
  for _ in $(seq 50); do
    xdotool windowactivate --sync "$(alarm_dialog)" key --clearmodifiers Escape 2>/dev/null || true
    xdotool keyup Escape
    wait_for 12 '! alarm_dialog' && return 0
  done
  fail "Escape did not answer"
}

# The user's doing on the notification service (its test interface).
as_user() {
  dbus-send --session --print-reply --dest=org.freedesktop.Notifications /org/freedesktop/Notifications \
    "org.tikotron.test.NotificationUser.$1" "${@:2}" >/dev/null
}

# Whether the notification of an id was withdrawn: replaced by its ended form,
# which expires soon and offers nothing, then closed.
withdrawn() {
  /usr/bin/python3 - "$NOTIFY_CALLS" "$1" <<'PY'
import json, sys
calls = [json.loads(line) for line in open(sys.argv[1])]
id = int(sys.argv[2])
ended = [n for n, c in enumerate(calls) if c["call"] == "Notify" and c["replaces"] == id]
closed = [n for n, c in enumerate(calls) if c["call"] == "CloseNotification" and c["id"] == id]
assert ended and closed and ended[0] < closed[0], "not replaced, then closed"
replacement = calls[ended[0]]
assert replacement["body"] == "Budík už nezvoní." and replacement["actions"] == [], replacement
assert 0 < replacement["timeout"] <= 5000 and replacement["hints"]["urgency"] == 1, replacement
PY
}

# The X window that has the keyboard focus (openbox's active window).
active_window() { xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //' | xargs printf '%d\n'; }

start_notification_server
ring_and_notify
expect_eq "application" "$(notified app)" "Tikotron"
expect_eq "icon" "$(notified icon)" "tikotron"
expect_eq "summary" "$(notified summary)" "Budík 07:00:00"
expect_eq "body, its markup escaped" "$(notified body)" "&lt;b&gt;Vstávej&lt;/b&gt; &amp; jdi"
expect_eq "hints" "$(notified hints)" \
  '{"desktop-entry": "tikotron", "resident": true, "urgency": 2}'
expect_eq "actions" "$(notified actions)" \
  '["default", "Ukázat budík", "vypnout", "Vypnout", "zdrimnout", "Zdřímnout si", "opakovat", "Opakovat"]'
expect_eq "expiry" "$(notified timeout)" 0
# This copy's icon is in no icon theme: it goes as a picture.
expect_eq "picture" "$(notified image width) $(notified image height) $(notified image rowstride) \
$(notified image alpha) $(notified image bits) $(notified image channels) $(notified image bytes)" "64 64 256 true 8 4 16384"
(($(notified image drawn) > 1000)) || fail "the picture is blank: $(notified image)"
pass "the ring is notified: critical, resident, never expiring, with the desktop's sound where the clock plays none, its text escaped, the three answers as actions, the icon as a picture"
stop_clock
wait_for 100 "withdrawn $ID" || fail "a quit while ringing left the notification"
pass "a quit while ringing withdraws the notification"

# The dialog takes no answer for a moment after it shows, the notification's
# actions included: the action again until it answers.
invoke_until_answered() {
  for _ in $(seq 50); do
    as_user Invoke "uint32:$ID" "string:$1"
    wait_for 3 '! alarm_dialog' && return 0
  done
  fail "the action $1 did not answer"
}

# Each action answers as its button: what the file and the caption then show (a
# snooze rings 5 minutes after the answer, which comes a second or two after 07:00:00).
while IFS='|' read -r key stored caption; do
  ring_and_notify
  invoke_until_answered "$key"
  expect_soon "alarm on after $key" "$stored" ini_value "$(clock_folder)" AlarmPov
  wait_for 100 '[[ "$(xdotool getwindowname "$(clock_window)")" =~ ^$caption$ ]]' ||
    fail "caption after $key: $(xdotool getwindowname "$(clock_window)")"
  wait_for 100 "withdrawn $ID" || fail "the notification stayed after $key: $(cat "$NOTIFY_CALLS")"
  stop_clock
  pass "the action $key answers as its button and withdraws the notification"
done <<'CASES'
vypnout|0|Tikotron
zdrimnout|1|Tikotron - \(Alarm: 07:05:0[0-9]\)
opakovat|1|Tikotron - \(Alarm: 07:00:00\)
CASES

# "Vypnout" chosen as soon as the notification shows, in the dialog's first
# second, answers nothing; "Opakovat" chosen after it answers. Checked where the
# first choice came within half a second of the dialog's showing, as it does but
# on a machine too loaded to tell.
ring_and_notify
as_user Invoke "uint32:$ID" "string:vypnout"
took=$((($(date +%s%N) - DIALOG_SEEN) / 1000000))
invoke_until_answered opakovat
if ((took < 500)); then
  expect_eq "alarm on after an action in the first second" "$(ini_value "$(clock_folder)" AlarmPov)" "1"
  expect_soon "caption after an action in the first second" "Tikotron - (Alarm: 07:00:00)" xdotool getwindowname "$(clock_window)"
  pass "an action in the dialog's first second ($took ms after it showed) answers nothing"
else
  echo "NOTE: the first action came $took ms after the dialog showed: the first second not checked"
fi
stop_clock

ring_and_notify
answer_with_escape
wait_for 100 "withdrawn $ID" || fail "the dialog's answer left the notification"
# The notification is withdrawn as the dialog hides, just before the answer is saved.
expect_soon "alarm on after Escape" "0" ini_value "$(clock_folder)" AlarmPov
stop_clock
pass "the dialog's answer withdraws the notification"

# Another program on the bus sends the service's signal, "zdrimnout", then has the user
# choose "vypnout": the signal reaches the clock first, and only the user's answer counts.
ring_and_notify
# Both again until one answers: the dialog takes none in its first second.
forge_then_choose() {
  /usr/bin/python3 - "$ID" <<'PY'
import sys
import dbus
import dbus.lowlevel

bus = dbus.SessionBus()
id = dbus.UInt32(int(sys.argv[1]))
forged = dbus.lowlevel.SignalMessage("/org/freedesktop/Notifications", "org.freedesktop.Notifications", "ActionInvoked")
forged.append(id, "zdrimnout", signature="us")
bus.send_message(forged)
bus.get_object("org.freedesktop.Notifications", "/org/freedesktop/Notifications").Invoke(
    id, "vypnout", dbus_interface="org.tikotron.test.NotificationUser")
PY
}
for _ in $(seq 50); do
  forge_then_choose
  wait_for 3 '! alarm_dialog' && break
done
wait_for 100 '! alarm_dialog' || fail "the user's action did not answer"
expect_soon "alarm on after a signal of another program" "0" ini_value "$(clock_folder)" AlarmPov
expect_soon "caption after a signal of another program" "Tikotron" xdotool getwindowname "$(clock_window)"
stop_clock
pass "a notification's action sent by another program is no answer"

ring_and_notify
as_user Dismiss "uint32:$ID"
! wait_for 20 '! alarm_dialog' || fail "dismissing the notification answered the ring"
expect_eq "alarm on after the dismissal" "$(ini_value "$(clock_folder)" AlarmPov)" "1"
answer_with_escape
stop_clock
pass "a dismissed notification is no answer"
stop_notification_server

start_notification_server --plain
ring_and_notify
expect_eq "actions where the service takes none" "$(notified actions)" "[]"
expect_eq "body where the service reads no markup" "$(notified body)" "<b>Vstávej</b> & jdi"
answer_with_escape
wait_for 100 "withdrawn $ID" || fail "the answer left the notification"
stop_clock
pass "a service without actions gets the notification without them"
stop_notification_server

# A service that starts after the clock, once the clock has looked for one and
# found none (as a desktop's own does, started beside it at login): the ring is
# notified, and withdrawn at the answer.
monitor="$E2E_TMP/bus"
dbus-monitor --session >"$monitor" 2>&1 &
E2E_PIDS+=($!)
wait_for 100 'grep -q NameAcquired "$monitor"' || fail "dbus-monitor did not start"
start_ringing_clock
wait_for 100 'grep -q "member=GetCapabilities" "$monitor"' || fail "the clock did not look for a service"
wait_for 100 '(($(ps -o etimes= -p "$CLOCK_PID") >= 3))'
start_notification_server
wait_for_ring
wait_for_notification 0
expect_eq "actions of a service that came later" "$(notified actions)" \
  '["default", "Ukázat budík", "vypnout", "Vypnout", "zdrimnout", "Zdřímnout si", "opakovat", "Opakovat"]'
answer_with_escape
wait_for 100 "withdrawn $ID" || fail "the answer left the notification of a service that came later"
stop_clock
stop_notification_server
pass "a service that starts 3 s after the clock notifies the ring"

# No service as the alarm rings; one starts while it rings: it shows the ring,
# and its action answers.
ring_soon
start_notification_server
wait_for_notification 0
invoke_until_answered vypnout
expect_soon "alarm on after the action" "0" ini_value "$(clock_folder)" AlarmPov
stop_clock
pass "a service that starts while the alarm rings shows the ring"

# The service goes while the alarm rings and comes back as another program: the
# new one shows the ring, takes the answer from its action and the withdrawal.
ring_and_notify
stop_notification_server
start_notification_server
wait_for_notification 0
expect_eq "summary shown by the service come back" "$(notified summary)" "Budík 07:00:00"
invoke_until_answered opakovat
wait_for 100 "withdrawn $ID" || fail "the answer left the notification of the service come back"
stop_clock
pass "a service that goes and comes back during the ring shows it again and answers it"

# A copy whose icon the icon theme has: no picture. Another program has the keys
# as the alarm rings; a click on the notification (its "default" action) brings
# the dialog up with the keys, and Escape then answers it.
icons="$HOME/.local/share/icons/hicolor/scalable/apps"
mkdir -p "$icons"
cp "$(dirname "$0")/../../resources/tikotron.svg" "$icons/"
start_ringing_clock
xmessage -name e2e-other "another program" >/dev/null 2>&1 &
E2E_PIDS+=($!)
wait_for 100 '[ -n "$(x_search --onlyvisible --classname e2e-other)" ]' || fail "the other program's window did not show"
other=$(x_search --onlyvisible --classname e2e-other)
xdotool windowactivate --sync "$other"
wait_for_ring
wait_for_notification 0
! notified image >/dev/null 2>&1 || fail "a picture sent where the theme has the icon"
pass "where the icon theme has the icon, no picture is sent"
expect_eq "focus as the alarm rings" "$(active_window)" "$other"
as_user Invoke "uint32:$ID" "string:default"
wait_for 50 '[ "$(active_window)" = "$(alarm_dialog)" ]' || fail "the default action did not bring the dialog up"
alarm_dialog >/dev/null || fail "the default action answered the alarm"
# Each Escape after a quiet second: keys closer together are typing, which the dialog does not take.
for _ in $(seq 20); do
  xdotool key Escape; xdotool keyup Escape
  wait_for 12 '! alarm_dialog' && break
done
! alarm_dialog || fail "Escape did not reach the dialog brought up"
stop_clock
pass "a click on the notification brings the dialog up, with the keys"
rm -r "$icons"
stop_notification_server

# A notification whose id comes after the answer is withdrawn when it comes.
start_notification_server --slow
ring_and_notify
answer_with_escape
wait_for 100 '[ "$(notify_count CloseNotification)" -ge 1 ]' || fail "a notification answered before its id came stayed"
expect_eq "withdrawn" "$(grep CloseNotification "$NOTIFY_CALLS")" '{"call": "CloseNotification", "id": 1}'
stop_clock
pass "a notification whose id comes after the answer is withdrawn"
stop_notification_server

# A service that never answers, and none at all: the ring is as it was, with no
# error box, and the dialog takes its answer as soon as it takes keys: well
# within the 5 s that a call may wait, which would hold a clock that waited.
for service in hung none; do
  [ "$service" = hung ] && start_notification_server --hung
  ring_soon
  [ "$service" = none ] || wait_for 100 '[ "$(notify_count Notify)" -ge 1 ]' || fail "no Notify reached the hung service"
  asked=$(date +%s%N)
  ! clock_dialog Tikotron || fail "an error box with service: $service"
  answer_with_escape
  took=$((($(date +%s%N) - asked) / 1000000))
  ((took < 3500)) || fail "the answer took $took ms with service: $service"
  expect_soon "alarm on after Escape with service: $service" "0" ini_value "$(clock_folder)" AlarmPov
  stop_clock
  [ "$service" = none ] || stop_notification_server
  pass "with service: $service, the ring is as before (answered in $took ms)"
done
