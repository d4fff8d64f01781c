#!/usr/bin/env python3
"""The headless command line as a script meets it: each case runs the real
program with no display (and some with an empty environment) and checks the
exit status, the bytes it wrote and the first line of standard error.

Usage: command_line_runs_test.py VEXO"""
import os
import struct
import subprocess
import sys
import tempfile

VEXO = sys.argv[1]
HINT = "Try 'vexo --help' for more information."
BUILT_IN = ["1011111111", "1010000001", "1010111011", "1000100001", "1110101101",
            "1010100101", "1011110111", "1000010001", "1011000101", "1111011111"]


def maz(rows):
    return (str(len(rows)) + "\r\n" + "".join(" ".join(r) + " \r\n" for r in rows)).encode()


def blank(n):
    rows = ["1" * n] * n
    rows[n // 2] = "0" + "1" * (n - 2) + "0"
    return rows


def png_size(data):
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    return struct.unpack(">II", data[16:24])


failures = []


def run(args, stdin=b"", env=None, cwd=None):
    environment = env if env is not None else {k: v for k, v in os.environ.items()
                                               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    p = subprocess.run([VEXO] + args, input=stdin, capture_output=True, env=environment, cwd=cwd, timeout=60)
    return p.returncode, p.stdout, p.stderr.decode(errors="replace").split("\n")


def check(name, got, want):
    if got != want:
        failures.append(f"{name}: got {got!r:.300}, want {want!r:.300}")


with tempfile.TemporaryDirectory() as d:
    def path(leaf):
        return os.path.join(d, leaf)

    def write(leaf, data):
        with open(path(leaf), "wb") as f:
            f.write(data)

    def read(leaf):
        with open(path(leaf), "rb") as f:
            return f.read()

    write("old.maz", maz(BUILT_IN))
    write("bad.maz", b"10\r\n1 0 x\r\n")
    write("keep.maz", b"untouched")
    os.mkdir(path("out"))

    # ---- Runs that succeed: status 0, the bytes, nothing on standard error.
    grown_once = run([path("old.maz"), "--grow", "1", "-o", "-"])[1]
    fully = run([path("old.maz"), "--grow", "99", "-o", "-"])[1]
    success = [
        ("NewToStandardOutput", ["--new", "10", "-o", "-"], b"", maz(blank(10))),
        ("ALettersValueJoinedToIt", ["--new", "10", "-o-"], b"", maz(blank(10))),
        ("NewOfThirty", ["--new", "30", "--output=-"], b"", maz(blank(30))),
        ("StandardInputToStandardOutputKeepsTheBytes", ["-", "-o", "-"], maz(BUILT_IN), maz(BUILT_IN)),
        ("GrowZeroPassesChangesNothing", [path("old.maz"), "--grow", "0", "-o", "-"], b"", maz(BUILT_IN)),
        ("GrowthStopsOnceAPassChangesNothing", [path("old.maz"), "--grow", "2000000000", "-o", "-"], b"", fully),
        ("GrowFromStandardInput", ["-", "--grow", "1", "-o", "-"], maz(BUILT_IN), grown_once),
        ("RandomWithoutSeedIsTheFirstMazeRandom", ["--random", "20", "-o", "-"], b"",
         run(["--random", "20", "--seed", "1", "-o", "-"])[1]),
        ("AfterDashDashADashIsAFile", ["-o", "-", "--", "-"], maz(BUILT_IN), maz(BUILT_IN)),
    ]
    for name, args, stdin, want in success:
        rc, out, err = run(args, stdin)
        check(name + " status", rc, 0)
        check(name + " output", out, want)
        check(name + " standard error", err[0], "")
    check("GrowOnePassChangesTheBuiltInMaze", grown_once != maz(BUILT_IN), True)
    check("SeedsGiveOtherMazes", run(["--random", "20", "--seed", "2", "-o", "-"])[1] !=
          run(["--random", "20", "-o", "-"])[1], True)

    rc, out, err = run(["--random", "30", "--grow", "99", "--export", path("a.png"), "-o", path("a.maz")])
    check("ExportAndOutput status", (rc, err[0]), (0, ""))
    check("ExportIsBlocksTimesBlockSize", png_size(read("a.png")), (600, 600))
    check("OutputIsTheWritersBytes", read("a.maz"), run(["--random", "30", "--grow", "99", "-o", "-"])[1])
    run(["--new", "13", "--export", path("b.PNG"), "--block-size", "7", "--scale", "2"])
    check("BlockSizeAndScale", png_size(read("b.PNG")), (182, 182))
    run(["--new", "10", "--export", path("c.svg"), "--block-size", "4", "--scale", "1.5"])
    svg = read("c.svg").decode()
    check("SvgBySuffix", svg.startswith("<?xml") and 'width="60" height="60"' in svg, True)

    rc, out, err = run([path("old.maz"), path("new.maz"), "-o", path("out")])
    check("SeveralFilesNeedEveryInput", (rc, os.listdir(path("out"))), (1, []))
    write("new.maz", maz(blank(12)))
    rc, out, err = run([path("old.maz"), path("new.maz"), "--grow", "1", "-o", path("out"), "--export", path("out"),
                        "--svg"])
    check("SeveralFiles status", (rc, err[0]), (0, ""))
    check("SeveralFilesGoIntoTheDirectoryByName", sorted(os.listdir(path("out"))),
          ["new.maz", "new.svg", "old.maz", "old.svg"])
    check("SeveralFilesGrowEach", read("out/old.maz"), grown_once)

    # ---- The usage: at most 79 columns, every option listed, -- among them.
    rc, out, err = run(["--help"])
    lines = out.decode().split("\n")
    check("HelpStatus", (rc, err[0]), (0, ""))
    check("HelpFitsIn79Columns", [l for l in lines if len(l) > 79], [])
    for option in ("--new <N>", "--random <N>", "--seed <S>", "--grow <PASSES>", "-o, --output <OUT>",
                   "--export <OUT>", "--block-size <PX>", "--scale <R>", "--svg", "  --  "):
        check("HelpLists " + option, any(option in l for l in lines), True)

    # ---- Usage errors: status 2, one line and the hint, nothing written.
    usage = [
        ("UnknownOption", ["--bogus"], "vexo: Unknown option '--bogus'."),
        ("UnknownSingleDashWord", ["-dash.maz"], "vexo: Unknown option '-dash.maz'."),
        ("MissingValue", ["--new"], "vexo: Missing value after '--new'."),
        ("TooFewBlocks", ["--new", "9", "-o", "-"], "vexo: --new wants a number of blocks from 10 to 30, not '9'."),
        ("NotANumber", ["--random", "ten", "-o", "-"],
         "vexo: --random wants a number of blocks from 10 to 30, not 'ten'."),
        ("BlockSizeTooSmall", ["--new", "10", "--export", path("x.png"), "--block-size", "3"],
         "vexo: --block-size wants a number of pixels from 4 to 999, not '3'."),
        ("BlockSizeTooLarge", ["--new", "10", "--export", path("x.png"), "--block-size", "1000"],
         "vexo: --block-size wants a number of pixels from 4 to 999, not '1000'."),
        ("ScaleZero", ["--new", "10", "--export", path("x.png"), "--scale", "0"],
         "vexo: --scale wants a ratio from 0.25 to 8, not '0'."),
        ("NegativeGrowth", [path("old.maz"), "--grow", "-1", "-o", "-"],
         "vexo: --grow wants a number of passes from 0 up, not '-1'."),
        ("SeedTooLarge", ["--random", "10", "--seed", "4294967296", "-o", "-"],
         "vexo: --seed wants a number from 0 to 4294967295, not '4294967296'."),
        ("UnknownPictureSuffix", ["--new", "10", "--export", path("x.jpg")],
         "vexo: --export makes .png and .svg pictures, not '" + path("x.jpg") + "'."),
        ("GrowWithoutOutput", [path("old.maz"), "--grow", "3"],
         "vexo: --new, --random and --grow need --output or --export to say where the maze goes."),
        ("NewAndAFile", ["--new", "10", path("old.maz"), "-o", "-"],
         "vexo: Give one source of mazes: FILEs, --new or --random."),
        ("OutputWithoutAMaze", ["-o", "-"],
         "vexo: --output and --export need a maze: FILE, - (standard input), --new N or --random N."),
        ("SeedWithoutRandom", ["--new", "10", "--seed", "3", "-o", "-"], "vexo: --seed is only for --random."),
        ("BlockSizeWithoutExport", ["--new", "10", "--block-size", "8", "-o", "-"],
         "vexo: --block-size and --scale are only for --export."),
        ("SeveralFilesToStandardOutput", [path("old.maz"), path("new.maz"), "-o", "-"],
         "vexo: With several FILEs, --output names a directory, not standard output."),
        ("TwoInputsOfOneName", [path("old.maz"), path("out/old.maz"), "-o", path("out")],
         "vexo: " + path("old.maz") + " and " + path("out/old.maz") + " would both be written to " +
         path("out/old.maz") + "."),
        ("EmptyFileName", [""], "vexo: A file name cannot be empty."),
        ("EmptyFileNameHeadless", ["", "-o", "-"], "vexo: A file name cannot be empty."),
    ]
    for name, args, first in usage:
        rc, out, err = run(args)
        check(name, (rc, out, err[0], err[1], len(err)), (2, b"", first, HINT, 3))

    # ---- Files that cannot be read or written: status 1, one line, nothing written.
    file_errors = [
        ("MissingInput", [path("none.maz"), "-o", path("keep.maz")],
         "vexo: Could not open " + path("none.maz") + ": No such file or directory."),
        ("MalformedInput", [path("bad.maz"), "--export", path("keep.maz.png"), "-o", path("keep.maz")],
         "vexo: " + path("bad.maz") + " is not a maze file: line 2, row 1, column 3 is not a number."),
        ("NotAMazeOnStandardInput", ["-", "-o", path("keep.maz")],
         "vexo: standard input is not a maze file: it does not begin with the number of blocks."),
        ("OutputInAMissingDirectory", ["--new", "10", "-o", path("no/such.maz")],
         "vexo: Could not save " + path("no/such.maz") + ": No such file or directory."),
        ("PictureTooLarge", ["--new", "30", "--block-size", "999", "--export", path("big.png")],
         "vexo: Could not save " + path("big.png") + ": the picture would be more than 10000 pixels a side."),
        ("SeveralFilesIntoAFile", [path("old.maz"), path("new.maz"), "-o", path("keep.maz")],
         "vexo: Could not save into " + path("keep.maz") + ": Not a directory."),
    ]
    for name, args, first in file_errors:
        rc, out, err = run(args, b"hello")
        check(name, (rc, out, err[0], len(err)), (1, b"", first, 2))
    os.mkdir(path("out2"))
    write("out2/old.maz", b"before")
    os.mkdir(path("out2/new.png"))
    rc, out, err = run([path("old.maz"), path("new.maz"), "-o", path("out2"), "--export", path("out2")])
    check("AFailedWritePutsBackTheEarlierOnes", (rc, err[0], sorted(os.listdir(path("out2"))), read("out2/old.maz")),
          (1, "vexo: Could not save " + path("out2/new.png") + ": Is a directory.", ["new.png", "old.maz"],
           b"before"))
    check("NothingWrittenOnFailure", (read("keep.maz"), os.path.exists(path("keep.maz.png")),
                                      os.path.exists(path("big.png"))), (b"untouched", False, False))

    # ---- An empty environment: no display, no HOME, no locale.
    rc, out, err = run([], env={})
    check("NoDisplayAtAll", (rc, out, err[0], len(err)),
          (1, b"", "vexo: No display to open windows on: tried Wayland (WAYLAND_DISPLAY is not set) and "
                   "X11 (DISPLAY is not set).", 2))
    rc, out, err = run(["--new", "10", "-o", "-"], env={})
    check("HeadlessInAnEmptyEnvironment", (rc, out, err[0]), (0, maz(blank(10)), ""))
    rc, out, err = run([], env={"DISPLAY": ":7391", "WAYLAND_DISPLAY": "none-here", "XDG_RUNTIME_DIR": d})
    check("NoServerAtTheNamedDisplays", (rc, err[0]),
          (1, "vexo: No display to open windows on: tried Wayland at " + path("none-here") +
           " (No such file or directory) and X11 at :7391 (No such file or directory)."))

    # A display that the window system itself cannot reach: one line too.
    rc, out, err = run([], env={"DISPLAY": "127.0.0.1:7391"})
    check("NoServerAtARemoteDisplay", (rc, err[0], len(err)),
          (1, "vexo: No display to open windows on: could not connect to display 127.0.0.1:7391.", 2))

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
