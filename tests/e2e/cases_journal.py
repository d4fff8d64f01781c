"""Journals of unsaved mazes: a Vexo killed with an edit offers it back at
the next start, window, caption and all; an exit that discards the edit
leaves nothing to offer; a second Vexo never takes the first one's journal;
and a state folder that cannot be written is said once while editing goes
on."""

import glob
import os
import shutil
import time

from cases_closing import question_box
from displays import Failure
from mazes import BUILT_IN, BUILT_IN_FILE, toggled
from session import unprivileged

EDITED_FILE = BUILT_IN_FILE.replace(b"1 0 1 0 0 0 0 0 0 1", b"1 1 1 0 0 0 0 0 0 1")


def shot(s, what):
    """A screenshot to look at, when VEXO_E2E_SHOTS names a folder for them."""
    if os.environ.get("VEXO_E2E_SHOTS"):
        s.display.save_screenshot(os.path.join(os.environ["VEXO_E2E_SHOTS"], "%s.%s.png" % (s.name, what)))


def state_folder(s):
    return os.path.join(s.workdir, "state", "vexo")


def journals(s):
    return glob.glob(os.path.join(state_folder(s), "session-*", "maze-*"))


def wait_for_journal(s, timeout=10):
    deadline = time.time() + timeout
    while not journals(s):
        if time.time() > deadline:
            raise Failure("no journal was written for the edited maze")
        time.sleep(0.1)


def edit(s, block=(1, 1), rows=BUILT_IN):
    origin = s.maze_origin()
    s.click(*s.block_centre(origin, *block))
    edited = toggled(rows, [block])
    s.expect_steady(origin, edited, "after a click")
    return edited


def kill_vexo(s):
    s.app.kill()
    s.app.wait(5)
    s.app_log.close()
    s.wait_no_window("^Vexo$")


def expect_no_offer(s, what, settle=3.0):
    deadline = time.time() + settle
    while time.time() < deadline:
        if s.windows("^Recover$"):
            raise Failure("%s offered mazes back" % what)
        time.sleep(0.2)


def answer_box(s, caption, key):
    box = s.wait_window("^%s$" % caption)
    s.focus(box)
    time.sleep(0.2)
    s.display.plain_key(key)
    s.wait_no_window("^%s$" % caption)


def case_a_killed_vexo_offers_its_edit_back_and_the_maze_comes_back_caption_and_all(s):
    path = os.path.join(s.workdir, "mine.maz")
    with open(path, "wb") as f:
        f.write(BUILT_IN_FILE)
    if s.display.user is not None:
        shutil.chown(path, s.display.user)
    s.restart_vexo("mine.maz")
    edited = edit(s)
    wait_for_journal(s)
    kill_vexo(s)

    s.start_vexo()
    box = s.wait_window("^Recover$")
    time.sleep(0.5)
    shot(s, "recover-question")
    s.focus(box)
    time.sleep(0.2)
    s.display.plain_key("Return")  # Yes, the default
    s.wait_no_window("^Recover$")
    origin = s.maze_origin()
    s.expect_steady(origin, edited, "the maze offered back")
    shot(s, "recovered-window")

    # Maximized, the frame's caption names the maze as before.
    s.focus(s.frame)
    s.keys("alt+minus", "x")
    deadline = time.time() + 10
    while not [w for w in s.display.windows() if "mine.maz" in w.title]:
        if time.time() > deadline:
            raise Failure("no caption names mine.maz: %s" % [w.title for w in s.display.windows()])
        time.sleep(0.2)
    shot(s, "recovered-window-maximized")

    # It is changed: File > Exit asks, and Yes saves the edit to its file.
    s.menu("f", "x")
    box = question_box(s)
    s.focus(box)
    time.sleep(0.2)
    s.display.plain_key("y")
    code = s.exit_code()
    if code != 0:
        raise Failure("File > Exit answered Yes ended Vexo with exit code %d" % code)
    with open(path, "rb") as f:
        if f.read() != EDITED_FILE:
            raise Failure("Yes did not save the recovered maze to mine.maz")
    if journals(s):
        raise Failure("a journal stayed after the maze was saved")
    s.app_log.close()
    s.start_vexo()
    expect_no_offer(s, "a start after the recovered maze was saved")


def case_an_exit_answered_no_leaves_nothing_to_offer(s):
    edit(s)
    wait_for_journal(s)
    s.menu("f", "x")
    answer_box(s, "Vexo", "n")
    code = s.exit_code()
    if code != 0:
        raise Failure("File > Exit answered No ended Vexo with exit code %d" % code)
    if os.listdir(state_folder(s)):
        raise Failure("No left %s in the state folder" % os.listdir(state_folder(s)))
    s.app_log.close()
    s.start_vexo()
    expect_no_offer(s, "a start after an exit answered No")
    s.maze_origin()


def case_a_second_vexo_never_takes_the_journal_of_one_still_running(s):
    edited = edit(s)
    wait_for_journal(s)
    second = s.display.spawn([s.vexo], cwd=s.workdir, stdout=s.app_log, stderr=s.app_log)
    deadline = time.time() + 15
    while len(s.windows("^Vexo$")) < 2:
        if time.time() > deadline:
            raise Failure("the second Vexo showed no frame")
        time.sleep(0.1)
    expect_no_offer(s, "a second Vexo while the first runs")
    second.kill()
    second.wait(5)
    # The first one's journal is still there for the next start.
    kill_vexo(s)
    s.start_vexo()
    answer_box(s, "Recover", "Return")
    s.expect_steady(s.maze_origin(), edited, "the maze offered back after the second Vexo ended")


@unprivileged
def case_a_state_folder_that_cannot_be_written_is_said_once_and_editing_goes_on(s):
    folder = state_folder(s)
    os.makedirs(folder)
    # Owned by root for a user who is not, or else made read-only.
    if s.display.user is None:
        os.chmod(folder, 0o555)
    origin = s.maze_origin()
    s.click(*s.block_centre(origin, 1, 1))
    box = s.wait_window("^Journal - Error$")
    time.sleep(0.5)
    shot(s, "journal-error")
    s.focus(box)
    time.sleep(0.2)
    s.display.plain_key("Return")
    s.wait_no_window("^Journal - Error$")
    s.click(*s.block_centre(origin, 2, 2))
    s.expect_steady(origin, toggled(BUILT_IN, [(1, 1), (2, 2)]), "after a second click")
    if s.windows("^Journal - Error$"):
        raise Failure("the folder that cannot be written was said twice")
