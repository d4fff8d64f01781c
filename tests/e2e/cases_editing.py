"""Editing a maze with the mouse, growing it, restoring it."""

import time

from displays import Failure
from mazes import BUILT_IN, FIRST_PASS, LATER_PASSES, toggled, with_walls


def case_startup_shows_built_in_maze(s):
    if not s.windows("^Vexo$"):
        raise Failure("no frame window captioned Vexo")
    origin = s.maze_origin()
    s.expect_steady(origin, BUILT_IN, "the first window right after start")


def case_click_toggles_and_second_click_restores(s):
    origin = s.maze_origin()
    s.click(*s.block_centre(origin, 1, 1))
    s.expect_steady(origin, toggled(BUILT_IN, [(1, 1)]), "after one click on an open block")
    s.click(*s.block_centre(origin, 1, 1))
    s.expect_steady(origin, BUILT_IN, "after a second click on it")
    s.click(*s.block_centre(origin, 0, 0))
    s.expect_steady(origin, toggled(BUILT_IN, [(0, 0)]), "after one click on a wall")


def case_drag_across_five_blocks_toggles_each_once(s):
    origin = s.maze_origin()
    s.drag([s.block_centre(origin, 1, 3), s.block_centre(origin, 1, 7)])
    s.expect_steady(origin, toggled(BUILT_IN, [(1, 3), (1, 4), (1, 5), (1, 6), (1, 7)]),
                    "after a drag along row 1 from column 3 to column 7")
    # Straight down over walls and open blocks alike: column 5, rows 2 to 6.
    s.drag([s.block_centre(origin, 2, 5), s.block_centre(origin, 6, 5)])
    s.expect_steady(origin, toggled(BUILT_IN, [(1, 3), (1, 4), (1, 5), (1, 6), (1, 7),
                                                (2, 5), (3, 5), (4, 5), (5, 5), (6, 5)]),
                    "after a second drag down column 5 from row 2 to row 6")


def case_drag_to_a_block_and_back_leaves_the_first_as_it_was(s):
    origin = s.maze_origin()
    a, b = s.block_centre(origin, 1, 3), s.block_centre(origin, 1, 4)
    s.drag([a, b, a])
    s.expect_steady(origin, toggled(BUILT_IN, [(1, 4)]), "after a drag from (1,3) to (1,4) and back")


def case_a_drag_toggles_each_block_as_the_pointer_enters_it(s):
    origin = s.maze_origin()
    s.move(*s.block_centre(origin, 1, 3))
    s.display.button_down(1)
    try:
        time.sleep(0.1)
        s.glide(s.block_centre(origin, 1, 3), s.block_centre(origin, 1, 5))
        # The screen is read with the button still down, beside the pointer.
        s.expect_steady(origin, toggled(BUILT_IN, [(1, 3), (1, 4), (1, 5)]), "halfway through a drag")
    finally:
        s.display.button_up(1)
    s.expect_steady(origin, toggled(BUILT_IN, [(1, 3), (1, 4), (1, 5)]), "after the button is released")


def case_release_outside_the_window_ends_the_drag(s):
    origin = s.maze_origin()
    fx, fy, fw, fh = s.geometry(s.frame)
    outside = (fx + fw + 2 * s.block, s.block_centre(origin, 1, 3)[1])
    if outside[0] >= s.screen_width:
        raise Failure("the frame leaves no room to its right on the screen")
    # From (1,3) straight right over (1,4) to (1,8), then out of the frame.
    s.drag([s.block_centre(origin, 1, 3), outside])
    expected = toggled(BUILT_IN, [(1, 3), (1, 4), (1, 5), (1, 6), (1, 7), (1, 8), (1, 9)])
    s.expect_steady(origin, expected, "after a drag from (1,3) out of the window")
    # With the button up, passing over the maze changes nothing.
    s.glide(outside, s.block_centre(origin, 3, 1))
    s.glide(s.block_centre(origin, 3, 1), s.block_centre(origin, 3, 8))
    s.expect_steady(origin, expected, "after moving over the maze with the button released outside")


def case_one_right_click_closes_the_six_dead_ends(s):
    origin = s.maze_origin()
    s.click(*s.block_centre(origin, 3, 6), button=3)
    s.expect_steady(origin, with_walls(BUILT_IN, FIRST_PASS), "after one right click")


def case_iterations_99_then_right_click_leaves_the_single_path(s):
    origin = s.maze_origin()
    s.menu("m", "i")
    s.answer_dialog("Steps", "99")
    s.expect_steady(origin, BUILT_IN, "after Iterations 99 (nothing to repaint)")
    s.click(*s.block_centre(origin, 3, 6), button=3)
    single_path = with_walls(BUILT_IN, FIRST_PASS + LATER_PASSES)
    s.expect_steady(origin, single_path, "after a right click with 99 iterations")
    s.click(*s.block_centre(origin, 3, 6), button=3)
    s.expect_steady(origin, single_path, "after another right click on the finished maze")


def case_restore_brings_the_built_in_maze_back(s):
    origin = s.maze_origin()
    # The corner block plays no part in growth.
    s.click(*s.block_centre(origin, 0, 0))
    s.click(*s.block_centre(origin, 3, 6), button=3)
    s.expect_steady(origin, toggled(with_walls(BUILT_IN, FIRST_PASS), [(0, 0)]), "after a click and a right click")
    s.menu("m", "r")
    s.expect_steady(origin, BUILT_IN, "after Maze > Restore")


def case_iterations_0_says_no_change_made(s):
    origin = s.maze_origin()
    s.menu("m", "i")
    s.answer_dialog("Steps", "0")
    s.dismiss("Invalid entry.")
    # Still one pass per click.
    s.click(*s.block_centre(origin, 3, 6), button=3)
    s.expect_steady(origin, with_walls(BUILT_IN, FIRST_PASS), "a right click after the refused entry")
