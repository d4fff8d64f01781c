"""Files that fight back: a FIFO to open, from the menu and from the command
line, and Save As onto a file that is already there."""

import os
import shutil
import stat
import subprocess
import time

from cases_files import close_all, expect_file, save_as
from displays import Failure
from mazes import BUILT_IN, BUILT_IN_FILE, blank, toggled
from session import vexo_env

# A FIFO with no writer: reading it would wait for ever, so the box must
# come at once.
PROMPTLY = 5
OPEN_WINDOW_BLOCKS = 10


def make_fifo(s, name):
    path = os.path.join(s.workdir, name)
    os.mkfifo(path)
    os.chmod(path, 0o666)  # whoever Vexo runs as may open it: only its kind stops them
    return path


def restart_with_arguments(s, *arguments):
    """Vexo started again, as from a shell in the case's folder with
    `arguments` after its name."""
    s.app.terminate()
    s.app.wait(10)
    s.wait_no_window("^Vexo$")
    s.app_log.close()
    s.app_log = open(os.path.join(s.workdir, "vexo.log"), "wb")
    s.app = s.display.spawn([s.vexo] + list(arguments), extra_env=s.vexo_env, cwd=s.workdir, stdout=s.app_log,
                            stderr=subprocess.STDOUT)
    s.frame = s.wait_window("^Vexo$")


def expect_refusal_then_blank_maze(s, what):
    """The "Open - Error" box comes promptly; once it is dismissed the new
    window shows the blank maze and the menus still answer."""
    s.wait_window("^Open - Error$", timeout=PROMPTLY)
    s.dismiss("Open - Error")
    if s.app.poll() is not None:
        raise Failure("Vexo ended (%s) after %s" % (s.app.returncode, what))
    s.expect_steady(s.maze_origin(), blank(OPEN_WINDOW_BLOCKS), "the window after %s" % what)
    s.menu("h", "a")
    s.dismiss("About Vexo")
    if not stat.S_ISFIFO(os.stat(os.path.join(s.workdir, "x.maz")).st_mode):
        raise Failure("x.maz is no longer a FIFO after %s" % what)


def case_open_of_a_fifo_says_so_at_once_and_shows_the_blank_maze(s):
    make_fifo(s, "x.maz")
    close_all(s)
    s.menu("f", "o")
    s.answer_dialog("File Open", "x.maz")
    expect_refusal_then_blank_maze(s, "File > Open of a FIFO")


def case_a_fifo_on_the_command_line_says_so_at_once_and_shows_the_blank_maze(s):
    make_fifo(s, "x.maz")
    restart_with_arguments(s, "x.maz")
    expect_refusal_then_blank_maze(s, "a FIFO named on the command line")


# ---- Save As onto a file that is there ---------------------------------------

OTHER_FILE = b"12\r\nnot a maze of this window\r\n"


def write_other_file(s, name):
    """A file that is not the window's, which Vexo's user may write."""
    path = os.path.join(s.workdir, name)
    with open(path, "wb") as f:
        f.write(OTHER_FILE)
    if s.display.user is not None:
        shutil.chown(path, s.display.user)
    return path


def caption_strip(s, origin):
    """The pixels of the maze window's title bar, above its maze: they show
    the caption, which the display does not tell for a window in the frame."""
    screen = s.screen()
    top, bottom = origin[1] - 18 * s.display.scale, origin[1] - 2 * s.display.scale
    left, right = origin[0], min(screen.width, origin[0] + 520 * s.display.scale)
    return b"".join(screen.data[(y * screen.width + left) * 3:(y * screen.width + right) * 3]
                    for y in range(top, bottom))


def replace_question(s):
    """The box that asks before Save As replaces another file."""
    box = s.wait_window("^Save As$")
    s.focus(box)
    time.sleep(0.2)
    return box


def expect_no_question(s, what, settle=1.0):
    time.sleep(settle)
    if s.windows("^Save As$"):
        raise Failure("%s asked whether to replace the file" % what)


# On Wayland, Vexo's requests in its output say whose child the box is.
@vexo_env(WAYLAND_DEBUG="client")
def case_save_as_onto_another_file_answered_no_changes_nothing(s):
    own = os.path.join(s.workdir, "own.maz")
    save_as(s, own)
    expect_file(own, BUILT_IN_FILE, "the window's own file")
    other = write_other_file(s, "other.maz")
    origin = s.maze_origin()
    s.click(*s.block_centre(origin, 1, 1))
    edited = toggled(BUILT_IN, [(1, 1)])
    s.expect_steady(origin, edited, "after a click")
    caption = caption_strip(s, origin)

    # No, by its access key and by Esc, leaves the file, the maze and the
    # window's name as they were.
    for answer in ("n", "Escape"):
        save_as(s, other)
        box = replace_question(s)
        if not s.display.is_transient_child(box, s.frame, s.log()):
            raise Failure("the question is not a transient child of the frame")
        s.display.plain_key(answer)
        s.wait_no_window("^Save As$")
        time.sleep(0.5)
        after = "after %s to the question" % answer
        expect_file(other, OTHER_FILE, "the other file " + after, timeout=0)
        expect_file(own, BUILT_IN_FILE, "the window's own file " + after, timeout=0)
        s.expect_steady(origin, edited, "the maze " + after)
        if caption_strip(s, origin) != caption:
            raise Failure("the maze window's title bar changed " + after)

    # The window kept its own name: Save writes there, and asks nothing.
    s.menu("f", "s")
    expect_file(own, BUILT_IN_FILE.replace(b"1 0 1 0 0 0 0 0 0 1", b"1 1 1 0 0 0 0 0 0 1"),
                "the window's own file after Save")
    expect_no_question(s, "File > Save")
    expect_file(other, OTHER_FILE, "the other file after Save", timeout=0)


def case_save_as_onto_another_file_answered_yes_writes_the_maze(s):
    other = write_other_file(s, "other.maz")
    origin = s.maze_origin()
    caption = caption_strip(s, origin)
    save_as(s, other)
    replace_question(s)
    s.display.plain_key("y")
    s.wait_no_window("^Save As$")
    expect_file(other, BUILT_IN_FILE, "the other file after Yes")
    # The title bar now names the other file.
    deadline = time.time() + 5
    while caption_strip(s, origin) == caption:
        if time.time() > deadline:
            raise Failure("the maze window's title bar did not change after Yes")
        time.sleep(0.2)

    # Now it is the window's own: Save As onto it again asks nothing.
    s.click(*s.block_centre(origin, 1, 1))
    s.expect_steady(origin, toggled(BUILT_IN, [(1, 1)]), "after a click")
    save_as(s, other)
    expect_file(other, BUILT_IN_FILE.replace(b"1 0 1 0 0 0 0 0 0 1", b"1 1 1 0 0 0 0 0 0 1"),
                "the window's own file after Save As onto its own name")
    expect_no_question(s, "Save As onto the window's own name")
