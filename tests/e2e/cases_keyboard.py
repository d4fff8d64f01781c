"""Editing a maze from the keyboard, taking edits back and bringing them back,
and the help key."""

import time

from displays import Failure
from mazes import BUILT_IN, FIRST_PASS, toggled, with_walls


def read_settled(s, origin, n, settle=0.8):
    """The maze on the screen once it has stopped changing."""
    seen = s.read_maze(origin, n)
    while True:
        time.sleep(settle)
        again = s.read_maze(origin, n)
        if again == seen and all("?" not in row for row in seen):
            return seen
        seen = again


def case_space_then_two_arrows_then_space_toggles_two_blocks_a_diagonal_apart(s):
    origin = s.maze_origin()
    # The cursor starts on row 1, column 1.
    s.keys("space", "Right", "Down", "space")
    s.expect_steady(origin, toggled(BUILT_IN, [(1, 1), (2, 2)]), "after Space, Right, Down, Space")


def case_shift_arrows_toggle_each_block_entered(s):
    origin = s.maze_origin()
    s.keys("space", "shift+Right", "shift+Right", "shift+Right")
    s.expect_steady(origin, toggled(BUILT_IN, [(1, 1), (1, 2), (1, 3), (1, 4)]),
                    "after Space and Shift+Right three times")


def case_enter_grows_one_pass(s):
    origin = s.maze_origin()
    s.keys("Return")
    s.expect_steady(origin, with_walls(BUILT_IN, FIRST_PASS), "after Enter")


def case_two_clicks_and_a_right_click_are_taken_back_and_brought_back(s):
    origin = s.maze_origin()
    s.click(*s.block_centre(origin, 1, 1))
    one = toggled(BUILT_IN, [(1, 1)])
    s.expect_steady(origin, one, "after the first click")
    s.click(*s.block_centre(origin, 3, 3))
    two = toggled(one, [(3, 3)])
    s.expect_steady(origin, two, "after the second click")
    s.click(*s.block_centre(origin, 3, 6), button=3)
    grown = read_settled(s, origin, len(BUILT_IN))
    if grown == two:
        raise Failure("the right click grew nothing:\n" + "\n".join(grown))

    for state, what in ((two, "the right click"), (one, "the second click"), (BUILT_IN, "the first click")):
        s.keys("ctrl+z")
        s.expect_steady(origin, state, "after Ctrl+Z took back %s" % what)
    s.keys("ctrl+shift+z")
    s.expect_steady(origin, one, "after Ctrl+Shift+Z")
    s.keys("ctrl+y")
    s.expect_steady(origin, two, "after Ctrl+Y")
    s.keys("ctrl+y")
    s.expect_steady(origin, grown, "after a second Ctrl+Y")


def case_one_ctrl_z_takes_back_a_whole_drag(s):
    origin = s.maze_origin()
    s.drag([s.block_centre(origin, 1, 3), s.block_centre(origin, 1, 7)])
    dragged = toggled(BUILT_IN, [(1, 3), (1, 4), (1, 5), (1, 6), (1, 7)])
    s.expect_steady(origin, dragged, "after a drag along row 1")
    s.keys("ctrl+z")
    s.expect_steady(origin, BUILT_IN, "after one Ctrl+Z")
    s.keys("ctrl+y")
    s.expect_steady(origin, dragged, "after Ctrl+Y")


def case_f1_opens_help_and_escape_closes_it(s):
    s.maze_origin()
    s.keys("F1")
    help_window = s.wait_window("^Vexo Help$")
    s.focus(help_window)
    s.keys("Escape")
    s.wait_no_window("^Vexo Help$")
    # F1 works with the frame focused too.
    s.focus(s.frame)
    s.keys("F1")
    s.wait_window("^Vexo Help$")
