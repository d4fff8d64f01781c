#!/usr/bin/python3
"""Vexo as a blind user hears it: Orca reads Vexo on a private desktop (an X
server with a window manager, a session bus with the AT-SPI registry), Vexo
is driven by real keys, and the words Orca speaks are read from its debug
log: each step of the cursor says one block and its state, Space says the
new state, growth, Ctrl+Z and Random say the maze changed, Alt+F opens the
File menu every time, a dialog's edit field is named by its label, the file
dialog says its directory and names its lists, an edit field's selection is
said whole, the help is read line by line with its headings said as
headings, and Exit asks the question.

    orca_test.py --vexo build/vexo [--as-user nobody --help-file help/vexohelp.html]
"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from desktop import Desktop, Failure, die_with_parent, run_as

# Orca's own start, with its debug file written line by line so that what it
# says can be read as it says it. Orca declines to start while another Orca
# of the same user runs; one on another desktop (another test) is no matter.
# Orca logs each utterance as it decides it, before handing it to a speech
# server, and it is run with none: speech-dispatcher with espeak-ng now and
# then stalls between the server and its module, and Orca then waits in the
# middle of a sentence for as long as the test would.
ORCA = """
import builtins, sys
import orca.speech
orca.speech.init = lambda: None
log = sys.argv[-1]
real_open = builtins.open
def line_by_line(name, mode="r", *rest, **named):
    if name == log and "w" in mode:
        return real_open(name, mode, 1)
    return real_open(name, mode, *rest, **named)
builtins.open = line_by_line
sys.argv = ["orca"] + sys.argv[1:]
launcher = {"__name__": "orca_launcher", "__file__": "/usr/bin/orca"}
with real_open("/usr/bin/orca") as source:
    exec(compile(source.read(), "/usr/bin/orca", "exec"), launcher)
launcher["otherOrcas"] = lambda: []
sys.exit(launcher["main"]())
"""

SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'(?:\{.*\})?\s*$")


class Reader(Desktop):
    """The desktop with Orca on it."""

    def start_reader(self):
        self.spawn(["openbox", "--sm-disable"])
        self.orca_log = os.path.join(self.workdir, "orca.log")
        self.orca_errors = os.path.join(self.workdir, "orca.err")
        with open(self.orca_errors, "wb") as errors:
            self.spawn([sys.executable, "-c", ORCA, "--user-prefs", os.path.join(self.workdir, "orca"),
                        "--debug-file", self.orca_log], stderr=errors, preexec_fn=lambda: die_with_parent(signal.SIGKILL))
        self.read_at = 0
        self.hear("Screen reader on", timeout=30)

    def spoken(self):
        """What Orca has said since the last look, one utterance a line."""
        try:
            with open(self.orca_log, errors="replace") as log:
                log.seek(self.read_at)
                text = log.read()
        except FileNotFoundError:
            return []
        # Only whole lines: Orca may be writing the last one.
        whole = text[:text.rfind("\n") + 1]
        self.read_at += len(whole.encode())
        return [m.group(1).strip() for m in map(SPOKEN.search, whole.splitlines()) if m]

    def hear(self, *wanted, timeout=15, after="the start"):
        """Waits until Orca has said each of `wanted` (patterns), in order;
        everything it said till the last of them."""
        heard, pending = [], list(wanted)
        deadline = time.time() + timeout
        while pending:
            for said in self.spoken():
                heard.append(said)
                if pending and re.search(pending[0], said):
                    pending.pop(0)
            if not pending:
                break
            if time.time() > deadline:
                raise Failure("after %s Orca did not say %r; it said %r" % (after, pending[0], heard))
            time.sleep(0.05)
        return heard

    def press(self, keys, *wanted, timeout=15):
        self.xdotool("key", *keys.split())
        return self.hear(*wanted, timeout=timeout, after=keys)


def one_cell(heard, key, row, column, state):
    """A step says the block it reached and its state, and no other block."""
    places = [said for said in heard if re.match(r"row \d+, column \d+", said)]
    if places != ["row %d, column %d." % (row, column)] or not re.match(state, heard[-1]):
        raise Failure("%s: Orca said %r, not one block (row %d, column %d, %s)" % (key, heard, row, column, state))


def check(reader):
    # A maze window that gets the focus says its focused block.
    reader.start_vexo()
    reader.hear(r"^row 2, column 2\.$", r"^open\.$", timeout=30)
    # The built-in maze: row 2 is open from column 2 to 9 but for column 3.
    for key, row, column, state in (("Right", 2, 3, "wall"), ("Down", 3, 3, "wall"), ("Left", 3, 2, "open"),
                                    ("Up", 2, 2, "open")):
        one_cell(reader.press(key, r"^(wall|open)\.$"), key, row, column, state)
    reader.press("space", r"^wall$")
    reader.press("space", r"^open$")
    reader.press("Return", r"^maze changed")
    reader.press("ctrl+z", r"^maze changed")
    # The File menu opens each time, however quickly the keys come. (Qt
    # takes a shortcut as it is typed but holds other keys for the reader:
    # each Escape waits for what the one before did.)
    for time_ in range(10):
        reader.press("alt+f", r"^New\.\.\.$")
        reader.press("Escape", r"^File\.$")
        reader.press("Escape", r"^open\.$")
    # A dialog's edit field is named by the static text before it.
    reader.press("alt+m", r"^Iterations\.\.\.$")
    reader.press("s", r"^Size of maze blocks\? \(in pixels, at least \d+\)")
    reader.press("Escape", r"^open\.$")
    # The file dialog says its directory, and its lists are named.
    reader.press("alt+f", r"^New\.\.\.$")
    reader.press("o", r"^File Open dialog Directory: /", r"^Filename: text\.$", r"^\*\.maz selected\.$")
    reader.press("Tab", r"^Files:$")
    reader.press("Escape", r"^open\.$")
    # The help is read line by line.
    reader.press("F1", r"^Help text")
    # (A busy machine may still be laying the page out: a blank line then.)
    for attempt in range(3):
        line = reader.press("Down", r"^(blank|Vexo is a workshop for square mazes\.)")[-1]
        if line != "blank":
            break
    if "oldmaze.maz" in line:
        raise Failure("Down in the help said the whole paragraph: %r" % line)
    # A heading is said as one.
    reader.press("Up", r"^Vexo Help +heading\.$")
    reader.press("Down", r"^Vexo is a workshop for square mazes\.")
    reader.press("Escape", r"^open\.$")
    # A change from a menu is said once the focus is back on the block.
    reader.press("alt+m", r"^Iterations\.\.\.$")
    reader.press("d", r"^maze changed, (wall|open)$")
    # A changed maze: Exit asks about it, and No ends Vexo.
    reader.press("space", r"^(wall|open)$")
    reader.press("alt+f", r"^New\.\.\.$")
    reader.press("x", r"Save changes to oldmaze\.maz\?")
    reader.xdotool("key", "n")
    try:
        code = reader.vexo_process.wait(15)
    except subprocess.TimeoutExpired:
        raise Failure("File > Exit did not end Vexo")
    if code != 0:
        raise Failure("Vexo ended with %d after File > Exit" % code)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--vexo", required=True)
    parser.add_argument("--as-user")
    parser.add_argument("--help-file", help="the help, put beside Vexo for the user")
    args = parser.parse_args()
    vexo = os.path.abspath(args.vexo)
    if args.as_user and os.geteuid() == 0:
        return run_as(args.as_user, __file__, ["--vexo", vexo], [args.help_file] if args.help_file else [])

    signal.signal(signal.SIGTERM, lambda number, frame: sys.exit("FAILED: stopped from outside"))
    workdir = tempfile.mkdtemp(prefix="vexo-orca-")
    reader = Reader(vexo, workdir)
    try:
        reader.start_buses()
        reader.start_reader()
        check(reader)
    except Failure as failure:
        print("FAILED:", failure, file=sys.stderr)
        sys.stderr.write(reader.vexo_log())
        if os.path.exists(os.path.join(workdir, "orca.err")):
            with open(os.path.join(workdir, "orca.err"), errors="replace") as errors:
                sys.stderr.write(errors.read()[-3000:])
        if os.environ.get("VEXO_ORCA_LOG_TAIL"):
            with open(os.path.join(workdir, "orca.log"), errors="replace") as log:
                sys.stderr.write("".join(log.readlines()[-int(os.environ["VEXO_ORCA_LOG_TAIL"]):]))
        return 1
    finally:
        reader.stop()
        shutil.rmtree(workdir, ignore_errors=True)
    print("passed as", "root" if os.geteuid() == 0 else "a user")
    return 0


# ---- The way through: S says it is shown, and a focused block on it says so.

def check_the_way_is_told(reader):
    reader.start_vexo()
    reader.hear(r"^row 2, column 2\.$", r"^open\.$", timeout=30)
    reader.press("s", r"^way shown, 25 blocks")
    # The built-in maze's way goes down column 2 from the top; row 2, column
    # 9 is open but a dead end.
    for key, row, column, state in (("Down", 3, 2, r"open, on the way\.$"), ("Up", 2, 2, r"open, on the way\.$"),
                                    ("End", 2, 10, r"wall\.$"), ("Left", 2, 9, r"open\.$")):
        one_cell(reader.press(key, r"^(wall|open)"), key, row, column, state)
    reader.press("s", r"^way hidden")
    reader.press("alt+f", r"^New\.\.\.$")
    reader.press("x")
    try:
        reader.vexo_process.wait(15)
    except subprocess.TimeoutExpired:
        raise Failure("File > Exit did not end Vexo after the way")


check_before_the_way = check


def check(reader):
    check_before_the_way(reader)
    check_the_way_is_told(reader)


if __name__ == "__main__":
    sys.exit(main())
