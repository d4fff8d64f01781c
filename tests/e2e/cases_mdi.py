"""Maze windows as the desktop's MDI has them, under a window manager: a
closed window hands on to the one active before it, each question about an
edit has its maze in front, the window menu of a maze window works by the
keyboard, and long or broken names stay readable."""

import os
import time

from cases_closing import question_box
from displays import Failure
from mazes import BUILT_IN, blank, toggled
from session import find_maze, read_maze, window_manager

EDIT = [(1, 1)]


def find_shown_maze(s, rows, timeout=10, above=None, shift=(0, 0)):
    """The origin of the maze showing all of `rows` (those above the screen
    row `above`, if given): the front window's. The windows lie cascaded,
    each a caption's height down and right of the one before, so the front
    maze lies on the diagonal from the first window's, the maze nearest the
    frame's top-left corner (moved by `shift` if the front one was moved)."""
    deadline = time.time() + timeout
    while True:
        screen = s.screen()
        first = find_maze(screen, s.geometry(s.frame), outline=s.display.scale)
        if first is not None:
            for d in range(0, 400 * s.display.scale):
                origin = (first[0] + d + shift[0], first[1] + d + shift[1])
                shown = len(rows) if above is None else min(len(rows), (above - origin[1]) // s.block)
                if shown >= 5 and read_maze(screen, origin, len(rows), s.block)[:shown] == rows[:shown]:
                    return origin
        if time.time() > deadline:
            raise Failure("no window shows the whole maze\n%s" % "\n".join("    " + r for r in rows))
        time.sleep(0.3)


def centred(s, origin, rows):
    """`origin` moved to the maze's own corner: a maze is read at each
    block's centre, so it reads the same from up to half a block away, where
    a focus ring drawn later would be read in place of a block."""
    screen = s.screen()

    def reads(x, y):
        return read_maze(screen, (x, y), len(rows), s.block) == rows

    def middle(along):
        low = high = 0
        while reads(*along(low - 1)):
            low -= 1
        while reads(*along(high + 1)):
            high += 1
        return (low + high) // 2

    dx = middle(lambda d: (origin[0] + d, origin[1]))
    dy = middle(lambda d: (origin[0], origin[1] + d))
    return (origin[0] + dx, origin[1] + dy)


def edit_front_maze(s, rows):
    origin = find_shown_maze(s, rows)
    s.click(*s.block_centre(origin, *EDIT[0]))
    edited = toggled(rows, EDIT)
    s.expect_steady(origin, edited, "after a click")
    return edited


def answer_no_with_maze_in_front(s, rows):
    """The next question is up with the maze `rows` in front; No answers it."""
    box = question_box(s)
    # The box lies over part of it: only the rows above the box (and its
    # title bar, which some window managers leave out of its geometry) count.
    find_shown_maze(s, rows, timeout=5, above=s.geometry(box)[1] - 2 * s.block)
    s.focus(box)
    time.sleep(0.2)
    s.display.plain_key("n")
    deadline = time.time() + 10
    while str(box) in [str(w) for w in s.windows("^Vexo$")]:
        if time.time() > deadline:
            raise Failure("the question stayed up after No")
        time.sleep(0.1)


def maze_file(rows):
    return (str(len(rows)) + "\r\n" + "".join("".join(c + " " for c in row) + "\r\n" for row in rows)).encode()


@window_manager
def case_a_closed_window_hands_on_to_the_one_before_and_each_question_shows_its_maze(s):
    # Three windows from files, as no dialog is needed for them.
    for name, rows in (("first.maz", BUILT_IN), ("second.maz", blank(15)), ("third.maz", blank(12))):
        with open(os.path.join(s.workdir, name), "wb") as f:
            f.write(maze_file(rows))
    s.restart_vexo("first.maz", "second.maz", "third.maz")
    find_shown_maze(s, blank(12))
    s.menu("w", "1")
    find_shown_maze(s, BUILT_IN)
    s.menu("w", "3")
    find_shown_maze(s, blank(12))
    s.focus(s.frame)
    s.keys("ctrl+F4")
    # The first window, active before the third; not the second, made before it.
    first = edit_front_maze(s, BUILT_IN)
    s.menu("w", "2")
    second = edit_front_maze(s, blank(15))
    s.menu("w", "1")
    find_shown_maze(s, first)

    s.menu("f", "x")
    answer_no_with_maze_in_front(s, first)
    answer_no_with_maze_in_front(s, second)
    code = s.exit_code()
    if code != 0:
        raise Failure("File > Exit answered No twice ended Vexo with exit code %d" % code)


def shot(s, what):
    """A screenshot to look at, when VEXO_E2E_SHOTS names a folder for them."""
    if os.environ.get("VEXO_E2E_SHOTS"):
        s.display.save_screenshot(os.path.join(os.environ["VEXO_E2E_SHOTS"], "%s.%s.png" % (s.name, what)))


def window_menu(s, item):
    s.focus(s.frame)
    s.keys("alt+minus")
    shot(s, "window-menu-for-" + item)
    s.keys(item)


@window_manager
def case_a_minimised_window_restored_from_the_window_menu_takes_the_arrow_keys(s):
    for name, rows in (("first.maz", blank(12)), ("second.maz", BUILT_IN)):
        with open(os.path.join(s.workdir, name), "wb") as f:
            f.write(maze_file(rows))
    s.restart_vexo("first.maz", "second.maz")
    origin = centred(s, find_shown_maze(s, BUILT_IN), BUILT_IN)
    window_menu(s, "n")
    s.menu("w", "1")
    find_shown_maze(s, blank(12))
    # The icon is not the active window when the Window menu restores it,
    # to where it was.
    s.menu("w", "2")
    s.expect_maze(origin, BUILT_IN, "after Window, 2")
    s.focus(s.frame)
    s.keys("Right", "space")
    s.expect_steady(origin, toggled(BUILT_IN, [(1, 2)]), "after Right and Space in the restored window")


@window_manager
def case_keyboard_move_keeps_the_caption_inside_the_area(s):
    # The first window lies in the area's top-left corner: no key takes its
    # caption further up or, past a part of its width, further left.
    before = s.maze_origin()
    s.expect_maze(before, BUILT_IN, "at the start")
    step = 8 * s.display.scale
    window_menu(s, "m")
    for key in ["Up"] * 10 + ["Left"] * 80:
        s.display.key(key)
    s.keys("Return")
    shot(s, "moved-to-the-bound")
    window_menu(s, "m")
    for key in ["Down"] * 10 + ["Right"] * 80:
        s.display.key(key)
    s.keys("Return")
    after = s.maze_origin()
    s.expect_maze(after, BUILT_IN, "after moving back")
    if after[1] != before[1] + 10 * step:
        raise Failure("Up took the caption above the area: the maze went from %s to %s" % (before, after))
    if not before[0] < after[0] < before[0] + 80 * step:
        raise Failure("Left took the window wholly out of the area, or not at all: the maze went from %s to %s"
                      % (before, after))


@window_manager
def case_window_menu_of_a_maze_window_and_names_that_stay_readable(s):
    folder = os.path.join(s.workdir, "a-folder-whose-name-is-longer-than-any-list-is-wide-" + "x" * 40)
    os.mkdir(folder)
    broken = os.path.join(s.workdir, "two\nlines.maz")
    s.restart_vexo(*[os.path.join(folder, "maze%d.maz" % i) for i in range(1, 10)] + [broken])
    maze = blank(10)
    before = find_shown_maze(s, maze)

    # Move: the arrow keys move the window, Enter keeps the place, Esc puts it back.
    window_menu(s, "m")
    s.keys("Right", "Right", "Down", "Return")
    step = 8 * s.display.scale
    moved = find_shown_maze(s, maze, shift=(2 * step, step))
    if moved != (before[0] + 2 * step, before[1] + step):
        raise Failure("Move, Right, Right, Down, Enter took the maze from %s to %s" % (before, moved))
    window_menu(s, "m")
    s.keys("Left", "Up", "Escape")
    time.sleep(0.5)
    if find_shown_maze(s, maze, shift=(2 * step, step)) != moved:
        raise Failure("Move, then Esc, left the window elsewhere")

    # Maximize: the frame's caption names the maze on one line.
    window_menu(s, "x")
    deadline = time.time() + 10
    while not [w for w in s.display.windows() if "two\u21b5lines.maz" in w.title]:
        if time.time() > deadline:
            raise Failure("no caption names two\u21b5lines.maz: %s" % [w.title for w in s.display.windows()])
        time.sleep(0.2)
    if [w for w in s.display.windows() if "\n" in w.title]:
        raise Failure("a caption holds a line break")
    window_menu(s, "r")

    # Next: the first window comes to the front.
    first = find_maze(s.screen(), s.geometry(s.frame), outline=s.display.scale)
    window_menu(s, "t")
    if find_shown_maze(s, maze) != first:
        raise Failure("Next did not bring the first window to the front")

    # More Windows lists all ten.
    s.menu("w", "m")
    s.wait_window("^Select Window$")
    shot(s, "more-windows")
    s.dismiss("Select Window")
