"""A maze leaving the window and coming back: an exported picture is the
window's pixels, Ctrl+C and Ctrl+V carry a maze between windows and from
other programs, and Ctrl+Plus and Ctrl+wheel change the block size."""

import os
import subprocess
import time

from cases_files import close_all
from displays import Failure
from mazes import BUILT_IN, BUILT_IN_FILE, toggled
from session import describe, read_maze


def new_window(s, blocks):
    s.menu("f", "n")
    s.answer_dialog("New", str(blocks))
    return s.maze_origin()


def decoded_png(path):
    """The RGB bytes of a PNG, read by ImageMagick, and its width."""
    size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True, check=True)
    width, height = map(int, size.stdout.split())
    data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    return data, width, height


def expect_block_size(s, origin, rows, block, what, timeout=10):
    deadline = time.time() + timeout
    while True:
        seen = read_maze(s.screen(), origin, len(rows), block, s.display.pointer_in_picture())
        if seen == rows:
            return
        if time.time() > deadline:
            raise Failure("%s: at blocks of %d pixels the screen shows\n%s" % (what, block, describe(seen)))
        time.sleep(0.2)


def case_an_exported_png_is_the_pixels_of_the_window(s):
    origin = s.maze_origin()
    maze, picture = os.path.join(s.workdir, "built-in.maz"), os.path.join(s.workdir, "built-in.png")
    with open(maze, "wb") as f:
        f.write(BUILT_IN_FILE)
    s.display.run([s.vexo, maze, "--export", picture, "--scale", str(s.display.scale)])
    data, width, height = decoded_png(picture)
    if (width, height) != (10 * s.block, 10 * s.block):
        raise Failure("the picture is %dx%d, not %dx%d" % (width, height, 10 * s.block, 10 * s.block))
    time.sleep(0.5)
    screen, avoid = s.screen(), s.display.pointer_in_picture()
    differing = []
    for y in range(height):
        for x in range(width):
            sx, sy = origin[0] + x, origin[1] + y
            if avoid and avoid[0] <= sx < avoid[2] and avoid[1] <= sy < avoid[3]:
                continue
            k = (y * width + x) * 3
            if screen.pixel(sx, sy) != tuple(data[k:k + 3]):
                differing.append((x, y))
    if differing:
        raise Failure("%d pixels of the picture differ from the window's, the first at %s"
                      % (len(differing), differing[0]))


def case_ctrl_c_then_ctrl_v_carries_the_maze_into_another_window(s):
    origin = s.maze_origin()
    s.keys("ctrl+c")
    time.sleep(0.3)
    close_all(s)
    origin = new_window(s, 15)
    s.keys("ctrl+v")
    s.expect_steady(origin, BUILT_IN, "a new window after Ctrl+V")
    s.keys("ctrl+z")
    s.expect_maze(origin, ["1" * 15] * 7 + ["0" + "1" * 13 + "0"] + ["1" * 15] * 7, "after Ctrl+Z")


def case_a_maze_text_from_another_program_pastes_into_the_window(s):
    origin = s.maze_origin()
    rows = toggled(BUILT_IN, [(1, 1), (2, 2), (3, 3)])
    text = "10\n" + "".join(" ".join(r) + "\n" for r in rows)  # as a text editor leaves it
    tool = ["wl-copy"] if s.display.name.startswith("wayland") else ["xclip", "-selection", "clipboard"]
    copier = s.display.spawn(tool, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    copier.communicate(text.encode(), timeout=10)
    s.focus(s.frame)
    s.keys("ctrl+v")
    s.expect_steady(origin, rows, "after Ctrl+V of a text from %s" % tool[0])


def case_ctrl_plus_and_ctrl_wheel_change_the_block_size(s):
    origin = s.maze_origin()
    scale = s.display.scale
    s.keys("ctrl+plus")
    expect_block_size(s, origin, BUILT_IN, 24 * scale, "after Ctrl+Plus")
    s.move(*s.block_centre(origin, 1, 1))
    s.display.wheel_with_ctrl(-2)
    expect_block_size(s, origin, BUILT_IN, 16 * scale, "after Ctrl+wheel two notches down")
    s.keys("ctrl+0")
    expect_block_size(s, origin, BUILT_IN, 20 * scale, "after Ctrl+0")
