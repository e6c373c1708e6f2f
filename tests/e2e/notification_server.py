#!/usr/bin/python3
"""A desktop's notification service on the session bus, for tests.

Writes each call it takes to the file given as the first argument, one JSON
object a line (the file appears once the service owns its bus name):
{"call": "Notify", "id": ..., "app": ..., "icon": ..., "summary": ..., "body": ...,
 "actions": [...], "hints": {...}, "timeout": ..., "replaces": ...} and {"call": "CloseNotification", "id": ...};
a picture sent as the hint "image-data" is not among the hints but in "image":
{"width": ..., "height": ..., "rowstride": ..., "alpha": ..., "bits": ..., "channels": ...,
 "bytes": ..., "drawn": how many of its pixels are not wholly transparent}.
With --plain it lists neither the "actions" nor the "body-markup" capability;
A Notify that replaces a notification keeps its id.
With --hung it records Notify but never answers it, as a stuck service does;
with --slow it answers Notify after SLOW_SECONDS.
The test plays the user through the interface TEST: Invoke(id, key) emits
ActionInvoked, Dismiss(id) emits NotificationClosed with the reason "dismissed".
"""
import json
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

NOTIFICATIONS = "org.freedesktop.Notifications"
TEST = "org.tikotron.test.NotificationUser"
DISMISSED = 2
SLOW_SECONDS = 4


def plain(value):
    """A D-Bus value as JSON takes it: a byte as a number, a boolean as a boolean."""
    if isinstance(value, dbus.Boolean):
        return bool(value)
    if isinstance(value, (dbus.Byte, dbus.Int32, dbus.UInt32, dbus.Int64, dbus.UInt64)):
        return int(value)
    if isinstance(value, dbus.String):
        return str(value)
    return repr(value)


def picture(value):
    """The hint "image-data" (iiibiiay) as its figures, its bytes counted."""
    width, height, rowstride, alpha, bits, channels, data = value
    data = bytes(data)
    drawn = sum(1 for row in range(height) for x in range(width)
                if not alpha or data[row * rowstride + x * channels + channels - 1])
    return {"width": int(width), "height": int(height), "rowstride": int(rowstride), "alpha": bool(alpha),
            "bits": int(bits), "channels": int(channels), "bytes": len(data), "drawn": drawn}


class Server(dbus.service.Object):
    def __init__(self, bus, record, capabilities, options):
        super().__init__(bus, "/org/freedesktop/Notifications")
        self.record = record
        self.capabilities = capabilities
        self.options = options
        self.unanswered = []
        self.last_id = 0

    def write(self, **call):
        with open(self.record, "a") as record:
            record.write(json.dumps(call, ensure_ascii=False) + "\n")

    @dbus.service.method(NOTIFICATIONS, out_signature="as")
    def GetCapabilities(self):
        return self.capabilities

    @dbus.service.method(NOTIFICATIONS, out_signature="ssss")
    def GetServerInformation(self):
        return ("test", "tikotron", "1", "1.2")

    @dbus.service.method(NOTIFICATIONS, in_signature="susssasa{sv}i", out_signature="u",
                         async_callbacks=("reply", "error"))
    def Notify(self, app, replaces, icon, summary, body, actions, hints, timeout, reply, error):
        if not replaces:
            self.last_id += 1
        image = hints.pop("image-data", None)
        self.write(call="Notify", id=replaces or self.last_id, app=str(app), replaces=int(replaces), icon=str(icon),
                   summary=str(summary), body=str(body), actions=[str(a) for a in actions],
                   hints={str(k): plain(v) for k, v in hints.items()}, timeout=int(timeout),
                   **({"image": picture(image)} if image is not None else {}))
        id = replaces or self.last_id
        if "--hung" in self.options:
            self.unanswered.append(reply)
        elif "--slow" in self.options:
            GLib.timeout_add_seconds(SLOW_SECONDS, lambda: reply(id))
        else:
            reply(id)

    @dbus.service.method(NOTIFICATIONS, in_signature="u")
    def CloseNotification(self, id):
        self.write(call="CloseNotification", id=int(id))

    @dbus.service.signal(NOTIFICATIONS, signature="us")
    def ActionInvoked(self, id, key):
        pass

    @dbus.service.signal(NOTIFICATIONS, signature="uu")
    def NotificationClosed(self, id, reason):
        pass

    @dbus.service.method(TEST, in_signature="us")
    def Invoke(self, id, key):
        self.ActionInvoked(id, key)

    @dbus.service.method(TEST, in_signature="u")
    def Dismiss(self, id):
        self.NotificationClosed(id, DISMISSED)


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    capabilities = ["body", "persistence"]
    options = sys.argv[2:]
    if "--plain" not in options:
        capabilities += ["actions", "body-markup"]
    server = Server(bus, sys.argv[1], capabilities, options)
    name = dbus.service.BusName(NOTIFICATIONS, bus, do_not_queue=True)
    open(sys.argv[1], "a").close()
    GLib.MainLoop().run()


main()
