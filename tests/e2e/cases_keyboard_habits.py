"""The desktop's keyboard habits: F10 and Alt alone go to the menu bar, and
the file dialog is worked with Tab and Enter alone."""

import os

from cases_files import close_all
from displays import Failure
from mazes import BUILT_IN, BUILT_IN_FILE, toggled


def expect_exit_chosen(s, what):
    """Down opens the first menu, File, and its E&xit ends Vexo, which no
    edit holds back."""
    s.keys("Down", "x")
    code = s.exit_code()
    if code != 0:
        raise Failure("Vexo ended with %s after %s, Down, x" % (code, what))


def case_f10_chooses_the_first_menu_title(s):
    s.maze_origin()
    s.keys("F10")
    expect_exit_chosen(s, "F10")


def case_alt_alone_chooses_the_first_menu_title(s):
    s.maze_origin()
    s.keys("Alt_L")
    expect_exit_chosen(s, "Alt")


def case_file_open_by_tab_and_enter_alone(s):
    # "a" comes first among the case's folders (its programs may be copied
    # into "programs" beside it).
    folder = os.path.join(s.workdir, "a")
    os.mkdir(folder)
    with open(os.path.join(folder, "only.maz"), "wb") as f:
        f.write(BUILT_IN_FILE.replace(b"1 0 1 0 0 0 0 0 0 1", b"1 1 1 0 0 0 0 0 0 1"))
    close_all(s)
    s.menu("f", "o")
    s.focus(s.wait_window("^File Open$"))
    # Tab twice reaches the directories, "[..]" chosen; Down is "[a]".
    # Enter moves there and the keyboard goes back to the name, so one Tab
    # reaches the files, the first chosen, and Enter opens it.
    for key in ("Tab", "Tab", "Down", "Return", "Tab", "Return"):
        s.display.plain_key(key)
    s.wait_no_window("^File Open$")
    s.expect_steady(s.maze_origin(), toggled(BUILT_IN, [(1, 1)]), "the maze opened by Tab and Enter")
