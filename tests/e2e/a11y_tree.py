#!/usr/bin/env python3
"""What a screen reader sees of the clock over AT-SPI.

tree: prints each object of the clock's windows as one line, a list's
  entries left out,
  role<TAB>name<TAB>labels<TAB>states, labels being the names of its
  labelled-by relations joined by "|", states the few a reader tells.
listen: prints one line per event of the clock's windows and menus,
  event<TAB>role<TAB>name<TAB>states, after a line "ready" once it listens.
"""
import sys

import pyatspi

TOLD_STATES = {pyatspi.STATE_CHECKABLE: "checkable", pyatspi.STATE_CHECKED: "checked", pyatspi.STATE_SHOWING: "showing"}


def clock_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "Tikotron":
            return app
    return None


def told_states(obj):
    states = obj.getState()
    return ",".join(word for state, word in TOLD_STATES.items() if states.contains(state))


def line(obj):
    labels = []
    for relation in obj.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            labels += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return "\t".join([obj.getRoleName(), obj.name, "|".join(labels), told_states(obj)])


def walk(obj):
    print(line(obj))
    # A list's entries (every font, every minute) are many and slow to walk.
    if obj.getRole() == pyatspi.ROLE_COMBO_BOX:
        return
    for child in obj:
        if child is not None:
            walk(child)


def tree():
    app = clock_app()
    if app is None:
        sys.exit("the clock is not on the accessibility bus")
    for window in app:
        walk(window)


def listen():
    def heard(event):
        source = event.source
        try:
            if source.getApplication().name != "Tikotron":
                return
            print("\t".join([event.type, source.getRoleName(), source.name, told_states(source)]), flush=True)
        except Exception:  # an object gone while it was told of
            pass

    pyatspi.Registry.registerEventListener(heard, "object", "window")
    print("ready", flush=True)
    pyatspi.Registry.start()


{"tree": tree, "listen": listen}[sys.argv[1]]()
