#!/usr/bin/env python3
"""Drives Vexo on a private X server as a user would, and reads the mazes back
from the screen.

    vexo_e2e.py --vexo build/vexo --artifacts build/e2e-failures CASE

Each case starts its own Xvfb and its own Vexo, and stops both (by their
process ids) when it ends. On a failure the screen is kept as
ARTIFACTS/CASE.png.
"""

import argparse
import ctypes
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

WALL = (125, 130, 125)
OPEN = (255, 255, 255)
BLOCK = 20
SCREEN_W, SCREEN_H = 1280, 1024

BUILT_IN = [
    "1011111111",
    "1010000001",
    "1010111011",
    "1000100001",
    "1110101101",
    "1010100101",
    "1011110111",
    "1000010001",
    "1011000101",
    "1111011111",
]

# The six dead ends that one pass closes, and the single path that is left
# when growth has run its course.
FIRST_PASS = [(1, 8), (5, 1), (5, 3), (5, 8), (8, 1), (8, 8)]
LATER_PASSES = [(4, 3), (4, 8), (6, 1), (7, 8), (3, 8), (7, 1), (7, 7), (7, 2), (7, 3), (7, 4)]

# Bytes that File > Save As must write for the built-in maze.
BUILT_IN_FILE = b"10\r\n" + b"".join(
    b"".join(c.encode() + b" " for c in row) + b"\r\n" for row in BUILT_IN)


class Failure(Exception):
    pass


def die_with_driver():
    """Run in a child before it starts: it gets SIGTERM when the driver ends,
    however that happens."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def with_walls(rows, cells):
    grid = [list(r) for r in rows]
    for i, j in cells:
        grid[i][j] = "1"
    return ["".join(r) for r in grid]


def toggled(rows, cells):
    grid = [list(r) for r in rows]
    for i, j in cells:
        grid[i][j] = "0" if grid[i][j] == "1" else "1"
    return ["".join(r) for r in grid]


def blank(n):
    rows = []
    for i in range(n):
        row = ["1"] * n
        if i == n // 2:
            row[0] = row[n - 1] = "0"
        rows.append("".join(row))
    return rows


def describe(rows):
    return "\n".join("    " + r for r in rows)


class Screen:
    """One screenshot: RGB bytes, row by row."""

    def __init__(self, data, width, height):
        self.data, self.width, self.height = data, width, height

    def pixel(self, x, y):
        k = (y * self.width + x) * 3
        return tuple(self.data[k:k + 3])

    def find_maze(self, region):
        """The top-left corner of the maze whose top-left block is the first
        wall block in `region` (x, y, w, h), or None. The block's outline is
        one pixel wide, so its fill starts one pixel in."""
        x0, y0, w, h = region
        wall = bytes(WALL)
        for y in range(max(0, y0), min(self.height, y0 + h)):
            row = self.data[(y * self.width + x0) * 3:(y * self.width + x0 + w) * 3]
            k = row.find(wall)
            while k >= 0 and k % 3 != 0:
                k = row.find(wall, k + 1)
            if k >= 0:
                return (x0 + k // 3 - 1, y - 1)
        return None

    def read_maze(self, origin, n, block=BLOCK):
        """The cells of an n by n maze at `origin`, "1" wall and "0" open,
        read at the centre of each block; "?" for any other colour."""
        rows = []
        for i in range(n):
            row = ""
            for j in range(n):
                c = self.pixel(origin[0] + j * block + block // 2, origin[1] + i * block + block // 2)
                row += "1" if c == WALL else "0" if c == OPEN else "?"
            rows.append(row)
        return rows


class Session:
    """A private X server with one Vexo on it."""

    def __init__(self, vexo, workdir, artifacts, name, user=None):
        self.vexo, self.workdir, self.artifacts, self.name, self.user = vexo, workdir, artifacts, name, user
        self.xvfb = None
        self.app = None
        self.display = None
        self.frame = None
        self.pointer = None

    # ---- start and stop ----------------------------------------------------

    def __enter__(self):
        self.start_x()
        self.start_vexo()
        return self

    def __exit__(self, kind, value, tb):
        if kind is not None and self.display is not None:
            self.keep_screen()
        self.stop()
        return False

    def start_x(self):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % (SCREEN_W, SCREEN_H),
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=die_with_driver)
        os.close(write_end)
        number = b""
        deadline = time.time() + 20
        while not number.endswith(b"\n"):
            if time.time() > deadline or self.xvfb.poll() is not None:
                raise Failure("Xvfb did not start")
            chunk = os.read(read_end, 16)
            if not chunk:
                raise Failure("Xvfb did not start")
            number += chunk
        os.close(read_end)
        self.display = ":" + number.decode().strip()

    def env(self):
        env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "WAYLAND", "XDG_SESSION"))}
        env["DISPLAY"] = self.display
        env["QT_QPA_PLATFORM"] = "xcb"
        env.pop("XAUTHORITY", None)
        return env

    def start_vexo(self):
        command = [self.vexo]
        env = self.env()
        if self.user is not None:
            # A change of user clears the parent-death signal; setpriv sets it again.
            command = ["setpriv", "--reuid=%s" % self.user, "--regid=nogroup", "--clear-groups",
                       "--pdeathsig", "TERM"] + command
            env["HOME"] = self.workdir
        env["XDG_RUNTIME_DIR"] = tempfile.mkdtemp(prefix="vexo-run-", dir=self.workdir)
        os.chmod(env["XDG_RUNTIME_DIR"], 0o700)
        if self.user is not None:
            shutil.chown(env["XDG_RUNTIME_DIR"], self.user)
        self.app_log = open(os.path.join(self.workdir, "vexo.log"), "wb")
        self.app = subprocess.Popen(command, cwd=self.workdir, env=env, stdout=self.app_log,
                                    stderr=subprocess.STDOUT, preexec_fn=die_with_driver)
        self.frame = self.wait_window("^Vexo$")

    def stop(self):
        for process in (self.app, self.xvfb):
            if process is not None and process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        if self.app is not None:
            self.app_log.close()

    def keep_screen(self):
        os.makedirs(self.artifacts, exist_ok=True)
        path = os.path.join(self.artifacts, self.name + ".png")
        subprocess.run(["import", "-display", self.display, "-window", "root", path],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
        log = os.path.join(self.workdir, "vexo.log")
        if os.path.exists(log):
            shutil.copy(log, os.path.join(self.artifacts, self.name + ".log"))
        print("screen kept in", path, file=sys.stderr)

    # ---- X requests --------------------------------------------------------

    def xdotool(self, *args, check=True):
        result = subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env(), capture_output=True,
                                text=True, timeout=30)
        if check and result.returncode != 0:
            raise Failure("xdotool %s failed: %s" % (" ".join(map(str, args)), result.stderr.strip()))
        return result.stdout

    def windows(self, pattern):
        out = self.xdotool("search", "--onlyvisible", "--name", pattern, check=False)
        return [w for w in out.split()]

    def wait_window(self, pattern, timeout=15):
        deadline = time.time() + timeout
        while time.time() < deadline:
            found = self.windows(pattern)
            if found:
                return found[-1]
            if self.app is not None and self.app.poll() is not None:
                raise Failure("Vexo ended (%s) while waiting for a window %s" % (self.app.returncode, pattern))
            time.sleep(0.1)
        raise Failure("no window named %s appeared" % pattern)

    def wait_no_window(self, pattern, timeout=10):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if not self.windows(pattern):
                return
            time.sleep(0.1)
        raise Failure("the window %s stayed open" % pattern)

    def geometry(self, window):
        out = self.xdotool("getwindowgeometry", "--shell", window)
        values = dict(line.split("=", 1) for line in out.split())
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def focus(self, window):
        self.xdotool("windowfocus", "--sync", window)

    def keys(self, *keys):
        for key in keys:
            self.xdotool("key", "--clearmodifiers", key)
            time.sleep(0.25)

    def type(self, text):
        self.xdotool("type", "--delay", "40", text)

    def menu(self, popup, item):
        """Chooses a menu item by its access letters, as with Alt+F, N."""
        self.focus(self.frame)
        self.keys("alt+" + popup, item)

    def answer_dialog(self, caption, text):
        """Types `text` into the dialog captioned `caption` (its field starts
        selected) and presses Enter for OK."""
        dialog = self.wait_window("^%s$" % re.escape(caption))
        self.focus(dialog)
        time.sleep(0.2)
        self.xdotool("key", "ctrl+a")
        if text:
            self.type(text)
        else:
            self.xdotool("key", "BackSpace")
        self.xdotool("key", "Return")
        self.wait_no_window("^%s$" % re.escape(caption))

    def dismiss(self, caption):
        box = self.wait_window("^%s$" % re.escape(caption))
        self.focus(box)
        self.xdotool("key", "Return")
        self.wait_no_window("^%s$" % re.escape(caption))

    # ---- the pointer -------------------------------------------------------

    def move(self, x, y):
        # --sync waits for the pointer to move, which it never does when it
        # is there already.
        if (x, y) == self.pointer:
            return
        self.xdotool("mousemove", "--sync", x, y)
        self.pointer = (x, y)

    def click(self, x, y, button=1):
        self.move(x, y)
        self.xdotool("click", button)

    def glide(self, start, end, step=8, pause=0.01):
        """Moves the pointer in small steps, as a hand would."""
        (x0, y0), (x1, y1) = start, end
        count = max(1, int(max(abs(x1 - x0), abs(y1 - y0)) / step))
        for k in range(1, count + 1):
            self.move(round(x0 + (x1 - x0) * k / count), round(y0 + (y1 - y0) * k / count))
            time.sleep(pause)

    def drag(self, points):
        self.move(*points[0])
        self.xdotool("mousedown", 1)
        time.sleep(0.1)
        for a, b in zip(points, points[1:]):
            self.glide(a, b)
        time.sleep(0.1)
        self.xdotool("mouseup", 1)

    # ---- the screen --------------------------------------------------------

    def screen(self):
        result = subprocess.run(["import", "-display", self.display, "-window", "root", "-depth", "8", "rgb:-"],
                                capture_output=True, timeout=30)
        if result.returncode != 0 or len(result.stdout) != SCREEN_W * SCREEN_H * 3:
            raise Failure("could not take a screenshot: %s" % result.stderr.decode(errors="replace"))
        return Screen(result.stdout, SCREEN_W, SCREEN_H)

    def maze_origin(self, timeout=10):
        """Where the maze of the one maze window on the screen begins."""
        deadline = time.time() + timeout
        while True:
            origin = self.screen().find_maze(self.geometry(self.frame))
            if origin is not None:
                return origin
            if time.time() > deadline:
                raise Failure("no maze on the screen")
            time.sleep(0.2)

    def block_centre(self, origin, i, j):
        return (origin[0] + j * BLOCK + BLOCK // 2, origin[1] + i * BLOCK + BLOCK // 2)

    def expect_maze(self, origin, expected, what, timeout=10):
        """Waits until the screen shows `expected` at `origin`."""
        deadline = time.time() + timeout
        while True:
            seen = self.screen().read_maze(origin, len(expected))
            if seen == expected:
                return
            if time.time() > deadline:
                raise Failure("%s: the screen shows\n%s\nbut should show\n%s" % (what, describe(seen),
                                                                                 describe(expected)))
            time.sleep(0.2)

    def expect_steady(self, origin, expected, what, settle=0.8):
        """The screen shows `expected` and goes on showing it."""
        self.expect_maze(origin, expected, what)
        time.sleep(settle)
        self.expect_maze(origin, expected, what, timeout=0)

    def exit_code(self, timeout=15):
        try:
            return self.app.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure("Vexo did not end")


# ---- the cases ---------------------------------------------------------------

def case_startup_shows_built_in_maze(s):
    if not s.windows("^Vexo$"):
        raise Failure("no frame window captioned Vexo")
    origin = s.maze_origin()
    s.expect_steady(origin, BUILT_IN, "the first window right after start")


def case_click_toggles_and_second_click_restores(s):
    origin = s.maze_origin()
    s.click(*s.block_centre(origin, 1, 1))
    s.expect_steady(origin, toggled(BUILT_IN, [(1, 1)]), "after one click on an open block")
    s.click(*s.block_centre(origin, 1, 1))
    s.expect_steady(origin, BUILT_IN, "after a second click on it")
    s.click(*s.block_centre(origin, 0, 0))
    s.expect_steady(origin, toggled(BUILT_IN, [(0, 0)]), "after one click on a wall")


def case_drag_across_five_blocks_toggles_each_once(s):
    origin = s.maze_origin()
    s.drag([s.block_centre(origin, 1, 3), s.block_centre(origin, 1, 7)])
    s.expect_steady(origin, toggled(BUILT_IN, [(1, 3), (1, 4), (1, 5), (1, 6), (1, 7)]),
                    "after a drag along row 1 from column 3 to column 7")
    # Straight down over walls and open blocks alike: column 5, rows 2 to 6.
    s.drag([s.block_centre(origin, 2, 5), s.block_centre(origin, 6, 5)])
    s.expect_steady(origin, toggled(BUILT_IN, [(1, 3), (1, 4), (1, 5), (1, 6), (1, 7),
                                                (2, 5), (3, 5), (4, 5), (5, 5), (6, 5)]),
                    "after a second drag down column 5 from row 2 to row 6")


def case_drag_to_a_block_and_back_leaves_the_first_as_it_was(s):
    origin = s.maze_origin()
    a, b = s.block_centre(origin, 1, 3), s.block_centre(origin, 1, 4)
    s.drag([a, b, a])
    s.expect_steady(origin, toggled(BUILT_IN, [(1, 4)]), "after a drag from (1,3) to (1,4) and back")


def case_release_outside_the_window_ends_the_drag(s):
    origin = s.maze_origin()
    fx, fy, fw, fh = s.geometry(s.frame)
    outside = (fx + fw + 40, s.block_centre(origin, 1, 3)[1])
    if outside[0] >= SCREEN_W:
        raise Failure("the frame leaves no room to its right on the screen")
    # From (1,3) straight right over (1,4) to (1,8), then out of the frame.
    s.drag([s.block_centre(origin, 1, 3), outside])
    expected = toggled(BUILT_IN, [(1, 3), (1, 4), (1, 5), (1, 6), (1, 7), (1, 8), (1, 9)])
    s.expect_steady(origin, expected, "after a drag from (1,3) out of the window")
    # With the button up, passing over the maze changes nothing.
    s.glide(outside, s.block_centre(origin, 3, 1))
    s.glide(s.block_centre(origin, 3, 1), s.block_centre(origin, 3, 8))
    s.expect_steady(origin, expected, "after moving over the maze with the button released outside")


def case_one_right_click_closes_the_six_dead_ends(s):
    origin = s.maze_origin()
    s.click(*s.block_centre(origin, 3, 6), button=3)
    s.expect_steady(origin, with_walls(BUILT_IN, FIRST_PASS), "after one right click")


def case_iterations_99_then_right_click_leaves_the_single_path(s):
    origin = s.maze_origin()
    s.menu("m", "i")
    s.answer_dialog("Steps", "99")
    s.expect_steady(origin, BUILT_IN, "after Iterations 99 (nothing to repaint)")
    s.click(*s.block_centre(origin, 3, 6), button=3)
    single_path = with_walls(BUILT_IN, FIRST_PASS + LATER_PASSES)
    s.expect_steady(origin, single_path, "after a right click with 99 iterations")
    s.click(*s.block_centre(origin, 3, 6), button=3)
    s.expect_steady(origin, single_path, "after another right click on the finished maze")


def case_restore_brings_the_built_in_maze_back(s):
    origin = s.maze_origin()
    # The corner block plays no part in growth.
    s.click(*s.block_centre(origin, 0, 0))
    s.click(*s.block_centre(origin, 3, 6), button=3)
    s.expect_steady(origin, toggled(with_walls(BUILT_IN, FIRST_PASS), [(0, 0)]), "after a click and a right click")
    s.menu("m", "r")
    s.expect_steady(origin, BUILT_IN, "after Maze > Restore")


def close_all(s):
    s.menu("w", "a")
    deadline = time.time() + 10
    while s.screen().find_maze(s.geometry(s.frame)) is not None:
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
    if s.screen().find_maze(s.geometry(s.frame)) is not None:
        raise Failure("File > New with letters made a maze window")


def case_iterations_0_says_no_change_made(s):
    origin = s.maze_origin()
    s.menu("m", "i")
    s.answer_dialog("Steps", "0")
    s.dismiss("Invalid entry.")
    # Still one pass per click.
    s.click(*s.block_centre(origin, 3, 6), button=3)
    s.expect_steady(origin, with_walls(BUILT_IN, FIRST_PASS), "a right click after the refused entry")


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


def case_unwritable_save_shows_the_error_and_keeps_the_old_file(s):
    # The folder belongs to the user Vexo runs as until the first save is
    # done; then it is made read-only, which stops an unprivileged user.
    folder = os.path.join(s.workdir, "mazes")
    path = os.path.join(folder, "kept.maz")
    save_as(s, path)
    expect_file(path, BUILT_IN_FILE, "the first save")
    os.chmod(folder, 0o555)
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
        # The window kept its old name: Save fails again on the read-only folder.
        s.menu("f", "s")
        s.dismiss("Save - Error")
        expect_file(path, BUILT_IN_FILE, "the old file after the second failed save")
    finally:
        os.chmod(folder, 0o755)


def case_open_after_its_folder_was_removed_says_so_and_save_writes_nowhere_else(s):
    # Enter a folder in File Open and leave with Esc: it stays the current one.
    folder = os.path.join(s.workdir, "gone")
    os.mkdir(folder)
    s.menu("f", "o")
    dialog = s.wait_window("^File Open$")
    dialog_size = s.geometry(dialog)[2:]
    s.focus(dialog)
    time.sleep(0.2)
    s.xdotool("key", "ctrl+a")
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


def case_help_finds_the_help_file_next_to_the_program(s):
    # Vexo runs in a scratch folder, so the help comes from beside build/vexo.
    s.menu("h", "h")
    s.wait_window("^Vexo Help$")


def case_about_is_a_message_box_of_the_frame(s):
    s.menu("h", "a")
    s.dismiss("About Vexo")
    origin = s.maze_origin()
    s.expect_steady(origin, BUILT_IN, "after the About box")


def case_file_exit_ends_with_code_0(s):
    s.menu("f", "x")
    code = s.exit_code()
    if code != 0:
        raise Failure("File > Exit ended Vexo with exit code %d" % code)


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


CASES = {name[len("case_"):]: f for name, f in globals().items() if name.startswith("case_")}

# Cases that need Vexo to run as a user whom file permissions stop.
UNPRIVILEGED = {"unwritable_save_shows_the_error_and_keeps_the_old_file"}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--vexo", required=True)
    parser.add_argument("--artifacts", required=True)
    parser.add_argument("--list", action="store_true")
    parser.add_argument("case", nargs="?")
    args = parser.parse_args()
    if args.list:
        print("\n".join(sorted(CASES)))
        return 0
    if args.case not in CASES:
        print("no such case:", args.case, file=sys.stderr)
        return 2
    for tool in ("Xvfb", "xdotool", "import"):
        if shutil.which(tool) is None:
            print("%s is missing: run scripts/install-deps.sh" % tool, file=sys.stderr)
            return 1

    # A test runner that gives up on the case stops it with SIGTERM: clean up
    # as on any other failure.
    signal.signal(signal.SIGTERM, lambda number, frame: sys.exit("FAILED %s: stopped from outside" % args.case))
    workdir = tempfile.mkdtemp(prefix="vexo-e2e-")
    user = None
    if args.case in UNPRIVILEGED:
        os.chmod(workdir, 0o755)
        os.mkdir(os.path.join(workdir, "mazes"))
        if os.geteuid() == 0:
            user = "nobody"
            for path in (workdir, os.path.join(workdir, "mazes")):
                shutil.chown(path, user, "nogroup")
    try:
        with Session(os.path.abspath(args.vexo), workdir, os.path.abspath(args.artifacts), args.case, user) as s:
            CASES[args.case](s)
    except Failure as failure:
        print("FAILED %s: %s" % (args.case, failure), file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(workdir, ignore_errors=True)
    print("passed", args.case)
    return 0


if __name__ == "__main__":
    sys.exit(main())
