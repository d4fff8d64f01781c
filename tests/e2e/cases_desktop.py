"""Vexo started from the command line, as a desktop starts it: maze files
named on it, and --version where there is no display."""

import os
import subprocess
import time

from displays import Failure
from session import find_maze, read_maze


def bordered(n):
    return ["1" * n] + ["1" + "0" * (n - 2) + "1"] * (n - 2) + ["1" * n]


def maze_file(rows):
    return ("%d\r\n" % len(rows)).encode() + b"".join(
        b"".join(c.encode() + b" " for c in row) + b"\r\n" for row in rows)


def write(s, name, rows):
    path = os.path.join(s.workdir, name)
    with open(path, "wb") as f:
        f.write(maze_file(rows))
    os.chmod(path, 0o644)


def maze_in(s, region, choices, timeout=10):
    """Waits for one of the mazes `choices` to show at the first maze in
    `region`, and returns it."""
    deadline = time.time() + timeout
    seen = None
    while time.time() < deadline:
        screen = s.screen()
        origin = find_maze(screen, region, outline=s.display.scale)
        if origin is not None:
            for rows in choices:
                seen = read_maze(screen, origin, len(rows), s.block)
                if seen == rows:
                    return rows
        time.sleep(0.3)
    raise Failure("the screen shows\n%s\nbut should show one of\n%s" % (seen, choices))


def case_files_named_on_the_command_line_open_each_and_no_built_in_maze(s):
    write(s, "a.maz", bordered(12))
    write(s, "b b.maz", bordered(15))
    s.restart_vexo("a.maz", "b b.maz")
    # Tiled, two windows lie side by side; a third (the built-in maze) would
    # take a place of its own.
    s.menu("w", "t")
    x, y, w, h = s.geometry(s.frame)
    both = [bordered(12), bordered(15)]
    left = maze_in(s, (x, y, w // 2, h), both)
    maze_in(s, (x + w // 2, y, w - w // 2, h), [rows for rows in both if rows != left])


def case_version_needs_no_display(s):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    result = subprocess.run([s.vexo, "--version"], env=env, capture_output=True, text=True, timeout=30)
    if result.returncode != 0 or not result.stdout.startswith("vexo "):
        raise Failure("vexo --version without a display: exit %d, printed %r, %r"
                      % (result.returncode, result.stdout, result.stderr))
