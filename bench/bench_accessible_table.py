#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# How soon a screen reader reaches the run's table once Pause shows it: the window program under
# the accessibility bus, a listener on the bus for what a screen reader listens to, a long flight
# typed and started through the bus and paused at about ROWS rows; then the time from the Pause
# until the table answers its row count and its last row's first cell, and how many events the
# run sent the listener: a screen reader handles its events in order, so a run's events that it
# has not handled yet delay its look at the table.
#   bench_accessible_table.py PROGRAM [ROWS]   (under a session bus and an X display with a
#                                               window manager; see bench_accessible_table.sh)
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

TITLE = "Satellite orbit simulation"
TABLE = "Flight table, one row per simulated second"
# A month-long flight: it runs far beyond any row count asked for.
ALTITUDE, SPEED = "20200", "24850"


def wait_for(check, timeout, what):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = check()
        if value:
            return value
        time.sleep(0.05)
    raise SystemExit("timed out waiting for " + what)


def find_window():
    for app in pyatspi.Registry.getDesktop(0):
        if app is None:
            continue
        for child in app:
            if child is not None and child.getRole() == pyatspi.ROLE_FRAME and child.name == TITLE:
                return child
    return None


def walk(node):
    yield node
    if node.getRole() == pyatspi.ROLE_TABLE:
        return
    for child in node:
        if child is not None:
            yield from walk(child)


def find(window, role, name):
    for node in walk(window):
        if node.getRole() == role and node.name == name:
            return node
    raise SystemExit("no %s named %r" % (role, name))


def press(button):
    action = button.queryAction()
    action.doAction([action.getName(i) for i in range(action.nActions)].index("Press"))


def seconds_of(text):
    parts = text.split(":")
    if len(parts) != 3:
        return None
    h, m, s = (int(p) for p in parts)
    return h * 3600 + m * 60 + s


def main():
    program = sys.argv[1]
    rows_wanted = int(sys.argv[2]) if len(sys.argv) > 2 else 255000
    # A listener, as a screen reader has: the program then sends what it would send to one. This
    # client handles the events while it waits for its answers.
    events = []
    pyatspi.Registry.registerEventListener(lambda e: events.append(e.type),
                                           "object:children-changed", "object:state-changed",
                                           "object:property-change", "object:text-changed",
                                           "object:value-changed", "focus:")
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    process = subprocess.Popen([program], env=env)
    try:
        window = wait_for(find_window, 60, "the window on the accessibility bus")
        altitude = find(window, pyatspi.ROLE_TEXT, "Initial altitude (km)")
        wait_for(lambda: altitude.queryText().getText(0, -1) == "20200", 60, "the GPS preset")
        altitude.queryEditableText().setTextContents(ALTITUDE)
        find(window, pyatspi.ROLE_TEXT, "Initial speed (km/h)").queryEditableText() \
            .setTextContents(SPEED)
        duration = find(window, pyatspi.ROLE_TEXT, "Flight duration")
        start = find(window, pyatspi.ROLE_PUSH_BUTTON, "Start")
        pause = find(window, pyatspi.ROLE_PUSH_BUTTON, "Pause")
        table_node = find(window, pyatspi.ROLE_TABLE, TABLE)

        # The run goes on inside the press, so the press's reply comes only when the run ends; the
        # program answers everything else meanwhile, at every pump.
        Atspi.set_timeout(1000, -1)
        try:
            press(start)
        except GLib.Error:
            pass
        # Long enough for the slowest answer measured.
        Atspi.set_timeout(600000, -1)
        # The duration shows the time of day: count the days it wraps through.
        days, last = 0, 0
        while True:
            seconds = seconds_of(duration.queryText().getText(0, -1))
            if seconds is not None:
                if seconds < last:
                    days += 1
                last = seconds
                if days * 86400 + seconds >= rows_wanted:
                    break
            time.sleep(0.02)
        paused = time.monotonic()
        Atspi.set_timeout(1000, -1)
        try:
            press(pause)  # the pause, too, waits inside the press
        except GLib.Error:
            pass
        Atspi.set_timeout(600000, -1)
        table = table_node.queryTable()

        def last_cell():
            rows = table.nRows
            if rows < rows_wanted:
                return None
            return rows, table.getAccessibleAt(rows - 1, 0).name

        rows, cell = wait_for(last_cell, 600, "the paused table")
        answered = time.monotonic() - paused
        print("accessible table after Pause: %d rows, last row's first cell %r, first answer "
              "in %.2f s" % (rows, cell, answered))
        print("events the run sent a listener: %d, %.0f per 1000 steps" %
              (len(events), 1000.0 * len(events) / rows))
    finally:
        process.terminate()
        process.wait(timeout=60)


if __name__ == "__main__":
    main()
