"""Vexo started from the command line, as a desktop starts it: maze files
named on it, and --version where there is no display."""

import os
import subprocess
import time

from displays import Failure
from mazes import BUILT_IN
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


def drag_onto_vexo(s, *arguments):
    """Drags from the drag source, started with `arguments`, onto the maze
    window in Vexo and drops there; the action the drop took (0: refused)."""
    program = os.environ.get("VEXO_E2E_DRAGSOURCE")
    if not program:
        raise Failure("no drag source: give the driver --dragsource")
    source = s.display.spawn([program] + list(arguments), stdout=subprocess.PIPE, text=True)
    try:
        origin = s.maze_origin()
        window = s.wait_window("^dragsource$")
        s.focus(window)  # in front, where a compositor may have put it behind Vexo
        x, y, w, h = s.geometry(window)
        start = (x + w // 2, y + h // 2)
        end = (origin[0] + 12 * s.block, origin[1] + 4 * s.block)  # right of the maze, in its window
        s.move(*start)
        s.display.button_down(1)
        time.sleep(0.3)
        s.glide(start, end, step=20, pause=0.03)
        time.sleep(0.5)
        s.display.button_up(1)
        try:
            output, _ = source.communicate(timeout=15)
        except subprocess.TimeoutExpired:
            raise Failure("the drag source's drag did not end")
    finally:
        if source.poll() is None:
            source.kill()
            source.wait()
    if not output.startswith("dropped "):
        raise Failure("the drag source said %r" % output)
    return int(output.split()[1])


def case_maze_files_dropped_on_a_maze_window_open_each(s):
    from cases_window_list import find_shown_maze
    write(s, "a.maz", bordered(12))
    write(s, "b b.maz", bordered(15))
    action = drag_onto_vexo(s, os.path.join(s.workdir, "a.maz"), os.path.join(s.workdir, "b b.maz"),
                            os.path.join(s.workdir, "notes.txt"))
    if action != 1:
        raise Failure("the drop of maze files took the action %d, not a copy" % action)
    find_shown_maze(s, bordered(15))
    s.menu("w", "2")
    find_shown_maze(s, bordered(12))
    s.menu("w", "1")
    find_shown_maze(s, BUILT_IN)


def case_text_dropped_on_vexo_is_refused_and_changes_nothing(s):
    action = drag_onto_vexo(s, "--text", "a.maz")
    if action != 0:
        raise Failure("the drop of text was taken (action %d)" % action)
    time.sleep(1)
    # A window made by the drop would lie in front, over the built-in maze.
    origin = s.maze_origin()
    s.expect_steady(origin, BUILT_IN, "the built-in maze after text was dropped")
