#!/usr/bin/env bash
# A tray that takes icons as StatusNotifier items over D-Bus, as most panels do: the
# icon registers with the tray's watcher and carries the caption as its tooltip, its
# menu is the tray menu, and a click on it (an activation) brings the window back.
TIKOTRON=$1
source "$(dirname "$0")/lib.sh"
e2e_begin

# The tray's watcher, on this test's own session bus (Debian's Python, which has python3-dbus);
# the file named by items lists the items registered with it.
start_watcher() {
  items=$(mktemp -u "$E2E_TMP/items.XXXX")
  /usr/bin/python3 "$(dirname "$0")/statusnotifier_watcher.py" "$items" >"$E2E_TMP/watcher.log" 2>&1 &
  WATCHER_PID=$!
  E2E_PIDS+=($WATCHER_PID)
  wait_for 100 '[ -e "$items" ]' || { cat "$E2E_TMP/watcher.log" >&2; fail "the watcher did not start"; }
}
start_watcher

# Hides the clock into the tray; ITEM is then the bus name of its icon's new item.
hide_into_tray() {
  local before
  before=$(wc -l <"$items")
  xdotool windowactivate --sync "$(clock_window)" key ctrl+m
  wait_for 50 '[ -z "$(clock_windows)" ]' || fail "the window did not hide"
  wait_for 50 '[ "$(wc -l <"$items")" -gt "$before" ]' || fail "no item registered with the watcher"
  ITEM=$(tail -n1 "$items")
}

on_bus() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner "string:$1" |
    grep -q 'boolean true'
}

item_call() {
  dbus-send --session --print-reply --dest="$ITEM" /StatusNotifierItem "$@"
}

folder=$(new_program_folder)
start_clock "$folder"
hide_into_tray
# ToolTip is (icon name, icon pictures, title, text): the title is the caption.
tooltip=$(item_call org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierItem string:ToolTip)
grep -q 'string "Tikotron"' <<<"$tooltip" || fail "the tooltip is not the caption: $tooltip"
# The title panels list the item under, as hidden items are.
title=$(item_call org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierItem string:Title)
grep -q 'string "Tikotron"' <<<"$title" || fail "the item's title is not Tikotron: $title"
pass "hidden into the tray as a StatusNotifier item titled Tikotron, the caption as its tooltip"

# A panel reads the item's menu over D-Bus (dbusmenu) and sends its clicks back.
dbusmenu() {
  /usr/bin/python3 - "$ITEM" "$@" <<'PY'
import sys, dbus
bus = dbus.SessionBus()
item = bus.get_object(sys.argv[1], '/StatusNotifierItem')
path = item.Get('org.kde.StatusNotifierItem', 'Menu', dbus_interface='org.freedesktop.DBus.Properties')
menu = dbus.Interface(bus.get_object(sys.argv[1], path), 'com.canonical.dbusmenu')
menu.AboutToShow(0)
_, (_, _, children) = menu.GetLayout(0, -1, ['label', 'type', 'toggle-type'])
items = [(int(c[0]), str(c[1].get('label', '')), str(c[1].get('toggle-type', ''))) for c in children
         if c[1].get('type', '') != 'separator']
if sys.argv[2] == 'labels':
    print(path, '|'.join(label + ('[' + toggle + ']' if toggle else '') for _, label, toggle in items))
else:
    menu.Event([i for i, label, _ in items if label.replace('_', '') == sys.argv[2]][0], 'clicked', dbus.Int32(0), dbus.UInt32(0))
PY
}
labels=$(dbusmenu labels) || fail "the item's menu cannot be read: $labels"
expect_eq "the item's menu" "$labels" "/MenuBar _Zobrazit|_Nastavení...|_Spouštět po přihlášení[checkmark]|_Konec"
dbusmenu Konec || fail "the menu took no click"
wait_for 100 '! kill -0 "$CLOCK_PID"' || fail "Konec from the panel's menu did not end the clock"
pass "a panel reads the tray menu over D-Bus, and its Konec ends the clock"
start_clock "$folder"
hide_into_tray

# A host without a menu of its own asks the item for one; its "&Zobrazit" answers the key Z.
# Asked again, as a user clicks again, where the first menu opened just before
# the clock's deactivation: Qt deactivates the program a moment after its window
# has gone (later on a loaded machine) and closes the popups open then.
windows=$(x_search --all --onlyvisible --pid "$CLOCK_PID" --name '')
menu_open() { [ "$(x_search --all --onlyvisible --pid "$CLOCK_PID" --name "")" != "$windows" ]; }
for _ in 1 2 3; do
  item_call org.kde.StatusNotifierItem.ContextMenu int32:10 int32:10 >/dev/null
  # A sanitizer build on a loaded machine takes seconds over it.
  wait_for 70 menu_open && break
done
menu_open || fail "no menu"
xdotool key z; xdotool keyup z
wait_for 50 'clock_window' || fail "the menu's Z did not bring the window back"
wait_for 50 '! on_bus "$ITEM"' || fail "the item stayed on the bus"
pass "the icon's menu is the tray menu"

hide_into_tray
item_call org.kde.StatusNotifierItem.Activate int32:10 int32:10 >/dev/null
wait_for 50 'clock_window' || fail "a click did not bring the window back"
wait_for 50 '! on_bus "$ITEM"' || fail "the item stayed on the bus"
pass "a click on the icon brings the window back and removes the icon"

# A panel that starts after the clock, as at a login where the clock starts first:
# the tray command is off until it comes, and then hides into it. (Qt keeps its first choice
# of a kind of tray icon for the program's life: made at the start, the icon would
# never reach that panel.)
stop_clock
kill "$WATCHER_PID"
wait "$WATCHER_PID" 2>/dev/null || true
wait_for 50 '! on_bus org.kde.StatusNotifierWatcher' || fail "the watcher stayed on the bus"
start_clock "$folder"
wait_until_settled "$(clock_window)"
xdotool windowactivate --sync "$(clock_window)" key ctrl+m && xdotool keyup ctrl+m
! wait_for 20 '[ -z "$(clock_windows)" ]' || fail "the window hid with no tray to come back from"
start_watcher
# The panel's host reaches the clock in its own time: pressed again until the window hides.
wait_for 50 'xdotool key ctrl+m && xdotool keyup ctrl+m; [ -z "$(clock_windows)" ]' ||
  fail "Ctrl+M did not hide the window into the panel that came after the clock"
wait_for 50 '[ -s "$items" ]' || fail "no item registered with the panel that came after the clock"
ITEM=$(tail -n1 "$items")
item_call org.kde.StatusNotifierItem.Activate int32:10 int32:10 >/dev/null
wait_for 50 'clock_window' || fail "a click on the late panel's icon did not bring the window back"
pass "a panel that starts after the clock takes its icon"
