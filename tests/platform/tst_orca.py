#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# What the screen reader Orca itself says of a run, from its debug output: speech goes through
# speech-dispatcher and espeak-ng to ALSA's null device. F5 on the GPS preset at the fastest pace
# must have it speak the outcome, the duration and the maximum altitude. Skipped, with a
# message, where Orca or its speech cannot be had.
#   tst_orca.py PROGRAM    (on the suite's X display)
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77  # CTest's skip status for this test
ESPEAK_MODULE = "/usr/lib/speech-dispatcher-modules/sd_espeak-ng"
END = re.compile(r"SPEECH OUTPUT: 'notification Crashed after (\d\d:\d\d:\d\d), "
                 r"maximum altitude (\d+) km\.'")


# Orca, with its debug output written line by line instead of through a buffer, so that what it
# says shows in the file as it says it. (Not --replace: that ends every other Orca.)
ORCA_LINE_BY_LINE = """
import builtins, runpy, sys
debug_file = sys.argv[-1]
plain_open = builtins.open
def open_line_by_line(file, mode="r", buffering=-1, *args, **kwargs):
    if file == debug_file:
        buffering = 1
    return plain_open(file, mode, buffering, *args, **kwargs)
builtins.open = open_line_by_line
sys.argv[0] = "orca"
runpy.run_path("/usr/bin/orca", run_name="__main__")
"""


def skip(reason):
    print("SKIP: " + reason, flush=True)
    sys.exit(SKIP)


# How many times longer than on a quiet machine a wait may take (set by the test runner).
LOAD_FACTOR = max(1.0, float(os.environ.get("ORBITSIM_TEST_LOAD_FACTOR", "1") or "1"))


def wait_for(check, timeout):
    end = time.monotonic() + timeout * LOAD_FACTOR
    while time.monotonic() < end:
        value = check()
        if value:
            return value
        time.sleep(0.1)
    return None


def read(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read()
    except FileNotFoundError:
        return ""


class Processes:
    """Every process the test starts, each in a group of its own, ended whatever the outcome."""

    def __init__(self):
        self.started = []

    def start(self, args, env, log):
        with open(log, "wb") as out:
            process = subprocess.Popen(args, env=env, stdout=out, stderr=subprocess.STDOUT,
                                       start_new_session=True)
        self.started.append(process)
        return process

    def end_all(self):
        for process in reversed(self.started):
            for sig, grace in ((signal.SIGTERM, 5 * LOAD_FACTOR), (signal.SIGKILL, 5)):
                try:
                    os.killpg(process.pid, sig)
                except ProcessLookupError:
                    break
                try:
                    process.wait(timeout=grace)
                    break
                except subprocess.TimeoutExpired:
                    continue


def end_on_signal(number, frame):
    # A test runner that gives up on the test ends it by a signal: the processes it started end
    # with it, in the finally clause on the way out.
    raise SystemExit("ended by signal %d" % number)


def main(program):
    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(number, end_on_signal)
    for tool in ("orca", "speech-dispatcher", "xdotool"):
        if shutil.which(tool) is None:
            skip(tool + " is not installed")
    if not os.path.exists(ESPEAK_MODULE):
        skip("speech-dispatcher's espeak-ng module is not installed")

    with tempfile.TemporaryDirectory(prefix="orbitsim-orca-") as tmp:
        home, runtime = os.path.join(tmp, "home"), os.path.join(tmp, "run")
        os.makedirs(home)
        os.makedirs(runtime, mode=0o700)
        socket = os.path.join(runtime, "speechd.sock")
        env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime,
                   XDG_CONFIG_HOME=os.path.join(tmp, "config"),
                   XDG_DATA_HOME=os.path.join(tmp, "data"),
                   XDG_CACHE_HOME=os.path.join(tmp, "cache"),
                   SPEECHD_ADDRESS="unix_socket:" + socket)
        # ALSA's default device is the null one: the speech is made and goes nowhere.
        with open(os.path.join(home, ".asoundrc"), "w") as f:
            f.write("pcm.!default {\n  type null\n}\n")
        config = os.path.join(tmp, "speech-dispatcher")
        shutil.copytree("/etc/speech-dispatcher", config)
        with open(os.path.join(config, "speechd.conf"), "a") as f:
            f.write('\nAudioOutputMethod "alsa"\nAudioALSADevice "null"\n'
                    "DefaultModule espeak-ng\n")
        debug = os.path.join(tmp, "orca.debug")

        processes = Processes()
        try:
            # A session bus of the test's own, ended with it, and with it the accessibility bus
            # and registry that it starts on demand (they stay in its process group).
            bus = os.path.join(runtime, "bus")
            env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + bus
            processes.start(["dbus-daemon", "--session", "--nofork", "--address=unix:path=" + bus],
                            env, os.path.join(tmp, "dbus.out"))
            if not wait_for(lambda: os.path.exists(bus), 15):
                skip("no session bus: " + read(os.path.join(tmp, "dbus.out"))[-500:])
            processes.start(["speech-dispatcher", "--run-single", "--timeout", "0",
                             "--config-dir", config, "--socket-path", socket,
                             "--log-dir", tmp],
                            env, os.path.join(tmp, "speech-dispatcher.out"))
            if not wait_for(lambda: os.path.exists(socket), 15):
                skip("speech-dispatcher did not start: " +
                     read(os.path.join(tmp, "speech-dispatcher.out"))[-500:])
            orca = processes.start(["/usr/bin/python3", "-c", ORCA_LINE_BY_LINE,
                                    "--user-prefs", os.path.join(tmp, "orca"),
                                    "--debug-file", debug],
                                   env, os.path.join(tmp, "orca.out"))
            if not wait_for(lambda: "SPEECH OUTPUT: 'Screen reader on.'" in read(debug), 45):
                skip("Orca did not start (status %s): %s"
                     % (orca.poll(), read(os.path.join(tmp, "orca.out"))[-500:]))
            # Orca looks for braille and then starts listening, which its output does not show.
            time.sleep(2 * LOAD_FACTOR)

            app_env = dict(env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
            processes.start([program, "--pace=max"], app_env, os.path.join(tmp, "program.out"))
            # The start-up selects the GPS preset, whose values the window says; the flash after
            # it handles no keys, so F5 is pressed until the window says the run started.
            wait_for(lambda: "notification Altitude 20200 km, speed 14000 km/h" in read(debug), 30)
            for _ in range(10):
                subprocess.run(["xdotool", "key", "F5"], env=app_env, check=True,
                               timeout=10 * LOAD_FACTOR)
                if wait_for(lambda: "notification Started" in read(debug), 3):
                    break
            # Orca works through its queue of events, writing as it goes: it is done when the
            # sentence shows or its output has stood still for a while.
            quiet_since, size = time.monotonic(), -1
            deadline = time.monotonic() + 90 * LOAD_FACTOR
            while time.monotonic() < deadline and not END.search(read(debug)):
                if os.path.getsize(debug) != size:
                    quiet_since, size = time.monotonic(), os.path.getsize(debug)
                elif time.monotonic() - quiet_since > 8 * LOAD_FACTOR:
                    break
                time.sleep(0.5)
            processes.end_all()
            spoken = [line.split(" - ", 1)[-1] for line in read(debug).splitlines()
                      if "SPEECH OUTPUT:" in line]
            print("\n".join(spoken[-12:]))
            if "notification Altitude 20200 km, speed 14000 km/h" not in read(debug):
                print(read(os.path.join(tmp, "program.out"))[-2000:])
                print("FAIL: Orca never spoke the preset the window started with")
                return 1
            end = END.search(read(debug))
            if end is None:
                print("FAIL: Orca did not speak the run's outcome, duration and maximum altitude")
                return 1
            print("PASS: Orca said the outcome after %s at %s km" % end.groups())
            return 0
        finally:
            processes.end_all()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
