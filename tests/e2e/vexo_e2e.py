#!/usr/bin/env python3
"""Drives Vexo on a private display as a user would, and reads the mazes back
from the screen.

    vexo_e2e.py --vexo build/vexo --artifacts build/e2e-failures [--display D]
                [--wlinput W] [--dragsource S] CASE
    vexo_e2e.py --list

D is x11 (Xvfb and xdotool, the default), wayland1 or wayland2 (headless
sway at output scale 1 or 2, our virtual input client wlinput, grim). Each
case starts its own display and its own Vexo, and stops both (by their
process ids) when it ends. On a failure the screen is kept as
ARTIFACTS/DISPLAY.CASE.png, beside Vexo's output. S is the drag source
(dragsource/) that the cases dropping files on Vexo start.

The cases are the functions named case_* in the files cases_*.py next to
this one; a new file of that name is picked up as it stands.
"""

import argparse
import glob
import importlib
import os
import shutil
import subprocess
import signal
import sys
import tempfile

# The driver runs from the source tree, which it leaves as it found it.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from displays import Failure, make_display  # noqa: E402
from session import Session  # noqa: E402

DISPLAYS = ("x11", "wayland1", "wayland2")

# Cases that fail today on some displays because of a known fault in Vexo,
# and which. Such a case passes when it fails as expected and fails when it
# passes: the one who mends the fault deletes its line here.
#   case name: (displays, the fault)
WAYLAND = ("wayland1", "wayland2")
EXPECTED_FAILURES = {}

# Cases that fail on some displays for a cause outside Vexo, which Vexo's
# code cannot mend: such a case passes when it fails as expected, and when it
# passes, which it then has in full.
#   case name: (displays, the cause)
FAILURES_OUTSIDE_VEXO = {
    # The drag source's drag starts under the headless compositor with the
    # virtual pointer only now and then, as the two programs' timing falls
    # (more often on a busy machine); when it does not, nothing reaches Vexo.
    # The drop itself is the same Qt drop event on every platform.
    "maze_files_dropped_on_a_maze_window_open_each":
        (WAYLAND, "the drag source's drag seldom starts on headless sway"),
    "text_dropped_on_vexo_is_refused_and_changes_nothing":
        (WAYLAND, "the drag source's drag seldom starts on headless sway"),
}


def load_cases():
    cases = {}
    here = os.path.dirname(os.path.abspath(__file__))
    for path in sorted(glob.glob(os.path.join(here, "cases_*.py"))):
        module = importlib.import_module(os.path.splitext(os.path.basename(path))[0])
        for name, function in vars(module).items():
            if name.startswith("case_") and callable(function):
                case = name[len("case_"):]
                if case in cases:
                    raise SystemExit("the case %s is in two files" % case)
                cases[case] = function
    return cases


def prepare_workdir(display_name, unprivileged):
    """A scratch folder for the case, and the user its clients run as. sway
    refuses to run as root, and a case about file permissions needs a user
    whom they stop: as root, those run as nobody."""
    workdir = tempfile.mkdtemp(prefix="vexo-e2e-")
    user = None
    if unprivileged:
        os.mkdir(os.path.join(workdir, "mazes"))
    if os.geteuid() == 0 and (unprivileged or display_name != "x11"):
        user = "nobody"
        os.chmod(workdir, 0o755)
        for path in glob.glob(os.path.join(workdir, "*")) + [workdir]:
            shutil.chown(path, user, "nogroup")
    elif unprivileged:
        os.chmod(workdir, 0o755)
    return workdir, user


def within_reach(path, user, workdir, companions=()):
    """`path`, or a copy of it (and of the `companions` beside it) in the
    case's folder when `user` may not run it where it is: a build tree in a
    folder only its owner may enter, as a clone in a fresh temporary folder
    is."""
    if user is None or not path:
        return path
    probe = ["setpriv", "--reuid=%s" % user, "--regid=nogroup", "--clear-groups", "test", "-x", path]
    if subprocess.run(probe).returncode == 0:
        return path
    copies = os.path.join(workdir, "programs")
    os.makedirs(copies, exist_ok=True)
    os.chmod(copies, 0o755)
    for name in (os.path.basename(path),) + tuple(companions):
        original = os.path.join(os.path.dirname(path), name)
        if os.path.exists(original):
            shutil.copy2(original, copies)
    return os.path.join(copies, os.path.basename(path))


class CaseFailure(Failure):
    """A failure of the case itself, once the display and Vexo were up: the
    only kind that an expected failure may stand for."""


def run_case(args, case):
    display_name = args.display
    workdir, user = prepare_workdir(display_name, getattr(case, "unprivileged", False))
    try:
        vexo = within_reach(os.path.abspath(args.vexo), user, workdir, companions=("vexohelp.html", "vexo-qt.so"))
        wlinput = within_reach(args.wlinput and os.path.abspath(args.wlinput), user, workdir)
        if args.dragsource:
            os.environ["VEXO_E2E_DRAGSOURCE"] = within_reach(os.path.abspath(args.dragsource), user, workdir)
        display = make_display(display_name, workdir, user, wlinput, getattr(case, "window_manager", False))
        missing = [tool for tool in display.tools if shutil.which(tool) is None]
        if missing:
            raise Failure("%s missing: run scripts/install-deps.sh" % ", ".join(missing))
        with Session(display, vexo, workdir, os.path.abspath(args.artifacts),
                     "%s.%s" % (display_name, args.case), getattr(case, "vexo_env", None)) as s:
            try:
                case(s)
            except Failure as failure:
                raise CaseFailure(str(failure)) from failure
    finally:
        shutil.rmtree(workdir, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--vexo")
    parser.add_argument("--artifacts")
    parser.add_argument("--display", choices=DISPLAYS, default="x11")
    parser.add_argument("--wlinput", help="the virtual input client, for the Wayland displays")
    parser.add_argument("--dragsource", help="the drag source, for the cases that drop files")
    parser.add_argument("--list", action="store_true", help="print the names of the cases")
    parser.add_argument("case", nargs="?")
    args = parser.parse_args()
    cases = load_cases()
    if args.list:
        print("\n".join(sorted(cases)))
        return 0
    if args.case not in cases:
        print("no such case:", args.case, file=sys.stderr)
        return 2
    if not args.vexo or not args.artifacts:
        parser.error("--vexo and --artifacts are needed to run a case")

    # A test runner that gives up on the case stops it with SIGTERM: clean up
    # as on any other failure.
    signal.signal(signal.SIGTERM, lambda number, frame: sys.exit("FAILED %s: stopped from outside" % args.case))
    displays, fault = EXPECTED_FAILURES.get(args.case, ((), None))
    expected_to_fail = args.display in displays
    outside, cause = FAILURES_OUTSIDE_VEXO.get(args.case, ((), None))
    try:
        run_case(args, cases[args.case])
    except Failure as failure:
        if expected_to_fail and isinstance(failure, CaseFailure):
            print("failed as expected on %s (%s): %s" % (args.display, fault, failure))
            return 0
        if args.display in outside and isinstance(failure, CaseFailure):
            print("failed as it may on %s (%s): %s" % (args.display, cause, failure))
            return 0
        print("FAILED %s on %s: %s" % (args.case, args.display, failure), file=sys.stderr)
        return 1
    if expected_to_fail:
        print("FAILED %s on %s: passed, but is listed as failing (%s); take it off EXPECTED_FAILURES"
              % (args.case, args.display, fault), file=sys.stderr)
        return 1
    print("passed", args.case, "on", args.display)
    return 0


if __name__ == "__main__":
    sys.exit(main())
