"""A private desktop for the screen reader tests: an X server, a session bus
with the AT-SPI registry, and Vexo; with a window manager and a speech
server where a screen reader runs. Every process started here is stopped by
its id when the desktop is stopped.

With run_as (when run as root) a test runs again as another user, from
copies of its scripts and of Vexo in a folder of its own.
"""

import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time


class Failure(Exception):
    pass


def die_with_parent(how=signal.SIGTERM):
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, how)


def read_line_from(fd, what, timeout=20):
    """A line a child writes to the pipe `fd` (a display number, a bus
    address)."""
    text = b""
    deadline = time.time() + timeout
    while not text.endswith(b"\n"):
        if time.time() > deadline:
            raise Failure("%s did not start" % what)
        chunk = os.read(fd, 256)
        if not chunk:
            raise Failure("%s did not start" % what)
        text += chunk
    os.close(fd)
    return text.decode().strip()


class Desktop:
    """An X server, a session bus and the accessibility bus, and Vexo."""

    def __init__(self, vexo, workdir):
        self.vexo, self.workdir = vexo, workdir
        self.processes = []
        self.env = {k: v for k, v in os.environ.items()
                    if not k.startswith(("QT_", "WAYLAND", "XDG_SESSION", "DBUS", "AT_SPI"))}
        self.env.pop("XAUTHORITY", None)
        self.env["HOME"] = workdir
        self.env["XDG_CONFIG_HOME"] = os.path.join(workdir, ".config")
        self.env["XDG_STATE_HOME"] = os.path.join(workdir, ".local", "state")
        self.env["XDG_RUNTIME_DIR"] = tempfile.mkdtemp(prefix="run-", dir=workdir)
        os.chmod(self.env["XDG_RUNTIME_DIR"], 0o700)

    def spawn(self, command, **kwargs):
        kwargs.setdefault("stdout", subprocess.DEVNULL)
        kwargs.setdefault("stderr", subprocess.DEVNULL)
        kwargs.setdefault("preexec_fn", die_with_parent)
        process = subprocess.Popen(command, env=self.env, **kwargs)
        self.processes.append(process)
        return process

    def start_buses(self):
        read_end, write_end = os.pipe()
        self.spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"],
                   pass_fds=(write_end,))
        os.close(write_end)
        self.env["DISPLAY"] = ":" + read_line_from(read_end, "Xvfb")

        read_end, write_end = os.pipe()
        self.spawn(["dbus-daemon", "--session", "--nofork", "--print-address=%d" % write_end], pass_fds=(write_end,))
        os.close(write_end)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = read_line_from(read_end, "the session bus")
        # A reader in this process uses the same buses.
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.env["DBUS_SESSION_BUS_ADDRESS"]
        os.environ["DISPLAY"] = self.env["DISPLAY"]
        self.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])

    def start_vexo(self):
        vexo_env = dict(self.env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.log = open(os.path.join(self.workdir, "vexo.log"), "wb")
        self.vexo_process = subprocess.Popen([self.vexo], cwd=self.workdir, env=vexo_env, stdout=self.log,
                                             stderr=subprocess.STDOUT, preexec_fn=die_with_parent)
        self.processes.append(self.vexo_process)

    def start(self):
        self.start_buses()
        self.start_vexo()

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self.end_strays()

    def end_strays(self):
        """Ends what our programs started and let go of: Orca may start a
        speech server of its own, which detaches itself and would outlive
        the desktop. Everything started here has this desktop's home."""
        mark = ("HOME=" + self.workdir).encode()
        for name in os.listdir("/proc"):
            if not name.isdigit() or int(name) == os.getpid():
                continue
            try:
                with open("/proc/%s/environ" % name, "rb") as environ:
                    variables = environ.read().split(b"\0")
            except OSError:
                continue
            if mark in variables:
                try:
                    os.kill(int(name), signal.SIGKILL)
                except OSError:
                    pass

    def vexo_log(self):
        if getattr(self, "log", None) is None:
            return ""
        self.log.flush()
        with open(os.path.join(self.workdir, "vexo.log"), "rb") as log:
            return log.read().decode(errors="replace")

    def xdotool(self, *args):
        return subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env, capture_output=True, text=True,
                              timeout=30).stdout

    def key(self, name):
        frame = self.xdotool("search", "--onlyvisible", "--name", "^Vexo$").split()
        if frame:
            self.xdotool("windowfocus", "--sync", frame[-1])
        self.xdotool("key", name)


def run_as(user, script, arguments, companions=()):
    """Runs `script` again as `user`, in a folder of its own, with
    `arguments` (whose --vexo names Vexo). The scripts and Vexo run from
    copies there, with copies of the `companions` beside Vexo (its help) and
    of its window driver: the user may not be able to reach the tree they
    come from (a clone in a folder only its owner may enter)."""
    workdir = tempfile.mkdtemp(prefix="vexo-reader-")
    os.chmod(workdir, 0o755)
    here = os.path.dirname(os.path.abspath(script))
    for name in os.listdir(here):
        if name.endswith(".py"):
            shutil.copy(os.path.join(here, name), workdir)
    arguments = list(arguments)
    at = arguments.index("--vexo") + 1
    driver = os.path.join(os.path.dirname(arguments[at]), "vexo-qt.so")
    arguments[at] = shutil.copy(arguments[at], workdir)
    for companion in list(companions) + ([driver] if os.path.exists(driver) else []):
        shutil.copy(companion, workdir)
    shutil.chown(workdir, user, "nogroup")
    env = dict(os.environ, HOME=workdir, TMPDIR=workdir)
    command = ["setpriv", "--reuid=%s" % user, "--regid=nogroup", "--clear-groups", "--pdeathsig", "TERM",
               sys.executable, os.path.join(workdir, os.path.basename(script))] + arguments
    try:
        return subprocess.run(command, env=env, cwd=workdir).returncode
    finally:
        shutil.rmtree(workdir, ignore_errors=True)
