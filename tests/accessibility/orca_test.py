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


# The built-in maze's row 2 and column 2, as R and C read them.
ROW_2 = "row 2: wall, open, wall, open, open, open, open, open, open, wall"
COLUMN_2 = "column 2: open, open, open, open, wall, open, open, open, open, wall"


def say_each(reader, steps):
    """Each step: keys, then what Orca says after them, in order."""
    for keys, *wanted in steps:
        reader.press(keys, *wanted)


def keys_that_change_no_block(reader):
    """With the cursor on row 2, column 2, of an unchanged maze: every key is
    heard, and the cursor comes back where it was."""
    say_each(reader, [
        ("ctrl+z", r"^nothing to undo$"),
        ("ctrl+y", r"^nothing to redo$"),
        ("ctrl+c", r"^copied$"),
        ("ctrl+plus", r"^block size 24$"),
        ("ctrl+minus", r"^block size 20$"),
        ("r", "^%s$" % ROW_2),
        ("c", "^%s$" % COLUMN_2),
        ("a", r"^row 1: wall, open, wall.*\. %s\. row 3: .*\. row 10: [^.]*$" % ROW_2),
        ("Up", r"^row 1, column 2\.$", r"^open\.$"),
        ("Up", r"^edge$"),
        ("Down", r"^row 2, column 2\.$", r"^open\.$"),
    ])


def growth_of_any_size(reader):
    """Growth says how many walls it added, one as well as many, by the keys
    or the right button; a right click leaves the reader on the maze."""
    say_each(reader, [
        ("Return", r"^maze changed, 6 walls added, open$"),
        ("Return", r"^maze changed, 4 walls added, open$"),
        ("Return", r"^maze changed, 3 walls added, open$"),
        ("Return", r"^maze changed, 1 wall added, open$"),
    ] + [("ctrl+z", r"^maze changed, \d walls? removed, open$")] * 4)
    frame = reader.xdotool("search", "--onlyvisible", "--name", "^Vexo$").split()[-1]
    place = dict(line.split("=") for line in reader.xdotool("getwindowgeometry", "--shell", frame).split())
    # Inside the maze window, which lies in the frame's top-left corner.
    reader.xdotool("mousemove", int(place["X"]) + 100, int(place["Y"]) + 150)
    reader.xdotool("click", 3)
    reader.hear(r"^maze changed, 6 walls added, open$", after="a right click")
    heard = reader.press("insert+KP_Enter", r"^row 2, column 2\.$")
    if any("menu bar" in said or "frame" in said for said in heard):
        raise Failure("after a right click Where Am I said %r" % heard)
    say_each(reader, [("Return", r"^maze changed, 4 walls added, open$")] +
             [("ctrl+z", r"^maze changed, \d walls? removed, open$")] * 2)


def window_menu_move_and_size(reader):
    """Alt+Minus opens the window menu on its first item, the items say
    their keys; Move and Size say their keys, each step and how they end."""
    say_each(reader, [
        ("alt+minus", r"^Move\.$"),
        ("Down", r"^Size\.$"),
        ("Down", r"^Minimize\.$"),
        ("Down", r"^Maximize\.$"),
        ("Down", r"^Close Ctrl\+F4\.$"),
        ("Escape", r"^open\.$"),
        ("alt+minus", r"^Move\.$"),
        ("m", r"^moving: arrow keys move the window, Enter keeps it, Esc puts it back$"),
        ("Left", r"^left$"),
        ("Up", r"^edge$"),
        ("Escape", r"^move cancelled$"),
        ("alt+minus", r"^Move\.$"),
        ("s", r"^sizing: arrow keys move an edge, Enter keeps the size, Esc puts it back$"),
        ("Right", r"^wider$"),
        ("Return", r"^sized$"),
    ])


def a_second_window_and_an_icon(reader):
    """A key in a minimised window says so; the icon, restored from the
    Window menu while another window is active, takes the arrow keys."""
    reader.press("alt+f", r"^New\.\.\.$")
    # The dialog's title comes first, and its field's value once.
    heard = reader.press("n", r"^New dialog\.$", r"^20 selected\.$")
    if heard[0] != "New dialog." or len([said for said in heard if said.startswith("20")]) != 1:
        raise Failure("File > New said %r" % heard)
    say_each(reader, [
        ("Return", r"^newmaze\.maz\.$", r"^row 2, column 2\.$", r"^wall\.$"),
        ("alt+minus", r"^Move\.$"),
        ("Up", r"^Next Ctrl\+F6\.$"),
        ("Escape", r"^wall\.$"),
        ("ctrl+F6", r"^row 2, column 2\.$", r"^open\.$"),
        ("alt+minus", r"^Move\.$"),
        ("n", r"oldmaze\.maz"),
        ("Right", r"^minimised$"),
        ("ctrl+F6", r"^row 2, column 2\.$", r"^wall\.$"),
        ("alt+w", r"^Tile\.$"),
        ("1", r"^row 2, column 2\.$", r"^open\.$"),
    ])
    one_cell(reader.press("Right", r"^(wall|open)\.$"), "Right after the icon was restored", 2, 3, "wall")
    say_each(reader, [
        ("Left", r"^row 2, column 2\.$", r"^open\.$"),
        ("ctrl+F6", r"^row 2, column 2\.$", r"^wall\.$"),
        ("ctrl+F4", r"^row 2, column 2\.$", r"^open\.$"),
    ])


def the_window_named_once(reader):
    """Back from a menu, the maze's name is said once."""
    reader.press("alt+f", r"^New\.\.\.$")
    reader.press("Escape", r"^File\.$")
    heard = reader.press("Escape", r"^open\.$")
    if len([said for said in heard if said.startswith("oldmaze.maz")]) != 1:
        raise Failure("back from the File menu Orca said %r" % heard)


def help_links(reader):
    """In the help, Tab goes from link to link, each said as a link, and
    Enter reads on from where the link leads."""
    say_each(reader, [
        ("Tab", r"^start it with maze files link\.$"),
        ("Tab", r"^Editing a maze with the left mouse button link\.$"),
        ("shift+Tab", r"^start it with maze files link\.$"),
        ("Tab", r"^Editing a maze with the left mouse button link\.$"),
        ("Return", r"^Editing a maze +heading\.$"),
        ("Down", r"^Click a block with the left mouse button"),
    ])


def check(reader):
    # A maze window that gets the focus says its focused block.
    reader.start_vexo()
    reader.hear(r"^row 2, column 2\.$", r"^open\.$", timeout=30)
    # The built-in maze: row 2 is open from column 2 to 9 but for column 3.
    for key, row, column, state in (("Right", 2, 3, "wall"), ("Down", 3, 3, "wall"), ("Left", 3, 2, "open"),
                                    ("Up", 2, 2, "open")):
        one_cell(reader.press(key, r"^(wall|open)\.$"), key, row, column, state)
    keys_that_change_no_block(reader)
    growth_of_any_size(reader)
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
    the_window_named_once(reader)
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
    reader.press("F1", r"^Vexo Help +heading\.$")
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
    help_links(reader)
    reader.press("Escape", r"^open\.$")
    # Maze > Size says the size it takes, the least for one too small.
    reader.press("alt+m", r"^Iterations\.\.\.$")
    reader.press("s", r"^Size of maze blocks\? \(in pixels, at least \d+\)")
    reader.press("ctrl+a 2 Return", r"^block size 4, the smallest$")
    reader.press("ctrl+0", r"^block size 20$")
    window_menu_move_and_size(reader)
    a_second_window_and_an_icon(reader)
    # A change from a menu is said once the focus is back on the block.
    reader.press("alt+m", r"^Iterations\.\.\.$")
    # The block's state is said once, as the focus comes back to it.
    heard = reader.press("d", r"^maze changed, \d+ walls? (added|removed)")
    if len([said for said in heard if re.match(r"^(wall|open)", said) or said.endswith((", wall", ", open"))]) != 1:
        raise Failure("after Maze > Random Orca said %r" % heard)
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
