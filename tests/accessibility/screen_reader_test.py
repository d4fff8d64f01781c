#!/usr/bin/python3
"""Vexo as a screen reader finds it: on a private X server and a private
session bus with the AT-SPI registry, the maze window is a table named
after its caption whose cells say where they are and whether they are walls;
a key toggles the focused cell, and the table tells the new state.

    screen_reader_test.py --vexo build/vexo [--as-user nobody]

With --as-user (when run as root) everything runs as that user: the X
server, the buses, Vexo and the reader.
"""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from desktop import Desktop, Failure, run_as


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
    # Growth changes many cells at once: the table says so, and how many.
    desktop.key("Return")
    wait_for("the table after Enter", lambda: (table.clearCache(), table.description)[1], "maze changed, 6 walls added")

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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--vexo", required=True)
    parser.add_argument("--as-user")
    args = parser.parse_args()
    vexo = os.path.abspath(args.vexo)
    if args.as_user and os.geteuid() == 0:
        return run_as(args.as_user, __file__, ["--vexo", vexo])

    signal.signal(signal.SIGTERM, lambda number, frame: sys.exit("FAILED: stopped from outside"))
    workdir = tempfile.mkdtemp(prefix="vexo-reader-")
    desktop = Desktop(vexo, workdir)
    try:
        desktop.start()
        check(desktop)
    except Failure as failure:
        print("FAILED:", failure, file=sys.stderr)
        sys.stderr.write(desktop.vexo_log())
        return 1
    finally:
        desktop.stop()
        shutil.rmtree(workdir, ignore_errors=True)
    print("passed as", "root" if os.geteuid() == 0 else "a user")
    return 0


if __name__ == "__main__":
    sys.exit(main())
