#!/usr/bin/python3
"""logind's inhibitor locks on a private system bus, for tests.

Owns org.freedesktop.login1 on the bus of DBUS_SYSTEM_BUS_ADDRESS and writes each
lock to the file given as the first argument, one JSON object a line (the file
appears once the name is owned): {"call": "Inhibit", "what": ..., "who": ...,
"why": ..., "mode": ..., "time": ...} when a lock is taken and
{"call": "Released", "what": ..., "time": ...} when its descriptor is closed.
With --hung it records Inhibit but never answers, as a stuck logind does; with
--refuse-lid it refuses the lid switch, as a system that does not grant it.
"""
import json
import os
import sys
import time

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

MANAGER = "org.freedesktop.login1.Manager"


class Manager(dbus.service.Object):
    def __init__(self, bus, record, options):
        super().__init__(bus, "/org/freedesktop/login1")
        self.record = record
        self.options = options
        self.unanswered = []

    def write(self, **call):
        call["time"] = time.time()
        with open(self.record, "a") as record:
            record.write(json.dumps(call) + "\n")

    @dbus.service.method(MANAGER, in_signature="ssss", out_signature="h",
                         async_callbacks=("reply", "error"))
    def Inhibit(self, what, who, why, mode, reply, error):
        self.write(call="Inhibit", what=str(what), who=str(who), why=str(why), mode=str(mode))
        if "--hung" in self.options:
            self.unanswered.append(reply)
            return
        if what == "handle-lid-switch" and "--refuse-lid" in self.options:
            error(dbus.exceptions.DBusException("Permission denied", name="org.freedesktop.DBus.Error.AccessDenied"))
            return
        ours, theirs = os.pipe()
        GLib.io_add_watch(ours, GLib.IO_HUP | GLib.IO_ERR, self.released, str(what))
        reply(dbus.types.UnixFd(theirs))
        os.close(theirs)

    def released(self, fd, condition, what):
        self.write(call="Released", what=what)
        os.close(fd)
        return False


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.bus.BusConnection(os.environ["DBUS_SYSTEM_BUS_ADDRESS"])
    manager = Manager(bus, sys.argv[1], sys.argv[2:])
    bus.request_name("org.freedesktop.login1")
    open(sys.argv[1], "a").close()
    GLib.MainLoop().run()


main()
