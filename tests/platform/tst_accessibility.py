#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader finds in the window, read through the accessibility bus (AT-SPI) from the
# running program: every control's name and role, the gauges' values, and after a run started
# through the bus the table's rows, columns, header, current cell and a cell's text.
#   tst_accessibility.py PROGRAM    (under a session bus of its own and the suite's X display)
import os
import subprocess
import sys
import time
import unittest

import pyatspi

TITLE = "Satellite orbit simulation"
PROGRAM = None
window = None
process = None


# How many times longer than on a quiet machine a wait may take (set by the test runner).
LOAD_FACTOR = max(1.0, float(os.environ.get("ORBITSIM_TEST_LOAD_FACTOR", "1") or "1"))


def wait_for(check, timeout, what):
    end = time.monotonic() + timeout * LOAD_FACTOR
    while time.monotonic() < end:
        value = check()
        if value:
            return value
        time.sleep(0.1)
    raise AssertionError("timed out waiting for " + what)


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
        return  # its cells are read through the table interface
    for child in node:
        if child is not None:
            yield from walk(child)


def find(role, name):
    for node in walk(window):
        if node.getRole() == role and node.name == name:
            return node
    raise AssertionError("no %s named %r" % (role, name))


def text_of(node):
    return node.queryText().getText(0, -1)


def enabled(node):
    return node.getState().contains(pyatspi.STATE_SENSITIVE)


def end_program():
    process.terminate()
    try:
        process.wait(timeout=10 * LOAD_FACTOR)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def setUpModule():
    global window, process
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    # Its runs end at once: the test waits for their ends, not for a class to follow them.
    process = subprocess.Popen([PROGRAM, "--pace=max"], env=env)
    # A module cleanup runs also when the set-up fails, where tearDownModule would not.
    unittest.addModuleCleanup(end_program)
    window = wait_for(find_window, 30, "the window on the accessibility bus")
    # Start-up ends with the flash of the run group; the fields are empty after it.
    wait_for(lambda: text_of(find(pyatspi.ROLE_TEXT, "Initial altitude (km)")) == "20200", 30,
             "the GPS preset")


FIELDS = ["Initial altitude (km)", "Initial speed (km/h)", "G", "Altitude (km)", "Alt max (km)",
          "Flight duration"]
GROUPS = ["Parametres (Initial values: GPS Satellite)", "Initial altitude (km)",
          "Initial speed (km/h)", "Ready available values", "G", "Program execution", "Zoom",
          "Simulation", "Altitude (km)", "Alt max (km)", "Flight duration",
          "Inertia and gravitation vectors"]
BUTTONS = ["Start", "Pause", "Stop", "g=0", "Zoom in, larger picture", "Zoom out, smaller picture"]
PRESETS = ["IS Station", "GPS satellite", "GEO-S satellite"]
GAUGES = ["Inertia vector", "Vertical gravity component", "Horizontal gravity component"]
TABLE = "Flight table, one row per simulated second"
# Controls a user reads or operates: each must have a name.
NAMED_ROLES = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_TEXT,
               pyatspi.ROLE_PROGRESS_BAR, pyatspi.ROLE_TABLE, pyatspi.ROLE_CANVAS,
               pyatspi.ROLE_FRAME, pyatspi.ROLE_COMBO_BOX}


class Accessibility(unittest.TestCase):
    # The tests run in the order of their names: the run comes last.

    def test_a_every_control_named_with_its_role(self):
        expected = ([(pyatspi.ROLE_TEXT, n) for n in FIELDS] +
                    [(pyatspi.ROLE_PANEL, n) for n in GROUPS] +
                    [(pyatspi.ROLE_PUSH_BUTTON, n) for n in BUTTONS] +
                    [(pyatspi.ROLE_RADIO_BUTTON, n) for n in PRESETS] +
                    [(pyatspi.ROLE_PROGRESS_BAR, n) for n in GAUGES] +
                    [(pyatspi.ROLE_TABLE, TABLE), (pyatspi.ROLE_CANVAS, "Orbit drawing"),
                     (pyatspi.ROLE_COMBO_BOX, "As fast as possible"),
                     (pyatspi.ROLE_TEXT, "Notes on the program"),
                     (pyatspi.ROLE_TEXT, "Legend of the vector colours")])
        for role, name in expected:
            with self.subTest(name=name):
                find(role, name)
        for node in walk(window):
            if node.getRole() in NAMED_ROLES:
                self.assertTrue(node.name, "a nameless " + node.getRoleName())
        self.assertTrue(find(pyatspi.ROLE_CANVAS, "Orbit drawing").description)

    def test_b_fields_and_buttons_as_the_window_shows_them(self):
        self.assertEqual(text_of(find(pyatspi.ROLE_TEXT, "Initial speed (km/h)")), "14000")
        # The decimal comma reaches assistive technology as the locale's point (C here), whole:
        # one run of text attributes over it, not runs of no length.
        gravity = find(pyatspi.ROLE_TEXT, "G")
        self.assertEqual(text_of(gravity), "9.81")
        self.assertEqual(list(gravity.queryText().getAttributeRun(0, False)[1:]), [0, 4])
        # The fields that only the program writes are read-only and Tab reaches them; the
        # inputs take typing.
        for name in ["G", "Altitude (km)", "Alt max (km)", "Flight duration"]:
            states = find(pyatspi.ROLE_TEXT, name).getState()
            self.assertTrue(states.contains(pyatspi.STATE_READ_ONLY), name)
            self.assertTrue(states.contains(pyatspi.STATE_FOCUSABLE), name)
            self.assertFalse(states.contains(pyatspi.STATE_EDITABLE), name)
        speed = find(pyatspi.ROLE_TEXT, "Initial speed (km/h)")
        self.assertTrue(enabled(speed))
        self.assertTrue(speed.getState().contains(pyatspi.STATE_EDITABLE))
        self.assertIn("F2", find(pyatspi.ROLE_TEXT, "Flight duration").description)
        states = {name: enabled(find(pyatspi.ROLE_PUSH_BUTTON, name)) for name in BUTTONS}
        self.assertEqual(states, {"Start": True, "Pause": False, "Stop": False, "g=0": True,
                                  "Zoom in, larger picture": True,
                                  "Zoom out, smaller picture": True})
        # The description is the hint, which names the button's key.
        for name, key in [("Start", "F5"), ("Pause", "F6"), ("Stop", "F7"), ("g=0", "F8"),
                          ("Zoom in, larger picture", "Ctrl+")]:
            self.assertIn("(" + key, find(pyatspi.ROLE_PUSH_BUTTON, name).description)
        self.assertTrue(find(pyatspi.ROLE_RADIO_BUTTON, "GPS satellite").getState()
                        .contains(pyatspi.STATE_CHECKED))
        # A combo box reads as its choice; its label is "Pace", and its description names the
        # keys that change the pace and make a step.
        pace = find(pyatspi.ROLE_COMBO_BOX, "As fast as possible")
        labels = [r.getTarget(i).name for r in pace.getRelationSet()
                  if r.getRelationType() == pyatspi.RELATION_LABELLED_BY
                  for i in range(r.getNTargets())]
        self.assertEqual(labels, ["Pace"])
        for key in ("F3", "F4", "F9"):
            self.assertIn(key, pace.description)

    def test_c_gauges_expose_their_range_and_value_in_km_per_s(self):
        for name in GAUGES:
            gauge = find(pyatspi.ROLE_PROGRESS_BAR, name)
            value = gauge.queryValue()
            self.assertEqual((value.minimumValue, value.maximumValue, value.currentValue),
                             (0, 10, 0), name)
            self.assertIn("km/s", gauge.description)

    def test_d_a_run_started_through_the_bus_fills_the_table(self):
        start = find(pyatspi.ROLE_PUSH_BUTTON, "Start")
        action = start.queryAction()
        press = [action.getName(i) for i in range(action.nActions)].index("Press")
        action.doAction(press)
        altitude = find(pyatspi.ROLE_TEXT, "Altitude (km)")
        wait_for(lambda: text_of(altitude) == "Crashed", 60, "the GPS run to end")
        wait_for(lambda: enabled(start), 10, "Start enabled again")
        self.assertFalse(enabled(find(pyatspi.ROLE_PUSH_BUTTON, "Stop")))

        table = find(pyatspi.ROLE_TABLE, TABLE).queryTable()
        self.assertEqual(table.nColumns, 4)
        self.assertEqual([table.getColumnHeader(c).name for c in range(4)],
                         ["Time (s)", "Alt (km)", "Galt", "fV (km/s)"])
        # One row per simulated second: the duration field counts one second past the last row.
        duration = text_of(find(pyatspi.ROLE_TEXT, "Flight duration"))
        hours, minutes, seconds = (int(part) for part in duration.split(":"))
        rows = table.nRows
        self.assertEqual(rows, hours * 3600 + minutes * 60 + seconds)
        self.assertGreater(rows, 10000)
        # Cells read whole, the time with its unit, decimals with the locale's point.
        self.assertEqual(table.getAccessibleAt(0, 0).name, "0 seconds")
        self.assertEqual(table.getAccessibleAt(0, 1).name, "20200")
        self.assertRegex(table.getAccessibleAt(0, 2).name, r"^0\.\d{3}$")
        self.assertEqual(table.getAccessibleAt(rows - 1, 0).name, "%d seconds" % (rows - 1))
        self.assertEqual(table.getAccessibleAt(rows - 1, 1).name, "0")  # on the ground
        self.assertTrue(table.isSelected(rows - 1, 0))  # the last row is the current one

        # Only the header and the rows in view are children: a screen reader's review of the
        # window does not walk thousands of cells.
        table_node = find(pyatspi.ROLE_TABLE, TABLE)
        self.assertLess(table_node.childCount, 4 * 60)
        self.assertEqual(table_node.getChildAtIndex(0).name, "Time (s)")
        last = table_node.getChildAtIndex(table_node.childCount - 1)
        self.assertEqual(last.name, "%.3f" % float(last.name))  # fV of a row in view

        # The run ended without moving the focus, and the table does not claim it.
        self.assertTrue(find(pyatspi.ROLE_PUSH_BUTTON, "g=0").getState()
                        .contains(pyatspi.STATE_FOCUSED))
        self.assertFalse(table_node.getState().contains(pyatspi.STATE_FOCUSED))
        self.assertFalse(table.getAccessibleAt(rows - 1, 0).getState()
                         .contains(pyatspi.STATE_FOCUSED))

        # The end of the run is said in one sentence, by a notification.
        said = [n.name for n in walk(window) if n.getRole() == pyatspi.ROLE_NOTIFICATION]
        self.assertIn("Crashed after %s, maximum altitude %s km"
                      % (duration, text_of(find(pyatspi.ROLE_TEXT, "Alt max (km)"))), said)

        values = [find(pyatspi.ROLE_PROGRESS_BAR, name).queryValue().currentValue
                  for name in GAUGES]
        self.assertTrue(all(0 <= v <= 10 for v in values), values)
        self.assertTrue(any(v > 0 for v in values), values)


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    unittest.main(verbosity=2)
