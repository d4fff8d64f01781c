"""The frame and its windows with a dialog up, the pointer's capture, and
the Window menu's arrangements."""

import time

from displays import Failure
from mazes import BUILT_IN, FIRST_PASS, LATER_PASSES, toggled, with_walls
from session import vexo_env


def click_on_the_frame(s):
    """A left click on the frame's empty client area, away from the maze."""
    fx, fy, fw, fh = s.geometry(s.frame)
    s.click(fx + fw - 2 * s.block, fy + fh - 2 * s.block)
    time.sleep(0.5)


def case_a_click_on_the_frame_leaves_the_keyboard_with_the_dialog(s):
    origin = s.maze_origin()
    s.menu("m", "i")
    dialog = s.wait_window("^Steps$")
    s.focus(dialog)
    click_on_the_frame(s)
    # No focus by other means: the keys must reach the dialog as they stand.
    s.display.plain_key("ctrl+a")
    s.type("99")
    s.display.plain_key("Return")
    s.wait_no_window("^Steps$", timeout=3)
    s.click(*s.block_centre(origin, 3, 6), button=3)
    s.expect_steady(origin, with_walls(BUILT_IN, FIRST_PASS + LATER_PASSES),
                    "a right click after Iterations 99 typed past a click on the frame")


def case_a_click_on_the_frame_leaves_the_keyboard_with_the_message_box(s):
    s.menu("h", "a")
    box = s.wait_window("^About Vexo$")
    s.focus(box)
    click_on_the_frame(s)
    s.display.plain_key("Return")
    s.wait_no_window("^About Vexo$", timeout=3)


def inside(rect, x, y):
    rx, ry, rw, rh = rect
    return rx <= x < rx + rw and ry <= y < ry + rh


# On Wayland, Vexo's requests in its output say which window it made whose child.
@vexo_env(WAYLAND_DEBUG="client")
def case_dialogs_and_message_boxes_are_children_of_the_frame(s):
    for popup, item, caption in (("m", "i", "Steps"), ("h", "a", "About Vexo")):
        s.menu(popup, item)
        window = s.wait_window("^%s$" % caption)
        if not s.display.is_transient_child(window, s.frame, s.log()):
            raise Failure("%s is not a transient child of the frame" % caption)
        if s.display.client_places_windows:
            x, y, w, h = s.geometry(window)
            if not inside(s.geometry(s.frame), x + w // 2, y + h // 2):
                raise Failure("%s at %s is not over the frame at %s" % (caption, (x, y, w, h),
                                                                        s.geometry(s.frame)))
        s.focus(window)
        s.display.plain_key("Escape")
        s.wait_no_window("^%s$" % caption)


def case_a_press_and_a_drag_leave_no_capture_warning(s):
    origin = s.maze_origin()
    s.click(*s.block_centre(origin, 1, 1))
    s.drag([s.block_centre(origin, 1, 3), s.block_centre(origin, 1, 7)])
    s.expect_maze(origin, toggled(BUILT_IN, [(1, 1), (1, 3), (1, 4), (1, 5), (1, 6), (1, 7)]),
                  "after a click and a drag")
    log = s.log()
    if "grabbing the mouse" in log.lower():
        raise Failure("Vexo's output speaks of grabbing the mouse:\n%s" % log.strip())


def case_cascade_keeps_the_maze_window_its_size(s):
    s.maze_origin()
    s.menu("w", "c")
    time.sleep(0.5)
    s.expect_steady(s.maze_origin(timeout=3), BUILT_IN, "the maze window after Window > Cascade")
