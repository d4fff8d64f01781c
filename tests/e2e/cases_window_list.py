"""The Window menu's list of windows and Window > Cascade, with several maze
windows open."""

import time

from displays import Failure
from mazes import BUILT_IN, blank
from session import find_maze, read_maze


def find_shown_maze(s, rows, timeout=10):
    """The origin of a maze showing all of `rows`, wherever it is in the
    frame: windows lying behind others show strips of theirs, so the search
    moves right until the maze found reads as `rows`."""
    deadline = time.time() + timeout
    while True:
        x, y, w, h = s.geometry(s.frame)
        screen = s.screen()
        for dx in range(0, min(w, 240), 4):
            origin = find_maze(screen, (x + dx, y, w - dx, h), outline=s.display.scale)
            if origin is not None and read_maze(screen, origin, len(rows), s.block) == rows:
                return origin
        if time.time() > deadline:
            raise Failure("no window shows the whole maze\n%s" % "\n".join("    " + r for r in rows))
        time.sleep(0.3)


def new_maze(s, blocks):
    s.menu("f", "n")
    s.answer_dialog("New", str(blocks))


def case_alt_w_then_1_activates_the_first_window(s):
    s.maze_origin()
    new_maze(s, 15)
    find_shown_maze(s, blank(15))
    s.menu("w", "1")
    origin = find_shown_maze(s, BUILT_IN)
    s.expect_steady(origin, BUILT_IN, "the first window, after Alt+W, 1")


def case_after_cascade_the_front_window_shows_its_whole_maze(s):
    s.maze_origin()
    new_maze(s, 15)
    new_maze(s, 25)
    s.menu("w", "c")
    origin = find_shown_maze(s, blank(25))
    s.expect_steady(origin, blank(25), "the front window after Window > Cascade")
