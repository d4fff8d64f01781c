"""One Vexo on one display, and what a user does with it: menus by their
access keys, dialogs, clicks and drags on the blocks, and the mazes read back
from the screen. The cases are written against this alone."""

import os
import re
import shutil
import subprocess
import sys
import time

from displays import Failure, SCREEN_W

WALL = (125, 130, 125)
OPEN = (255, 255, 255)
BLOCK = 20  # a block's side at scale 1


def describe(rows):
    return "\n".join("    " + r for r in rows)


def find_maze(screen, region, outline=1):
    """The top-left corner of the maze whose top-left block is the first wall
    block in `region` (x, y, w, h), or None. The block's outline is `outline`
    pixels wide, so its fill starts that far in."""
    x0, y0, w, h = region
    x0, w = max(0, x0), min(w, screen.width - max(0, x0))
    wall = bytes(WALL)
    for y in range(max(0, y0), min(screen.height, y0 + h)):
        row = screen.data[(y * screen.width + x0) * 3:(y * screen.width + x0 + w) * 3]
        k = row.find(wall)
        while k >= 0 and k % 3 != 0:
            k = row.find(wall, k + 1)
        if k >= 0:
            return (x0 + k // 3 - outline, y - outline)
    return None


def sample_point(x, y, block, avoid):
    """Where to read the block whose top-left corner is (x, y): its centre,
    or, when that lies in the rectangle `avoid` (the pointer's image), the
    first corner of its fill that does not."""
    def clear(p):
        return avoid is None or not (avoid[0] <= p[0] < avoid[2] and avoid[1] <= p[1] < avoid[3])
    inset = max(2, block // 10)
    points = [(x + block // 2, y + block // 2)] + [(x + dx, y + dy) for dy in (inset, block - 1 - inset)
                                                   for dx in (inset, block - 1 - inset)]
    return next((p for p in points if clear(p)), points[0])


def read_maze(screen, origin, n, block, avoid=None):
    """The cells of an n by n maze at `origin`, "1" wall and "0" open, read
    at the centre of each block, or away from `avoid`; "?" for any other
    colour."""
    rows = []
    for i in range(n):
        row = ""
        for j in range(n):
            c = screen.pixel(*sample_point(origin[0] + j * block, origin[1] + i * block, block, avoid))
            row += "1" if c == WALL else "0" if c == OPEN else "?"
        rows.append(row)
    return rows


class Session:
    """A display with one Vexo on it."""

    def __init__(self, display, vexo, workdir, artifacts, name, vexo_env=None):
        self.display, self.vexo, self.workdir, self.artifacts, self.name = display, vexo, workdir, artifacts, name
        self.vexo_env = vexo_env or {}
        self.app = None
        self.app_log = None
        self.frame = None
        self.block = BLOCK * display.scale
        self.screen_width = SCREEN_W * display.scale

    # ---- start and stop ----------------------------------------------------

    def __enter__(self):
        try:
            self.display.start()
            self.start_vexo()
        except BaseException:
            self.__exit__(*sys.exc_info())
            raise
        return self

    def __exit__(self, kind, value, tb):
        if kind is not None:
            self.keep_screen()
        self.stop()
        return False

    def start_vexo(self, *arguments):
        self.display.check_runnable(self.vexo)
        self.app_log = open(os.path.join(self.workdir, "vexo.log"), "wb")
        self.app = self.display.spawn([self.vexo] + list(arguments), extra_env=self.vexo_env, cwd=self.workdir,
                                      stdout=self.app_log, stderr=subprocess.STDOUT)
        self.frame = self.wait_window("^Vexo$")

    def restart_vexo(self, *arguments):
        """Ends the Vexo that the case began with and starts another, on the
        same display and in the same folder, with these arguments."""
        self.app.terminate()
        self.app.wait(5)
        self.app_log.close()
        self.wait_no_window("^Vexo$")
        self.start_vexo(*arguments)

    def stop(self):
        if self.app is not None and self.app.poll() is None:
            self.app.terminate()
            try:
                self.app.wait(5)
            except subprocess.TimeoutExpired:
                self.app.kill()
                self.app.wait()
        self.display.stop()
        if self.app_log is not None:
            self.app_log.close()

    def keep_screen(self):
        os.makedirs(self.artifacts, exist_ok=True)
        path = os.path.join(self.artifacts, self.name + ".png")
        try:
            self.display.save_screenshot(path)
            print("screen kept in", path, file=sys.stderr)
            for w in self.display.windows():
                print("  window %s %r at %d,%d, %dx%d%s" % (w.id, w.title, w.x, w.y, w.width, w.height,
                                                          ", focused" if w.focused else ""), file=sys.stderr)
        except Exception as error:  # the display may be what failed
            print("no screenshot or window list:", error, file=sys.stderr)
        for log in ("vexo.log", "sway.log"):
            source = os.path.join(self.workdir, log)
            if os.path.exists(source):
                shutil.copy(source, os.path.join(self.artifacts, "%s.%s" % (self.name, log)))

    def log(self):
        """What Vexo has written to its standard output and error so far."""
        self.app_log.flush()
        with open(os.path.join(self.workdir, "vexo.log"), "rb") as f:
            return f.read().decode(errors="replace")

    # ---- windows -----------------------------------------------------------

    def windows(self, pattern):
        return self.display.find(pattern)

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
        return self.display.geometry(window)

    def focus(self, window):
        self.display.focus(window)

    # ---- the keyboard ------------------------------------------------------

    def keys(self, *keys):
        for key in keys:
            self.display.key(key)
            time.sleep(0.25)

    def type(self, text):
        self.display.type(text)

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
        self.display.plain_key("ctrl+a")
        if text:
            self.type(text)
        else:
            self.display.plain_key("BackSpace")
        self.display.plain_key("Return")
        self.wait_no_window("^%s$" % re.escape(caption))

    def dismiss(self, caption):
        box = self.wait_window("^%s$" % re.escape(caption))
        self.focus(box)
        self.display.plain_key("Return")
        self.wait_no_window("^%s$" % re.escape(caption))

    # ---- the pointer -------------------------------------------------------

    def move(self, x, y):
        self.display.move(x, y)

    def click(self, x, y, button=1):
        self.display.click(x, y, button)

    def glide(self, start, end, step=8, pause=0.01):
        """Moves the pointer in small steps, as a hand would, each taken by
        the display's programs before the next: on a busy machine Qt would
        otherwise merge the moves that wait in its queue into the last, and a
        block passed over would never see the pointer."""
        (x0, y0), (x1, y1) = start, end
        step *= self.display.scale
        count = max(1, int(max(abs(x1 - x0), abs(y1 - y0)) / step))
        for k in range(1, count + 1):
            self.move(round(x0 + (x1 - x0) * k / count), round(y0 + (y1 - y0) * k / count))
            self.display.wait_idle()
            time.sleep(pause)

    def drag(self, points):
        self.move(*points[0])
        self.display.button_down(1)
        time.sleep(0.1)
        for a, b in zip(points, points[1:]):
            self.glide(a, b)
        time.sleep(0.1)
        self.display.button_up(1)

    # ---- the screen --------------------------------------------------------

    def screen(self):
        return self.display.screen()

    def find_maze(self, region):
        return find_maze(self.screen(), region, outline=self.display.scale)

    def maze_origin(self, timeout=10):
        """Where the maze of the one maze window on the screen begins."""
        deadline = time.time() + timeout
        while True:
            origin = self.find_maze(self.geometry(self.frame))
            if origin is not None:
                return origin
            if time.time() > deadline:
                raise Failure("no maze on the screen")
            time.sleep(0.2)

    def block_centre(self, origin, i, j):
        return (origin[0] + j * self.block + self.block // 2, origin[1] + i * self.block + self.block // 2)

    def read_maze(self, origin, n):
        screen = self.screen()
        return read_maze(screen, origin, n, self.block, self.display.pointer_in_picture())

    def expect_maze(self, origin, expected, what, timeout=10):
        """Waits until the screen shows `expected` at `origin`."""
        deadline = time.time() + timeout
        while True:
            seen = self.read_maze(origin, len(expected))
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


def unprivileged(case):
    """Marks a case that needs Vexo to run as a user whom file permissions
    stop (nobody, when the driver runs as root)."""
    case.unprivileged = True
    return case


def vexo_env(**variables):
    """Marks a case whose Vexo runs with these environment variables."""
    def mark(case):
        case.vexo_env = variables
        return case
    return mark


def window_manager(case):
    """Marks a case whose X11 display runs a window manager (openbox), as a
    desktop does; on Wayland the compositor is one."""
    case.window_manager = True
    return case
