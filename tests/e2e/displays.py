"""The display servers that the end-to-end cases run on, behind one small
interface: start the server, start a client on it, move the pointer, press
buttons and keys, take a screenshot, list and focus windows.

Coordinates are the screenshot's pixels on every display, so a case reads a
block's place from the screen and moves there whatever the output's scale.
"""

import ctypes
import json
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
from collections import namedtuple

SCREEN_W, SCREEN_H = 1280, 1024

# A window as the display reports it, in screenshot pixels.
Window = namedtuple("Window", "id title x y width height focused")


class Failure(Exception):
    pass


def die_with_driver():
    """Run in a child before it starts: it gets SIGTERM when the driver ends,
    however that happens."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


class Screen:
    """One screenshot: RGB bytes, row by row."""

    def __init__(self, data, width, height):
        self.data, self.width, self.height = data, width, height

    def pixel(self, x, y):
        k = (y * self.width + x) * 3
        return tuple(self.data[k:k + 3])


def stop_process(process):
    if process is not None and process.poll() is None:
        process.terminate()
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def process_asleep(pid):
    """Whether no thread of the process `pid` is running or ready to run."""
    try:
        for thread in os.listdir("/proc/%d/task" % pid):
            with open("/proc/%d/task/%s/stat" % (pid, thread)) as f:
                # The state follows the command's name, which is in parentheses.
                if f.read().rsplit(")", 1)[1].split()[0] == "R":
                    return False
    except FileNotFoundError:
        pass  # the process or a thread of it ended while we looked
    return True


def key_combo(combo):
    """"alt+f" as its keys in the order they go down: ["Alt_L", "f"]."""
    names = {"alt": "Alt_L", "ctrl": "Control_L", "control": "Control_L", "shift": "Shift_L", "super": "Super_L"}
    parts = combo.split("+")
    return [names.get(p.lower(), p) for p in parts[:-1]] + [parts[-1]]


class Display:
    """What every display offers the session. `user` is the unprivileged user
    that the server's clients run as, or None for the driver's own user."""

    name = "?"
    scale = 1
    tools = ()
    # Whether a window appears where its program puts it; a Wayland
    # compositor places windows itself.
    client_places_windows = True

    def __init__(self, workdir, user):
        self.workdir, self.user = workdir, user
        self.pointer = None
        self.runtime_dir = None
        self.clients = []

    def private_runtime_dir(self):
        """An XDG_RUNTIME_DIR of our own, 0700 and owned by whoever runs the clients."""
        if self.runtime_dir is None:
            self.runtime_dir = tempfile.mkdtemp(prefix="vexo-run-", dir=self.workdir)
            os.chmod(self.runtime_dir, 0o700)
            if self.user is not None:
                shutil.chown(self.runtime_dir, self.user, "nogroup")
        return self.runtime_dir

    def as_user(self, command):
        """`command` run as the session's user, if it has one. A change of
        user clears the parent-death signal; setpriv sets it again."""
        if self.user is None:
            return command
        return ["setpriv", "--reuid=%s" % self.user, "--regid=nogroup", "--clear-groups",
                "--pdeathsig", "TERM"] + command

    def client_env(self):
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("QT_", "WAYLAND", "XDG_SESSION", "SWAYSOCK", "DISPLAY"))}
        env.pop("XAUTHORITY", None)
        env["XDG_RUNTIME_DIR"] = self.private_runtime_dir()
        # Journals of unsaved mazes stay with the case: a Vexo stopped with
        # edits leaves its journal, which no other case's Vexo may find.
        env["XDG_STATE_HOME"] = os.path.join(self.workdir, "state")
        if self.user is not None:
            env["HOME"] = self.workdir
        return env

    def spawn(self, command, extra_env=None, **kwargs):
        """A client of the display, stopped with the driver."""
        env = self.client_env()
        env.update(extra_env or {})
        client = subprocess.Popen(self.as_user(command), env=env, preexec_fn=die_with_driver, **kwargs)
        self.clients.append(client)
        return client

    def wait_idle(self, timeout=1.0):
        """Returns once every thread of the server and of its clients has
        been asleep twice in a row a few milliseconds apart: each has taken
        what was sent to it (a thread woken by input is runnable until it
        sleeps again). After `timeout` it returns anyway; the case's own
        checks then say what went wrong."""
        pids = [p.pid for p in [self.server()] + self.clients if p is not None and p.poll() is None]
        deadline = time.time() + timeout
        asleep = 0
        while asleep < 2 and time.time() < deadline:
            asleep = asleep + 1 if all(map(process_asleep, pids)) else 0
            time.sleep(0.003)

    def run(self, command, timeout=30, check=True, text=True):
        result = subprocess.run(self.as_user(command), env=self.client_env(), capture_output=True, text=text,
                                timeout=timeout)
        if check and result.returncode != 0:
            stderr = result.stderr if text else result.stderr.decode(errors="replace")
            raise Failure("%s failed: %s" % (" ".join(command), stderr.strip()))
        return result

    def check_runnable(self, path):
        """A clear word, not a failure later on, when the session's user may
        not run a program of the build tree."""
        if self.user is not None and self.run(["test", "-x", path], check=False).returncode != 0:
            raise Failure("%s may not run %s: the folders on its way need search permission for others"
                          % (self.user, path))

    def pointer_in_picture(self):
        """The rectangle (left, top, right, bottom) that the pointer's image
        may cover in screenshots, or None when they show no pointer."""
        return None

    def is_transient_child(self, window, owner, client_log):
        """Whether the program made `window` a transient child of `owner`
        (what keeps a dialog above its owner). `client_log` is the program's
        output, which on Wayland holds its requests."""
        raise NotImplementedError

    # The interface each display fills in.
    def server(self): raise NotImplementedError
    def start(self): raise NotImplementedError
    def stop(self): raise NotImplementedError
    def windows(self): raise NotImplementedError
    def focus(self, window): raise NotImplementedError
    def move(self, x, y): raise NotImplementedError
    def button_down(self, button): raise NotImplementedError
    def button_up(self, button): raise NotImplementedError
    def key(self, combo): raise NotImplementedError
    def type(self, text): raise NotImplementedError
    def screen(self): raise NotImplementedError
    def save_screenshot(self, path): raise NotImplementedError

    def click(self, x, y, button=1):
        self.move(x, y)
        self.button_down(button)
        self.button_up(button)


class X11(Display):
    """A private Xvfb, driven with xdotool; with no window manager, or with
    openbox for the cases that ask for one."""

    name = "x11"
    tools = ("Xvfb", "xdotool", "import", "xprop")

    def __init__(self, workdir, user, window_manager=False):
        super().__init__(workdir, user)
        self.xvfb = None
        self.display = None
        self.wants_window_manager = window_manager
        self.window_manager = None
        if window_manager:
            self.tools = self.tools + ("openbox",)

    def start(self):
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
        if self.wants_window_manager:
            self.start_window_manager()

    def start_window_manager(self):
        """openbox, once it has taken the screen: it names itself on the root window."""
        self.window_manager = subprocess.Popen(["openbox", "--sm-disable"], env=self.client_env(),
                                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                               preexec_fn=die_with_driver)
        deadline = time.time() + 20
        while True:
            out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.client_env(),
                                 capture_output=True, text=True, timeout=30).stdout
            if "window id" in out:
                return
            if time.time() > deadline or self.window_manager.poll() is not None:
                raise Failure("openbox did not start")
            time.sleep(0.1)

    def stop(self):
        if self.window_manager is not None:
            stop_process(self.window_manager)
        stop_process(self.xvfb)

    def server(self):
        return self.xvfb

    def client_env(self):
        env = super().client_env()
        env["DISPLAY"] = self.display
        env["QT_QPA_PLATFORM"] = "xcb"
        return env

    def xdotool(self, *args, check=True):
        # xdotool talks to the X server only, which lets anyone on it in: it
        # runs as the driver.
        result = subprocess.run(["xdotool"] + [str(a) for a in args], env=self.client_env(), capture_output=True,
                                text=True, timeout=30)
        if check and result.returncode != 0:
            raise Failure("xdotool %s failed: %s" % (" ".join(map(str, args)), result.stderr.strip()))
        return result.stdout

    def windows(self):
        ids = self.xdotool("search", "--onlyvisible", "--name", ".", check=False).split()
        if not ids:
            return []
        focused = self.xdotool("getwindowfocus", "-f", check=False).strip()
        found = []
        for window in ids:
            title = self.xdotool("getwindowname", window, check=False).rstrip("\n")
            out = self.xdotool("getwindowgeometry", "--shell", window, check=False)
            values = dict(line.split("=", 1) for line in out.split() if "=" in line)
            if "X" not in values:
                continue  # gone meanwhile
            found.append(Window(window, title, int(values["X"]), int(values["Y"]), int(values["WIDTH"]),
                                int(values["HEIGHT"]), window == focused))
        return found

    def find(self, pattern):
        """Visible windows whose title matches `pattern`, the newest last:
        one request where listing them all would take several."""
        return self.xdotool("search", "--onlyvisible", "--name", pattern, check=False).split()

    def geometry(self, window):
        out = self.xdotool("getwindowgeometry", "--shell", window)
        values = dict(line.split("=", 1) for line in out.split())
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def focus(self, window):
        self.xdotool("windowfocus", "--sync", window)

    def is_transient_child(self, window, owner, client_log):
        out = subprocess.run(["xprop", "-id", str(window), "WM_TRANSIENT_FOR"], env=self.client_env(),
                             capture_output=True, text=True, timeout=30).stdout
        match = re.search(r"window id # (0x[0-9a-fA-F]+)", out)
        return match is not None and int(match.group(1), 16) == int(owner)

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

    def button_down(self, button):
        self.xdotool("mousedown", button)

    def button_up(self, button):
        self.xdotool("mouseup", button)

    def key(self, combo):
        self.xdotool("key", "--clearmodifiers", combo)

    def plain_key(self, combo):
        self.xdotool("key", combo)

    def wheel_with_ctrl(self, notches):
        """Turns the wheel `notches` notches away from the user (negative:
        towards) with Ctrl held, where the pointer is."""
        self.wheel(notches, "Control_L")

    def wheel(self, notches, held=None):
        """As wheel_with_ctrl, with the key `held` (or none) held."""
        if held:
            self.xdotool("keydown", held)
        self.xdotool("click", "--repeat", abs(notches), 4 if notches > 0 else 5)
        if held:
            self.xdotool("keyup", held)

    def type(self, text):
        self.xdotool("type", "--delay", "40", text)

    def screen(self):
        result = subprocess.run(["import", "-display", self.display, "-window", "root", "-depth", "8", "rgb:-"],
                                capture_output=True, timeout=30)
        if result.returncode != 0 or len(result.stdout) != SCREEN_W * SCREEN_H * 3:
            raise Failure("could not take a screenshot: %s" % result.stderr.decode(errors="replace"))
        return Screen(result.stdout, SCREEN_W, SCREEN_H)

    def save_screenshot(self, path):
        subprocess.run(["import", "-display", self.display, "-window", "root", path],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)


class Wayland(Display):
    """A headless sway with an output of a fixed mode and scale, driven
    through our own virtual pointer and keyboard (wlinput) and read with
    grim. Its logical screen is as large as the X11 one at every scale."""

    tools = ("sway", "swaymsg", "grim")
    client_places_windows = False
    # What a client run with WAYLAND_DEBUG=client logs of its top-level windows.
    TOPLEVEL_REQUEST = re.compile(r"-> xdg_toplevel@(\d+)\.(set_title|set_parent)\((?:\"(.*)\"|xdg_toplevel@(\d+)|nil)\)")

    def __init__(self, workdir, user, scale, wlinput):
        super().__init__(workdir, user)
        self.scale, self.wlinput_path = scale, wlinput
        self.name = "wayland%d" % scale
        self.width, self.height = SCREEN_W * scale, SCREEN_H * scale
        self.sway = None
        self.input = None
        self.socket = None
        self.ipc = None
        self.buttons_down = set()
        self.sway_log = None

    # ---- start and stop ----------------------------------------------------

    def start(self):
        if not os.access(self.wlinput_path or "", os.X_OK):
            raise Failure("the virtual input client %s is missing: install libwayland-dev and "
                          "libxkbcommon-dev (scripts/install-deps.sh) and build again" % self.wlinput_path)
        self.check_runnable(self.wlinput_path)
        ready = os.path.join(self.workdir, "sway-ready")
        config = os.path.join(self.workdir, "sway.conf")
        with open(config, "w") as f:
            f.write(self.config(ready))
        os.chmod(config, 0o644)
        env = self.client_env()
        env.update(WLR_BACKENDS="headless", WLR_RENDERER="pixman", WLR_LIBINPUT_NO_DEVICES="1",
                   WLR_HEADLESS_OUTPUTS="1")
        self.sway_log = open(os.path.join(self.workdir, "sway.log"), "wb")
        self.sway = subprocess.Popen(self.as_user(["sway", "--config", config]), env=env, cwd=self.workdir,
                                     stdout=self.sway_log, stderr=subprocess.STDOUT, preexec_fn=die_with_driver)
        deadline = time.time() + 20
        while not self.read_ready(ready):
            if self.sway.poll() is not None:
                raise Failure("sway ended (%s) at start: see sway.log" % self.sway.returncode)
            if time.time() > deadline:
                raise Failure("sway did not start")
            time.sleep(0.05)
        self.input = self.spawn([self.wlinput_path, str(self.width), str(self.height)], stdin=subprocess.PIPE,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, bufsize=1)
        self.command("sync")

    def config(self, ready):
        # sway names its socket itself: it tells us the name once the config
        # has been read and the output is up. Like the desktops people use,
        # it gives a visible window that asks for activation with a token of
        # the focused client the focus (sway's own default only marks it
        # urgent).
        return "\n".join([
            "output HEADLESS-1 mode %dx%d position 0 0 scale %d" % (self.width, self.height, self.scale),
            "xwayland disable",
            "focus_follows_mouse no",
            "focus_on_window_activation smart",
            "for_window [title=\".*\"] floating enable",
            "exec sh -c 'echo \"$WAYLAND_DISPLAY $SWAYSOCK\" > %s.part && mv %s.part %s'" % (ready, ready, ready),
            "",
        ])

    def read_ready(self, ready):
        if not os.path.exists(ready):
            return False
        words = open(ready).read().split()
        if len(words) != 2:
            return False
        self.socket, self.ipc = words
        return True

    def stop(self):
        if self.input is not None and self.input.poll() is None:
            self.input.stdin.close()
        for process in (self.input, self.sway):
            stop_process(process)
        if self.sway_log is not None:
            self.sway_log.close()

    def server(self):
        return self.sway

    def client_env(self):
        env = super().client_env()
        if self.socket is not None:
            env["WAYLAND_DISPLAY"] = self.socket
            env["SWAYSOCK"] = self.ipc
        env["QT_QPA_PLATFORM"] = "wayland"
        return env

    # ---- input -------------------------------------------------------------

    def command(self, line):
        """One command to wlinput; returns once the compositor has it."""
        if self.input.poll() is not None:
            raise Failure("wlinput ended: %s" % self.input.stderr.read().strip())
        self.input.stdin.write(line + "\n")
        self.input.stdin.flush()
        answer = self.input.stdout.readline().strip()
        if answer != "ok":
            raise Failure("wlinput %r: %s" % (line, answer or self.input.stderr.read().strip()))

    def move(self, x, y):
        if (x, y) != self.pointer:
            self.command("move %d %d" % (x, y))
            self.pointer = (x, y)

    def button_down(self, button):
        self.command("down %d" % button)
        self.buttons_down.add(button)

    def button_up(self, button):
        self.command("up %d" % button)
        self.buttons_down.discard(button)

    def key(self, combo):
        keys = key_combo(combo)
        for k in keys:
            self.command("keydown %s" % k)
        for k in reversed(keys):
            self.command("keyup %s" % k)

    plain_key = key

    def wheel_with_ctrl(self, notches):
        self.wheel(notches, "Control_L")

    def wheel(self, notches, held=None):
        if held:
            self.command("keydown %s" % held)
        for _ in range(abs(notches)):
            self.command("scroll %d" % (-1 if notches > 0 else 1))
        if held:
            self.command("keyup %s" % held)

    def type(self, text):
        for c in text:
            self.command("char %d" % ord(c))
            time.sleep(0.02)

    # ---- windows -----------------------------------------------------------

    def tree(self):
        return json.loads(self.run(["swaymsg", "--raw", "-t", "get_tree"]).stdout)

    def windows(self):
        found = []

        def walk(node):
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)
            if node.get("type") in ("con", "floating_con") and node.get("pid") and node.get("visible"):
                r, w = node["rect"], node["window_rect"]
                s = self.scale
                found.append(Window(node["id"], node.get("name") or "", (r["x"] + w["x"]) * s,
                                    (r["y"] + w["y"]) * s, w["width"] * s, w["height"] * s,
                                    bool(node.get("focused"))))

        walk(self.tree())
        found.sort(key=lambda w: w.id)
        return found

    def find(self, pattern):
        return [w.id for w in self.windows() if re.search(pattern, w.title)]

    def geometry(self, window):
        for w in self.windows():
            if w.id == window:
                return w.x, w.y, w.width, w.height
        raise Failure("the window %s is gone" % window)

    def focus(self, window):
        self.run(["swaymsg", "[con_id=%d]" % window, "focus"])
        deadline = time.time() + 5
        while not any(w.id == window and w.focused for w in self.windows()):
            if time.time() > deadline:
                raise Failure("the window %s did not take the focus" % window)
            time.sleep(0.05)

    def is_transient_child(self, window, owner, client_log):
        """Read from the client's own requests (it must run with
        WAYLAND_DEBUG=client): sway does not tell a window's parent."""
        titles, parents = {}, {}
        for match in self.TOPLEVEL_REQUEST.finditer(client_log):
            toplevel, request, title, parent = match.groups()
            if request == "set_title":
                titles[toplevel] = title
            else:
                parents[toplevel] = parent
        by_title = {title: toplevel for toplevel, title in titles.items()}
        child, parent = by_title.get(self.title(window)), by_title.get(self.title(owner))
        if child is None or parent is None:
            raise Failure("Vexo's output shows no top-level window for %r or %r: is WAYLAND_DEBUG=client set?"
                          % (self.title(window), self.title(owner)))
        return parents.get(child) == parent

    def title(self, window):
        return next((w.title for w in self.windows() if w.id == window), None)

    # ---- the screen --------------------------------------------------------

    def park_pointer(self):
        """sway draws the pointer into screenshots: it rests in the screen's
        bottom-right corner, where no window is, while the screen is read,
        unless a button is held (then the case reads away from it)."""
        if not self.buttons_down:
            self.move(self.width - 1, self.height - 1)

    def pointer_in_picture(self):
        # The pointer rests in the corner unless a button is held; its image
        # (24 pixels at scale 1) hangs right and down from the hot spot.
        if not self.buttons_down or self.pointer is None:
            return None
        x, y, s = self.pointer[0], self.pointer[1], self.scale
        return (x - 2 * s, y - 2 * s, x + 26 * s, y + 26 * s)

    def screen(self):
        self.park_pointer()
        result = self.run(["grim", "-t", "ppm", "-"], text=False)
        data = result.stdout
        header, width, height, end = parse_ppm_header(data)
        if header != b"P6" or (width, height) != (self.width, self.height):
            raise Failure("grim gave a picture of %sx%s, not %dx%d" % (width, height, self.width, self.height))
        return Screen(data[end:], width, height)

    def save_screenshot(self, path):
        self.park_pointer()
        result = self.run(["grim", "-t", "png", "-"], text=False, check=False)
        with open(path, "wb") as f:
            f.write(result.stdout)


def parse_ppm_header(data):
    """The magic, width, height and where the pixels start in a binary PPM."""
    fields, k = [], 0
    while len(fields) < 4:
        while k < len(data) and data[k:k + 1].isspace():
            k += 1
        start = k
        while k < len(data) and not data[k:k + 1].isspace():
            k += 1
        fields.append(data[start:k])
    try:
        return fields[0], int(fields[1]), int(fields[2]), k + 1
    except ValueError:
        return fields[0], None, None, k + 1


def make_display(name, workdir, user, wlinput, window_manager=False):
    """The display `name`; an X11 one with a window manager when asked (a
    Wayland compositor is one already)."""
    if name == "x11":
        return X11(workdir, user, window_manager)
    match = re.fullmatch(r"wayland([12])", name)
    if match:
        return Wayland(workdir, user, int(match.group(1)), wlinput)
    raise ValueError("no such display: %s" % name)
