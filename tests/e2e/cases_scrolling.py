"""A maze larger than its window: the wheel, Shift+wheel, the view that
follows the keyboard cursor, and a click on a scrolled maze."""

import time

from displays import Failure
from mazes import BUILT_IN, toggled
from session import describe

ZOOMED = 80  # a block's side at scale 1: the built-in maze is 800 wide
# The focus ring, each pixel exclusive-ored with 0x80FF80: on white, on a wall.
RING = {(0x7F, 0x00, 0x7F), (125 ^ 0x80, 130 ^ 0xFF, 125 ^ 0x80)}


def part(rows, top, left, height, width):
    return [r[left:left + width] for r in rows[top:top + height]]


def read_part(s, corner, height, width, block):
    """The blocks of a height by width part of the screen whose top-left
    block's top-left is `corner`, read at their centres."""
    screen = s.screen()
    rows = []
    for i in range(height):
        row = ""
        for j in range(width):
            c = screen.pixel(corner[0] + j * block + block // 2, corner[1] + i * block + block // 2)
            row += "1" if c == (125, 130, 125) else "0" if c == (255, 255, 255) else "?"
        rows.append(row)
    return rows


def expect_part(s, corner, expected, block, what, timeout=10):
    deadline = time.time() + timeout
    while True:
        seen = read_part(s, corner, len(expected), len(expected[0]), block)
        if seen == expected:
            return
        if time.time() > deadline:
            raise Failure("%s: the screen shows\n%s\nbut should show\n%s" % (what, describe(seen), describe(expected)))
        time.sleep(0.2)


def focus_ring(s, timeout=10):
    """The top-left and bottom-right of the focus ring inside the frame."""
    fx, fy, fw, fh = s.geometry(s.frame)
    deadline = time.time() + timeout
    while True:
        screen = s.screen()
        xs, ys = [], []
        for y in range(max(0, fy), min(screen.height, fy + fh)):
            for x in range(max(0, fx), min(screen.width, fx + fw), s.display.scale):
                if screen.pixel(x, y) in RING:
                    xs.append(x)
                    ys.append(y)
        if xs:
            return (min(xs), min(ys)), (max(xs), max(ys))
        if time.time() > deadline:
            raise Failure("no focus ring in sight")
        time.sleep(0.2)


def zoomed(s):
    """The maze at blocks of 80 and the view at its top-left (Ctrl+Home takes
    the cursor there); the client area's top-left on the screen."""
    origin = s.maze_origin()
    s.menu("m", "s")
    s.answer_dialog("Size", str(ZOOMED))
    s.focus(s.frame)
    s.keys("ctrl+Home")
    block = ZOOMED * s.display.scale
    expect_part(s, origin, part(BUILT_IN, 0, 0, 3, 4), block, "the top-left at blocks of %d" % ZOOMED)
    return origin, block


def wheel(s, origin, block, notches, held=None):
    """Turns the wheel over the maze (reading the screen may have moved the
    pointer away)."""
    s.move(origin[0] + block, origin[1] + block)
    s.display.wheel(notches, held)


def case_the_wheel_and_shift_wheel_scroll_a_zoomed_maze(s):
    origin, block = zoomed(s)
    wheel(s, origin, block, -2)
    expect_part(s, origin, part(BUILT_IN, 2, 0, 3, 4), block, "two notches of the wheel down: two rows down")
    wheel(s, origin, block, -1, "Shift_L")
    expect_part(s, origin, part(BUILT_IN, 2, 1, 3, 4), block, "a notch of Shift+wheel: a column to the right")
    wheel(s, origin, block, 1)
    expect_part(s, origin, part(BUILT_IN, 1, 1, 3, 4), block, "a notch up: a row up")


def case_the_view_follows_the_cursor_and_a_click_toggles_the_block_under_the_pointer(s):
    origin, block = zoomed(s)
    s.keys(*["Down"] * 9 + ["Right"] * 9)
    (left, top), _ = focus_ring(s)
    corner = (left - s.display.scale, top - s.display.scale)  # the ring lies just inside its block
    if corner[1] <= origin[1] + 2 * block or corner[0] <= origin[0] + 2 * block:
        raise Failure("the cursor's block at %s is not at the bottom right of the view from %s" % (corner, origin))
    last = (corner[0] - 2 * block, corner[1] - 2 * block)
    expect_part(s, last, part(BUILT_IN, 7, 7, 3, 3), block, "the view at the bottom right, the cursor's block in sight")
    s.click(last[0] + block + block // 2, last[1] + block + block // 2)  # row 8, column 8
    expected = toggled(BUILT_IN, [(8, 8)])
    expect_part(s, last, part(expected, 7, 7, 3, 3), block, "a click on row 8, column 8 of the scrolled maze")
    s.keys("ctrl+Home")
    expect_part(s, origin, part(expected, 0, 0, 3, 4), block, "the top-left again, unchanged")
