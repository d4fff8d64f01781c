"""The keyboard and the pointer together: keys typed during a drag wait for
it to end, the drag always ends, and the keyboard stays with a dialog."""

from mazes import BUILT_IN, toggled
from cases_windows import click_on_the_frame


def case_alt_f_during_a_drag_opens_no_menu_and_the_drag_ends_with_the_release(s):
    origin = s.maze_origin()
    pressed = toggled(BUILT_IN, [(1, 1)])
    s.focus(s.frame)
    s.move(*s.block_centre(origin, 1, 1))
    s.display.button_down(1)
    try:
        # The drag has begun once its first block shows toggled; a key typed
        # before Vexo has taken the press is not one typed during the drag.
        s.expect_maze(origin, pressed, "with the button held")
        # Not key(): on X11 it lets go of the button to clear the modifiers.
        s.display.plain_key("alt+f")
        # An open File menu would cover the maze's top-left blocks.
        s.expect_steady(origin, pressed, "with the button held after Alt+F")
    finally:
        s.display.button_up(1)
    s.keys("Escape", "Escape")
    s.glide(s.block_centre(origin, 1, 1), s.block_centre(origin, 3, 1))
    s.glide(s.block_centre(origin, 3, 1), s.block_centre(origin, 3, 8))
    s.expect_steady(origin, pressed, "after moving over the maze with the button up")
    s.menu("m", "r")
    s.expect_steady(origin, BUILT_IN, "after Maze > Restore, chosen once the drag was over")


def case_esc_closes_a_dialog_after_a_click_on_the_frame(s):
    origin = s.maze_origin()
    s.menu("f", "o")
    dialog = s.wait_window("^File Open$")
    s.focus(dialog)
    click_on_the_frame(s)
    s.display.plain_key("Escape")
    s.wait_no_window("^File Open$", timeout=3)
    s.menu("m", "r")
    s.expect_steady(origin, BUILT_IN, "after the dialog and Maze > Restore")
