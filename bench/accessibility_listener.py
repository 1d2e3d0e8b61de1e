#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# A listener on the accessibility bus, as a screen reader is one: it asks for the events a screen
# reader follows (text, value, state and focus changes), so that the programs on the bus send them,
# and counts them until it is stopped.
#   accessibility_listener.py    (under a session bus; scripts/bench starts it)
import signal
import sys

import pyatspi
from gi.repository import GLib

received = 0


def on_event(event):
    global received
    received += 1


def stop(*_):
    pyatspi.Registry.stop()


for kind in ("object:text-changed", "object:property-change", "object:state-changed",
             "object:children-changed", "object:selection-changed", "focus:"):
    pyatspi.Registry.registerEventListener(on_event, kind)
# The bus's main loop runs in C: the signals reach Python through it.
GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, stop)
GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGINT, stop)
pyatspi.Registry.start()
print(f"accessibility listener: {received} events", file=sys.stderr)
