#!/usr/bin/python3
"""Vexo as a screen reader finds it: on a private X server and a private
session bus with the AT-SPI registry, the maze window is a table named
after its caption whose cells say where they are and whether they are walls;
a key toggles the focused cell, and the table tells the new state.

    screen_reader_test.py --vexo build/vexo [--as-user nobody]

With --as-user (when run as root) everything runs as that user: the X
server, the buses, Vexo and the reader. Every process started here is
stopped by its id when the test ends.
"""

import argparse
import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time


class Failure(Exception):
    pass


def die_with_parent():
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def read_line_from(fd, what, timeout=20):
    """A line a child writes to the pipe `fd` (a display number, a bus
    address)."""
    text = b""
    deadline = time.time() + timeout
    while not text.endswith(b"\n"):
        if time.time() > deadline:
            raise Failure("%s did not start" % what)
        chunk = os.read(fd, 256)
        if not chunk:
            raise Failure("%s did not start" % what)
        text += chunk
    os.close(fd)
    return text.decode().strip()


class Desktop:
    """An X server, a session bus and the accessibility bus, and Vexo."""

    def __init__(self, vexo, workdir):
        self.vexo, self.workdir = vexo, workdir
        self.processes = []
        self.env = {k: v for k, v in os.environ.items()
                    if not k.startswith(("QT_", "WAYLAND", "XDG_SESSION", "DBUS", "AT_SPI"))}
        self.env.pop("XAUTHORITY", None)
        self.env["HOME"] = workdir
        self.env["XDG_RUNTIME_DIR"] = tempfile.mkdtemp(prefix="run-", dir=workdir)
        os.chmod(self.env["XDG_RUNTIME_DIR"], 0o700)

    def spawn(self, command, **kwargs):
        process = subprocess.Popen(command, env=self.env, preexec_fn=die_with_parent, **kwargs)
        self.processes.append(process)
        return process

    def start(self):
        read_end, write_end = os.pipe()
        self.spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"],
                   pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        self.env["DISPLAY"] = ":" + read_line_from(read_end, "Xvfb")

        read_end, write_end = os.pipe()
        self.spawn(["dbus-daemon", "--session", "--nofork", "--print-address=%d" % write_end],
                   pass_fds=(write_end,), stdout=subprocess.DEVNULL)
        os.close(write_end)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = read_line_from(read_end, "the session bus")
        # The reader in this process uses the same buses.
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.env["DBUS_SESSION_BUS_ADDRESS"]
        os.environ["DISPLAY"] = self.env["DISPLAY"]
        self.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)

        vexo_env = dict(self.env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.log = open(os.path.join(self.workdir, "vexo.log"), "wb")
        self.vexo_process = subprocess.Popen([self.vexo], cwd=self.workdir, env=vexo_env, stdout=self.log,
                                             stderr=subprocess.STDOUT, preexec_fn=die_with_parent)
        self.processes.append(self.vexo_process)

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()

    def xdotool(self, *args):
        return subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env, capture_output=True, text=True,
                              timeout=30).stdout

    def key(self, name):
        frame = self.xdotool("search", "--onlyvisible", "--name", "^Vexo$").split()
        if frame:
            self.xdotool("windowfocus", "--sync", frame[-1])
        self.xdotool("key", name)


def find_table(pyatspi, name, timeout=20):
    """The table of that name in any application on the bus."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is None:
                continue
            found = pyatspi.utils.findDescendant(
                app, lambda o: o is not None and o.getRole() == pyatspi.ROLE_TABLE and o.name == name)
            if found is not None:
                return found
        time.sleep(0.3)
    raise Failure("no table named %r reached the accessibility bus" % name)


def expect(what, seen, wanted):
    if seen != wanted:
        raise Failure("%s: %r, not %r" % (what, seen, wanted))


def pump(seconds):
    """Lets the reader take the events that have come in."""
    from gi.repository import GLib
    context = GLib.MainContext.default()
    deadline = time.time() + seconds
    while time.time() < deadline:
        while context.iteration(False):
            pass
        time.sleep(0.05)


def wait_for(what, read, wanted, timeout=10):
    deadline = time.time() + timeout
    while True:
        pump(0.2)
        seen = read()
        if seen == wanted or time.time() > deadline:
            expect(what, seen, wanted)
            return


def check(desktop):
    import pyatspi  # only once the buses are known

    heard = []

    def note(event):
        heard.append((event.type, event.source.name if event.source else None))

    table = find_table(pyatspi, "oldmaze.maz")
    # What a screen reader listens to for a cell's state; Vexo learns of the
    # listener from the registry.
    pyatspi.Registry.registerEventListener(note, "object:property-change:accessible-description")
    pump(1.0)
    cells = table.queryTable()
    expect("rows", cells.nRows, 10)
    expect("columns", cells.nColumns, 10)
    cell = cells.getAccessibleAt(1, 1)
    expect("the cell's name", cell.name, "row 2, column 2")
    expect("the cell's state", cell.description, "open")
    expect("a wall's state", cells.getAccessibleAt(0, 0).description, "wall")

    # The keyboard cursor starts on that cell: Space toggles it.
    desktop.key("space")
    wait_for("the cell's state after Space", lambda: cells.getAccessibleAt(1, 1).description, "wall")
    desktop.key("ctrl+z")
    wait_for("the cell's state after Ctrl+Z", lambda: cells.getAccessibleAt(1, 1).description, "open")
    wait_for("the change was told", lambda: ("object:property-change:accessible-description", "row 2, column 2") in heard,
             True)
    desktop.key("Right")

    def focused(row, column):
        cell = cells.getAccessibleAt(row, column)
        cell.clearCache()
        return cell.getState().contains(pyatspi.STATE_FOCUSED)

    wait_for("the focused cell after Right", lambda: (focused(1, 2), focused(1, 1)), (True, False))
    # Growth changes many cells at once: the table says so.
    desktop.key("Return")
    wait_for("the table after Enter", lambda: (table.clearCache(), table.description)[1], "maze changed")

    # A program read by a screen reader still ends cleanly.
    # Growth changed the maze: Exit asks about it first (the question is the
    # newest window named Vexo), and No ends Vexo without saving. On a busy
    # machine the menu may open after the x was typed: then it is tried again.
    def asked():
        return len(desktop.xdotool("search", "--onlyvisible", "--name", "^Vexo$").split()) >= 2

    for attempt in range(3):
        desktop.key("alt+f")
        time.sleep(0.5)
        desktop.key("x")
        deadline = time.time() + 5
        while not asked() and time.time() < deadline:
            time.sleep(0.1)
        if asked():
            break
        desktop.key("Escape")
        desktop.key("Escape")
    else:
        raise Failure("File > Exit did not ask about the changed maze")
    desktop.key("n")
    try:
        code = desktop.vexo_process.wait(15)
    except subprocess.TimeoutExpired:
        raise Failure("File > Exit did not end Vexo")
    expect("the exit code after File > Exit", code, 0)


def run_as(user, vexo):
    """Runs this script again as `user`, in a folder of its own. The script
    and Vexo run from copies there: the user may not be able to reach the
    tree they come from (a clone in a folder only its owner may enter)."""
    workdir = tempfile.mkdtemp(prefix="vexo-reader-")
    os.chmod(workdir, 0o755)
    script = shutil.copy(os.path.abspath(__file__), workdir)
    vexo = shutil.copy(vexo, workdir)
    shutil.chown(workdir, user, "nogroup")
    env = dict(os.environ, HOME=workdir, TMPDIR=workdir)
    command = ["setpriv", "--reuid=%s" % user, "--regid=nogroup", "--clear-groups", "--pdeathsig", "TERM",
               sys.executable, script, "--vexo", vexo]
    try:
        return subprocess.run(command, env=env, cwd=workdir).returncode
    finally:
        shutil.rmtree(workdir, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--vexo", required=True)
    parser.add_argument("--as-user")
    args = parser.parse_args()
    vexo = os.path.abspath(args.vexo)
    if args.as_user and os.geteuid() == 0:
        return run_as(args.as_user, vexo)

    signal.signal(signal.SIGTERM, lambda number, frame: sys.exit("FAILED: stopped from outside"))
    workdir = tempfile.mkdtemp(prefix="vexo-reader-")
    desktop = Desktop(vexo, workdir)
    try:
        desktop.start()
        check(desktop)
    except Failure as failure:
        print("FAILED:", failure, file=sys.stderr)
        if getattr(desktop, "log", None):
            desktop.log.flush()
            with open(os.path.join(workdir, "vexo.log"), "rb") as log:
                sys.stderr.write(log.read().decode(errors="replace"))
        return 1
    finally:
        desktop.stop()
        shutil.rmtree(workdir, ignore_errors=True)
    print("passed as", "root" if os.geteuid() == 0 else "a user")
    return 0


if __name__ == "__main__":
    sys.exit(main())
