"""Ending Vexo with an edited maze: the question "Save changes to NAME?" and
each of its answers; without edits, File > Exit ends at once."""

import os
import time

from displays import Failure
from mazes import BUILT_IN, BUILT_IN_FILE, toggled

EDIT = [(1, 1)]
EDITED_FILE = BUILT_IN_FILE.replace(b"1 0 1 0 0 0 0 0 0 1", b"1 1 1 0 0 0 0 0 0 1")


def edit_the_maze(s):
    origin = s.maze_origin()
    s.click(*s.block_centre(origin, *EDIT[0]))
    s.expect_steady(origin, toggled(BUILT_IN, EDIT), "after a click")
    return origin


def question_box(s, timeout=10):
    """The box that asks about the edit: a second window captioned Vexo."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        boxes = [w for w in s.windows("^Vexo$") if str(w) != str(s.frame)]
        if boxes:
            return boxes[-1]
        if s.app.poll() is not None:
            raise Failure("Vexo ended (%s) without asking about the edit" % s.app.returncode)
        time.sleep(0.1)
    raise Failure("File > Exit did not ask about the edited maze")


def answer(s, key):
    box = question_box(s)
    s.focus(box)
    time.sleep(0.2)
    s.display.plain_key(key)
    return box


def saved_file(s):
    return os.path.join(s.workdir, "oldmaze.maz")


def expect_exit_code_0(s, what):
    code = s.exit_code()
    if code != 0:
        raise Failure("%s ended Vexo with exit code %d" % (what, code))


def case_exit_with_an_edit_answered_no_ends_without_saving(s):
    edit_the_maze(s)
    s.menu("f", "x")
    answer(s, "n")
    expect_exit_code_0(s, "File > Exit answered No")
    if os.path.exists(saved_file(s)):
        raise Failure("No saved the maze")


def case_exit_with_an_edit_answered_cancel_keeps_vexo_and_the_edit(s):
    origin = edit_the_maze(s)
    s.menu("f", "x")
    box = answer(s, "Escape")
    deadline = time.time() + 10
    while str(box) in [str(w) for w in s.windows("^Vexo$")]:
        if time.time() > deadline:
            raise Failure("Esc left the question open")
        time.sleep(0.1)
    time.sleep(1)
    if s.app.poll() is not None:
        raise Failure("Vexo ended (%s) although the question was cancelled" % s.app.returncode)
    s.expect_steady(origin, toggled(BUILT_IN, EDIT), "the maze after Cancel")
    if os.path.exists(saved_file(s)):
        raise Failure("Cancel saved the maze")
    # The question comes again, and No then ends Vexo.
    s.menu("f", "x")
    answer(s, "n")
    expect_exit_code_0(s, "File > Exit answered No after a Cancel")


def case_exit_with_an_edit_answered_yes_saves_it_then_ends(s):
    edit_the_maze(s)
    s.menu("f", "x")
    answer(s, "y")
    expect_exit_code_0(s, "File > Exit answered Yes")
    with open(saved_file(s), "rb") as f:
        written = f.read()
    if written != EDITED_FILE:
        raise Failure("Yes wrote %r, not the edited maze %r" % (written, EDITED_FILE))


def case_exit_without_edits_ends_at_once(s):
    origin = s.maze_origin()
    # A block toggled and toggled back is no edit.
    s.click(*s.block_centre(origin, *EDIT[0]))
    s.expect_steady(origin, toggled(BUILT_IN, EDIT), "after a click")
    s.click(*s.block_centre(origin, *EDIT[0]))
    s.expect_steady(origin, BUILT_IN, "after a second click")
    s.menu("f", "x")
    code = s.exit_code(timeout=5)
    if code != 0:
        raise Failure("File > Exit ended Vexo with exit code %d" % code)
