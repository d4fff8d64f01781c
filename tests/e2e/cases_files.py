"""New, Open, Save and Save As, and what they say when they cannot."""

import os
import shutil
import time

from displays import Failure
from mazes import BUILT_IN, BUILT_IN_FILE, blank, toggled
from session import unprivileged


def close_all(s):
    s.menu("w", "a")
    deadline = time.time() + 10
    while s.find_maze(s.geometry(s.frame)) is not None:
        if time.time() > deadline:
            raise Failure("Window > Close All left a maze on the screen")
        time.sleep(0.2)


def case_new_with_15_makes_a_blank_15_block_maze(s):
    close_all(s)
    s.menu("f", "n")
    s.answer_dialog("New", "15")
    origin = s.maze_origin()
    s.expect_steady(origin, blank(15), "the window made by File > New with 15")


def case_new_with_letters_says_invalid_number_of_blocks(s):
    close_all(s)
    s.menu("f", "n")
    s.answer_dialog("New", "abc")
    s.dismiss("New - Error")
    time.sleep(0.5)
    if s.find_maze(s.geometry(s.frame)) is not None:
        raise Failure("File > New with letters made a maze window")


def save_as(s, path):
    s.menu("f", "a")
    s.answer_dialog("File Save As", path)


def case_save_as_writes_the_exact_bytes(s):
    path = os.path.join(s.workdir, "mine.maz")
    save_as(s, path)
    expect_file(path, BUILT_IN_FILE, "the file written by Save As")
    # Save afterwards writes the same file again, with the edit.
    origin = s.maze_origin()
    s.click(*s.block_centre(origin, 1, 1))
    s.expect_steady(origin, toggled(BUILT_IN, [(1, 1)]), "after a click")
    os.remove(path)
    s.menu("f", "s")
    expect_file(path, BUILT_IN_FILE.replace(b"1 0 1 0 0 0 0 0 0 1", b"1 1 1 0 0 0 0 0 0 1"),
                "the file written by Save after Save As")


def case_open_shows_the_saved_maze(s):
    origin = s.maze_origin()
    s.drag([s.block_centre(origin, 1, 3), s.block_centre(origin, 1, 7)])
    edited = toggled(BUILT_IN, [(1, 3), (1, 4), (1, 5), (1, 6), (1, 7)])
    s.expect_steady(origin, edited, "after a drag")
    path = os.path.join(s.workdir, "edited.maz")
    save_as(s, path)
    wait_for_file(path)
    close_all(s)
    s.menu("f", "o")
    s.answer_dialog("File Open", path)
    origin = s.maze_origin()
    s.expect_steady(origin, edited, "the window made by File > Open of the saved file")


def case_open_of_a_malformed_file_shows_its_maze_then_says_what_was_wrong(s):
    path = os.path.join(s.workdir, "broken.maz")
    with open(path, "wb") as f:
        f.write(b"10\r\n1 0 1 1 zz\r\n")
    close_all(s)
    s.menu("f", "o")
    s.answer_dialog("File Open", path)
    s.wait_window("^Open - Error$")
    # What could be read, over the blank maze of a new window, is on the
    # screen while the message is.
    expected = toggled(blank(10), [(0, 1)])
    s.expect_maze(s.maze_origin(), expected, "behind the message about the malformed file")
    s.dismiss("Open - Error")
    s.expect_steady(s.maze_origin(), expected, "after the message")


@unprivileged
def case_unwritable_save_shows_the_error_and_keeps_the_old_file(s):
    # Once the first save is done the file is made read-only, which stops
    # every user, root included.
    folder = os.path.join(s.workdir, "mazes")
    path = os.path.join(folder, "kept.maz")
    save_as(s, path)
    expect_file(path, BUILT_IN_FILE, "the first save")
    os.chmod(path, 0o444)
    try:
        origin = s.maze_origin()
        s.click(*s.block_centre(origin, 1, 1))
        s.expect_steady(origin, toggled(BUILT_IN, [(1, 1)]), "after a click")
        s.menu("f", "s")
        s.dismiss("Save - Error")
        expect_file(path, BUILT_IN_FILE, "the old file after a save that could not be written")
        # A name under /proc, where no file can be made, even by root.
        save_as(s, "/proc/vexo-no-such-folder/lost.maz")
        s.dismiss("Save As - Error")
        # The window kept its old name: Save fails again on the read-only file.
        s.menu("f", "s")
        s.dismiss("Save - Error")
        expect_file(path, BUILT_IN_FILE, "the old file after the second failed save")
    finally:
        os.chmod(path, 0o644)



def case_open_after_its_folder_was_removed_says_so_and_save_writes_nowhere_else(s):
    # Enter a folder in File Open and leave with Esc: it stays the current one.
    folder = os.path.join(s.workdir, "gone")
    os.mkdir(folder)
    s.menu("f", "o")
    dialog = s.wait_window("^File Open$")
    dialog_size = s.geometry(dialog)[2:]
    s.focus(dialog)
    time.sleep(0.2)
    s.display.plain_key("ctrl+a")
    s.type("gone")
    s.keys("Return", "Escape")
    s.wait_no_window("^File Open$")
    shutil.rmtree(folder)
    # The next File Open first says the folder is gone (a box of its own
    # size, captioned as the dialog), then shows the dialog.
    s.menu("f", "o")
    box = s.wait_window("^File Open$")
    if s.geometry(box)[2:] == dialog_size:
        raise Failure("File Open came up without saying that its folder no longer exists")
    s.focus(box)
    s.keys("Return")
    dialog = s.wait_window("^File Open$")
    s.focus(dialog)
    s.keys("Escape")
    s.wait_no_window("^File Open$")
    # Save of "oldmaze.maz" fails: the current directory was not moved.
    stray = "/oldmaze.maz"
    existed = os.path.exists(stray)
    s.menu("f", "s")
    s.dismiss("Save - Error")
    if not existed and os.path.exists(stray):
        os.remove(stray)
        raise Failure("Save wrote %s: the current directory had moved to /" % stray)

def wait_for_file(path, timeout=10):
    deadline = time.time() + timeout
    while not os.path.exists(path):
        if time.time() > deadline:
            raise Failure("%s was not written" % path)
        time.sleep(0.1)


def expect_file(path, expected, what, timeout=10):
    deadline = time.time() + timeout
    while True:
        data = open(path, "rb").read() if os.path.exists(path) else None
        if data == expected:
            return
        if time.time() > deadline:
            raise Failure("%s: %s holds %r, not %r" % (what, path, data, expected))
        time.sleep(0.1)
