"""A perfect maze by Ctrl+Shift+R, and the way through by S: drawn over the
blocks in a colour of its own, following an edit, hidden again by S.

With VEXO_E2E_SHOTS set to a folder, each step's screen is kept there, to be
looked at."""

import collections
import os
import time

from displays import Failure
from mazes import BUILT_IN, toggled

WAY = (0, 32, 160)


def keep(s, step):
    folder = os.environ.get("VEXO_E2E_SHOTS")
    if folder:
        os.makedirs(folder, exist_ok=True)
        s.display.save_screenshot(os.path.join(folder, "%s.%s.png" % (s.name, step)))


def openings(rows):
    n = len(rows)
    return sorted((i, j) for i in range(n) for j in range(n)
                  if rows[i][j] == "0" and (i in (0, n - 1) or j in (0, n - 1)))


def way_of(rows):
    """The blocks of the shortest way between the two openings, or none."""
    ends = openings(rows)
    if len(ends) != 2:
        return set()
    came = {ends[0]: None}
    todo = collections.deque([ends[0]])
    while todo:
        i, j = todo.popleft()
        for nxt in ((i - 1, j), (i + 1, j), (i, j - 1), (i, j + 1)):
            if nxt not in came and 0 <= nxt[0] < len(rows) and 0 <= nxt[1] < len(rows) and \
                    rows[nxt[0]][nxt[1]] == "0":
                came[nxt] = (i, j)
                todo.append(nxt)
    if ends[1] not in came:
        return set()
    way, at = set(), ends[1]
    while at is not None:
        way.add(at)
        at = came[at]
    return way


def with_way(rows):
    """The maze as the screen shows it with its way: the way's blocks in
    neither the walls' colour nor the floor's."""
    way = way_of(rows)
    return ["".join("?" if (i, j) in way else c for j, c in enumerate(row)) for i, row in enumerate(rows)]


def check_way_colour(s, origin, block):
    colour = s.screen().pixel(*s.block_centre(origin, *block))
    if colour != WAY:
        raise Failure("the way's block %r is drawn in %r, not %r" % (block, colour, WAY))


def check_perfect(rows):
    n = len(rows)
    ends = openings(rows)
    if [i for i, _ in ends] != [0, n - 1] or any(j in (0, n - 1) for _, j in ends):
        raise Failure("the perfect maze's openings are %r" % ends)
    open_ = {(i, j) for i in range(n) for j in range(n) if rows[i][j] == "0"}
    joins = sum((i + 1, j) in open_ for i, j in open_) + sum((i, j + 1) in open_ for i, j in open_)
    if joins != len(open_) - 1:
        raise Failure("the maze is not a tree: %d joins between %d open blocks" % (joins, len(open_)))
    if not way_of(rows):
        raise Failure("the perfect maze has no way through")


def case_ctrl_shift_r_makes_a_perfect_maze_that_s_solves_and_ctrl_z_takes_back(s):
    origin = s.maze_origin()
    s.keys("ctrl+shift+r")
    perfect = s.read_maze(origin, 10)
    for _ in range(20):
        if perfect != BUILT_IN and "?" not in "".join(perfect):
            break
        time.sleep(0.2)
        perfect = s.read_maze(origin, 10)
    keep(s, "1-perfect")
    check_perfect(perfect)
    s.expect_steady(origin, perfect, "after Ctrl+Shift+R")
    s.keys("s")
    s.expect_steady(origin, with_way(perfect), "after S on the perfect maze")
    keep(s, "2-perfect-solved")
    s.keys("s")
    s.expect_steady(origin, perfect, "after S again")
    s.keys("ctrl+z")
    s.expect_steady(origin, BUILT_IN, "after Ctrl+Z")
    keep(s, "3-undone")


def case_s_shows_the_way_which_follows_edits_and_s_again_hides_it(s):
    origin = s.maze_origin()
    s.keys("s")
    s.expect_steady(origin, with_way(BUILT_IN), "after S")
    check_way_colour(s, origin, (3, 2))
    keep(s, "1-shown")

    # A click on the way closes it: the way goes, and comes back with Ctrl+Z.
    s.click(*s.block_centre(origin, 3, 2))
    closed = toggled(BUILT_IN, [(3, 2)])
    s.expect_steady(origin, closed, "after a click that closes the way")
    keep(s, "2-closed")
    s.keys("ctrl+z")
    s.expect_steady(origin, with_way(BUILT_IN), "after Ctrl+Z")

    # A drag that opens a shorter way: the way takes it.
    s.drag([s.block_centre(origin, 2, 4), s.block_centre(origin, 2, 5)])
    shorter = toggled(BUILT_IN, [(2, 4), (2, 5)])
    if len(way_of(shorter)) >= len(way_of(BUILT_IN)):
        raise Failure("the case's drag should open a shorter way")
    s.expect_steady(origin, with_way(shorter), "after a drag that opens a shorter way")
    keep(s, "3-shorter")

    s.keys("s")
    s.expect_steady(origin, shorter, "after S again")
    keep(s, "4-hidden")
