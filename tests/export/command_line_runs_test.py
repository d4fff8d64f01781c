#!/usr/bin/env python3
"""The headless command line as a script meets it: each case runs the real
program with no display (and some with an empty environment) and checks the
exit status, the bytes it wrote and the first line of standard error.

Usage: command_line_runs_test.py VEXO"""
import collections
import os
import pwd
import re
import resource
import signal
import stat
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


def rows_of(data):
    lines = data.decode().split("\r\n")
    n = int(lines[0])
    return [lines[1 + i].replace(" ", "") for i in range(n)]


def open_blocks(rows):
    return {(i, j) for i, row in enumerate(rows) for j, c in enumerate(row) if c != "1"}


def neighbours(block):
    i, j = block
    return [(i - 1, j), (i + 1, j), (i, j - 1), (i, j + 1)]


def shortest_way(rows, start, goal):
    """Breadth first over the open blocks: the blocks of a shortest way."""
    open_ = open_blocks(rows)
    came = {start: None}
    todo = collections.deque([start])
    while todo:
        at = todo.popleft()
        for nxt in neighbours(at):
            if nxt in open_ and nxt not in came:
                came[nxt] = at
                todo.append(nxt)
    way, at = set(), goal
    while at is not None:
        way.add(at)
        at = came.get(at)
    return way


def perfection_faults(rows):
    """What keeps the maze from being perfect, in words; empty when it is."""
    n = len(rows)
    open_ = open_blocks(rows)
    border = sorted(b for b in open_ if 0 in b or n - 1 in b)
    faults = []
    if len(border) != 2 or border[0][0] != 0 or border[1][0] != n - 1:
        faults.append("openings %r" % border)
    if any(b[1] in (0, n - 1) for b in border):
        faults.append("an opening in a corner")
    seen, todo = {border[0]}, [border[0]]
    while todo:
        for nxt in neighbours(todo.pop()):
            if nxt in open_ and nxt not in seen:
                seen.add(nxt)
                todo.append(nxt)
    if seen != open_:
        faults.append("%d open blocks out of reach" % len(open_ - seen))
    joins = sum((i + 1, j) in open_ for i, j in open_) + sum((i, j + 1) in open_ for i, j in open_)
    if joins != len(open_) - 1:
        faults.append("a loop")
    return faults


def way_blocks_drawn(svg, block):
    """The blocks whose middle the way's path in an SVG covers."""
    colour = re.search(r'<path fill="(#[0-9a-f]{6})" d="([^"]*)"/>\n</svg>', svg)
    if colour is None or colour.group(1) in ("#000000", "#7d827d"):
        return set()
    rects = [tuple(map(int, m)) for m in re.findall(r"M(\d+) (\d+)H(\d+)V(\d+)", colour.group(2))]
    return {(y // block, x // block) for left, top, right, bottom in rects
            for x in range(left, right) for y in range(top, bottom)
            if x % block == block // 2 and y % block == block // 2}


failures = []


# A sanitizer's shadow memory takes more address space than any limit that
# would show a leak, so the memory limit is only for a plain build.
with open(VEXO, "rb") as program:
    SANITIZED = b"__asan_init" in program.read()
MEMORY_LIMIT = 1 << 30  # far less than the files the run must not read


def limited(memory=None, file_size=None):
    def apply():
        if memory is not None and not SANITIZED:
            resource.setrlimit(resource.RLIMIT_AS, (memory, memory))
        if file_size is not None:
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)  # a write too large fails instead
            resource.setrlimit(resource.RLIMIT_FSIZE, (file_size, file_size))
    return apply


def run(args, stdin=b"", env=None, cwd=None, limits=None, user=None):
    environment = env if env is not None else {k: v for k, v in os.environ.items()
                                               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    command = [VEXO] + args
    if user is not None:
        account = pwd.getpwnam(user)
        command = ["setpriv", "--reuid=%d" % account.pw_uid, "--regid=%d" % account.pw_gid, "--clear-groups"] + command
    try:
        p = subprocess.run(command, input=stdin, capture_output=True, env=environment, cwd=cwd, timeout=20,
                           preexec_fn=limits)
    except subprocess.TimeoutExpired:
        return "hung", b"", ["", ""]
    err = p.stderr.decode(errors="replace").split("\n")
    return p.returncode, p.stdout, err + [""] * (2 - len(err))


def snapshot(top):
    """What is under `top`, each name with what it is: a file's bytes (a large
    one's size and inode), a link's target, a directory, anything else's kind."""
    seen = {}
    for folder, dirs, files in os.walk(top):
        for name in dirs + files:
            full = os.path.join(folder, name)
            info = os.lstat(full)
            if stat.S_ISLNK(info.st_mode):
                seen[full] = ("link", os.readlink(full))
            elif stat.S_ISREG(info.st_mode) and info.st_size < 1 << 20:
                with open(full, "rb") as f:
                    seen[full] = ("file", f.read(), stat.S_IMODE(info.st_mode))
            elif stat.S_ISREG(info.st_mode):
                seen[full] = ("large file", info.st_size, info.st_ino)
            else:
                seen[full] = (stat.S_IFMT(info.st_mode),)
    return seen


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
    os.symlink("keep.maz", path("keep-link.png"))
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

    # ---- Perfect mazes from outside: every size, a seed each, the way --solve
    # draws the one growth leaves.
    for n in range(10, 31):
        seed = str(n * 7919)
        rc, out, err = run(["--perfect", str(n), "--seed", seed, "-o", path("p.maz"), "--solve", "--export",
                            path("p.svg"), "--block-size", "10"])
        check("Perfect%d status" % n, (rc, err[0]), (0, ""))
        rows = rows_of(read("p.maz"))
        check("Perfect%d is perfect" % n, perfection_faults(rows), [])
        grown = rows_of(run(["--perfect", str(n), "--seed", seed, "--grow", "1000", "-o", "-"])[1])
        ends = sorted(b for b in open_blocks(rows) if 0 in b or n - 1 in b)
        way = shortest_way(rows, ends[0], ends[-1])
        check("Perfect%d grown leaves its way" % n, open_blocks(grown) == way, True)
        check("Perfect%d --solve draws the way" % n, way_blocks_drawn(read("p.svg").decode(), 10) == way, True)
    same = run(["--perfect", "20", "--seed", "5", "-o", "-"])[1]
    check("PerfectSameSeedSameBytes", run(["--perfect", "20", "--seed", "5", "-o", "-"])[1], same)
    check("PerfectOtherSeedOtherMaze", run(["--perfect", "20", "--seed", "6", "-o", "-"])[1] != same, True)
    check("PerfectWithoutSeedIsTheFirstCtrlShiftR", run(["--perfect", "20", "-o", "-"])[1],
          run(["--perfect", "20", "--seed", "1", "-o", "-"])[1])
    rc, out, err = run([path("old.maz"), "--solve", "--export", path("solved.svg")])
    check("SolveDrawsTheBuiltInMazesWay", (rc, err[0], len(way_blocks_drawn(read("solved.svg").decode(), 20))),
          (0, "", 25))
    rc, out, err = run(["--new", "12", "--solve", "--export", path("none.png")])
    check("NoWayIsDrawnWithoutOneAndSaidOnOneLine", (rc, err, png_size(read("none.png"))),
          (0, ["vexo: There is no way through: no open path joins the two openings. The picture " +
               path("none.png") + " is drawn without it.", ""], (240, 240)))
    run(["--new", "12", "--export", path("plain.png")])
    check("NoWayGivesThePictureWithoutIt", read("none.png"), read("plain.png"))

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
    for option in ("--new <N>", "--random <N>", "--perfect <N>", "--solve", "--seed <S>", "--grow <PASSES>",
                   "-o, --output <OUT>", "--export <OUT>", "--block-size <PX>", "--scale <R>", "--svg", "--pdf",
                   "--paper <NAME>", "--animate <OUT>", "--frame-delay <MS>", "  --  "):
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
         "vexo: --export makes .png, .svg and .pdf pictures, not '" + path("x.jpg") + "'."),
        ("GrowWithoutOutput", [path("old.maz"), "--grow", "3"],
         "vexo: --new, --random, --perfect and --grow need --output, --export or --animate to say where the "
         "maze goes."),
        ("SolveWithoutExport", ["--perfect", "10", "--solve", "-o", "-"],
         "vexo: --block-size, --scale and --solve are only for --export and --animate."),
        ("PerfectTooLarge", ["--perfect", "31", "-o", "-"],
         "vexo: --perfect wants a number of blocks from 10 to 30, not '31'."),
        ("PerfectAndRandom", ["--perfect", "10", "--random", "10", "-o", "-"],
         "vexo: Give one source of mazes: FILEs, --new, --random or --perfect."),
        ("NewAndAFile", ["--new", "10", path("old.maz"), "-o", "-"],
         "vexo: Give one source of mazes: FILEs, --new, --random or --perfect."),
        ("OutputWithoutAMaze", ["-o", "-"],
         "vexo: --output, --export and --animate need a maze: FILE, - (standard input), --new N, --random N or "
         "--perfect N."),
        ("SeedWithoutRandom", ["--new", "10", "--seed", "3", "-o", "-"],
         "vexo: --seed is only for --random and --perfect."),
        ("BlockSizeWithoutExport", ["--new", "10", "--block-size", "8", "-o", "-"],
         "vexo: --block-size, --scale and --solve are only for --export and --animate."),
        ("UnknownPaper", ["--new", "10", "--export", path("x.pdf"), "--paper", "napkin"],
         "vexo: --paper wants the name of a paper size (a4, letter, legal, a3, a5, ...), not 'napkin'."),
        ("PaperForAPng", ["--new", "10", "--export", path("x.png"), "--paper", "a4"],
         "vexo: --paper is only for PDF pictures: --export OUT.pdf, or --pdf with several FILEs."),
        ("PaperForSeveralPngs", [path("old.maz"), path("new.maz"), "--export", path("out"), "--paper", "a4"],
         "vexo: --paper is only for PDF pictures: --export OUT.pdf, or --pdf with several FILEs."),
        ("PdfWithOneFile", [path("old.maz"), "--export", path("x.png"), "--pdf"],
         "vexo: --pdf is only for several FILEs; with one, the name given to --export says the format."),
        ("SvgAndPdf", [path("old.maz"), path("new.maz"), "--export", path("out"), "--svg", "--pdf"],
         "vexo: Give --svg or --pdf, not both."),
        ("UnknownAnimationSuffix", ["--new", "10", "--animate", path("x.mp4")],
         "vexo: --animate makes .png and .gif animations, not '" + path("x.mp4") + "'."),
        ("FrameDelayTooShort", ["--new", "10", "--animate", path("x.gif"), "--frame-delay", "10"],
         "vexo: --frame-delay wants a number of milliseconds from 20 to 6000, not '10'."),
        ("FrameDelayWithoutAnimate", ["--new", "10", "--export", path("x.png"), "--frame-delay", "100"],
         "vexo: --frame-delay is only for --animate."),
        ("AnimateSeveralFiles", [path("old.maz"), path("new.maz"), "--animate", path("x.gif")],
         "vexo: --animate takes one maze; give one FILE."),
        ("AnimationAndPictureOfOneName", [path("old.maz"), "--animate", path("x.png"), "--export", path("x.png")],
         "vexo: --export " + path("x.png") + " and --animate " + path("x.png") + " name the same file."),
        ("SeveralFilesToStandardOutput", [path("old.maz"), path("new.maz"), "-o", "-"],
         "vexo: With several FILEs, --output names a directory, not standard output."),
        ("TwoInputsOfOneName", [path("old.maz"), path("out/old.maz"), "-o", path("out")],
         "vexo: " + path("old.maz") + " and " + path("out/old.maz") + " would both be written to " +
         path("out/old.maz") + "."),
        ("PictureTooLarge", ["--new", "30", "--block-size", "999", "--export", path("big.png")],
         "vexo: --export " + path("big.png") + " would be 29970 pixels a side, more than a PNG's 10000: give a "
         "smaller --block-size or --scale."),
        ("PictureOfAFileTooLarge", [path("old.maz"), "--scale", "8", "--block-size", "200", "--export", path("big.png")],
         "vexo: --export " + path("big.png") + " would be 16000 pixels a side, more than a PNG's 10000: give a "
         "smaller --block-size or --scale."),
        ("OutputAndExportNameOneFile", [path("old.maz"), "-o", d + "/./x.png", "--export", path("x.png")],
         "vexo: --output " + d + "/./x.png and --export " + path("x.png") + " name the same file."),
        ("OutputAndExportNameOneFileThroughALink", [path("old.maz"), "-o", path("keep.maz"), "--export",
                                                    path("keep-link.png")],
         "vexo: --output " + path("keep.maz") + " and --export " + path("keep-link.png") + " name the same file."),
        ("EmptyFileName", [""], "vexo: A file name cannot be empty."),
        ("AnUnknownOptionAsTheWindowsShowIt", ["--a\x1b[2Jb"], "vexo: Unknown option '--a^[[2Jb'."),
        ("ANameInAComplaintAsTheWindowsShowIt", [path("old.maz"), "-o", path("a\x1b[2J\nb.png"), "--export",
                                                 path("a\x1b[2J\nb.png")],
         "vexo: --output " + path("a^[[2J\u21b5b.png") + " and --export " + path("a^[[2J\u21b5b.png") +
         " name the same file."),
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
        ("SeveralFilesIntoAFile", [path("old.maz"), path("new.maz"), "-o", path("keep.maz")],
         "vexo: Could not save into " + path("keep.maz") + ": Not a directory."),
    ]
    os.mkfifo(path("fifo.maz"))
    os.symlink("/dev/zero", path("zero.png"))
    os.symlink("loop-b", path("loop-a.maz"))
    os.symlink("loop-a.maz", path("loop-b"))
    os.mkdir(path("fifos"))
    write("fifos/old.maz", b"OLD")
    os.mkfifo(path("fifos/new.maz"))
    os.mkdir(path("dirs"))
    write("dirs/old.maz", b"OLD")
    os.mkdir(path("dirs/new.maz"))
    odd = path("odd\x1b[31m\nname/a.maz")
    file_errors += [
        ("OutputIsAFullDevice", ["--new", "10", "-o", "/dev/full"], "vexo: Could not save /dev/full: Not a regular file."),
        ("OutputIsADeviceWithoutEnd", ["--new", "10", "-o", "/dev/zero"],
         "vexo: Could not save /dev/zero: Not a regular file."),
        ("PictureThroughALinkToADevice", ["--new", "10", "--export", path("zero.png")],
         "vexo: Could not save " + path("zero.png") + ": Not a regular file."),
        ("OutputIsAFifo", ["--new", "10", "-o", path("fifo.maz")],
         "vexo: Could not save " + path("fifo.maz") + ": Not a regular file."),
        ("StandardOutputByName", ["--new", "10", "-o", "/dev/stdout"],
         "vexo: Could not save /dev/stdout: Not a regular file."),
        ("AFifoAmongSeveralOutputs", [path("old.maz"), path("new.maz"), "-o", path("fifos")],
         "vexo: Could not save " + path("fifos/new.maz") + ": Not a regular file."),
        ("ADirectoryAmongSeveralOutputs", [path("old.maz"), path("new.maz"), "-o", path("dirs")],
         "vexo: Could not save " + path("dirs/new.maz") + ": Is a directory."),
        ("ALoopOfLinks", ["--new", "10", "-o", path("loop-a.maz")],
         "vexo: Could not save " + path("loop-a.maz") + ": Too many levels of symbolic links."),
        ("ControlCharactersInANameAsTheWindowsShowThem", ["--new", "10", "-o", odd],
         "vexo: Could not save " + path("odd^[[31m\u21b5name/a.maz") + ": No such file or directory."),
    ]
    for name, args, first in file_errors:
        before = snapshot(d)
        rc, out, err = run(args, b"hello", limits=limited(memory=MEMORY_LIMIT))
        check(name, (rc, out, err[0], len(err)), (1, b"", first, 2))
        check(name + " changes nothing", snapshot(d), before)
    os.mkdir(path("out2"))
    write("out2/old.maz", b"before")
    os.mkdir(path("out2/new.png"))
    rc, out, err = run([path("old.maz"), path("new.maz"), "-o", path("out2"), "--export", path("out2")])
    check("AFailedWritePutsBackTheEarlierOnes", (rc, err[0], sorted(os.listdir(path("out2"))), read("out2/old.maz")),
          (1, "vexo: Could not save " + path("out2/new.png") + ": Is a directory.", ["new.png", "old.maz"],
           b"before"))
    check("NothingWrittenOnFailure", (read("keep.maz"), os.path.exists(path("keep.maz.png")),
                                      os.path.exists(path("big.png"))), (b"untouched", False, False))

    # ---- Earlier files are kept, never read: memory stays the same whatever their size.
    os.mkdir(path("big"))
    with open(path("big/huge.maz"), "wb") as f:
        f.truncate(3 << 30)
    rc, out, err = run(["--new", "10", "-o", path("big/huge.maz")], limits=limited(memory=MEMORY_LIMIT))
    with open(path("big/huge.maz"), "rb") as f:
        start = f.read(1 << 16)  # not the whole of it, should it still be there
    check("ASparseFileLargerThanTheMemoryLimitIsReplaced", (rc, err[0], start), (0, "", maz(blank(10))))
    check("NoSecondNameLeftBehind", os.listdir(path("big")), ["huge.maz"])

    # A link that leads nowhere yet: the file it names is made, the link stays.
    os.mkdir(path("links"))
    os.symlink("made.maz", path("links/ahead.maz"))
    rc, out, err = run(["--new", "10", "-o", path("links/ahead.maz")])
    check("ADanglingLinkMakesItsTarget", (rc, err[0], snapshot(path("links"))),
          (0, "", {path("links/ahead.maz"): ("link", "made.maz"),
                   path("links/made.maz"): ("file", maz(blank(10)), 0o644)}))

    # A failure once earlier outputs took their places puts every one back:
    # the file replaced under its earlier inode, the one written in place
    # (it has a second link) with its bytes.
    os.mkdir(path("back"))
    write("back/a.maz", b"earlier maze")
    write("back/a.png", b"earlier picture")
    os.link(path("back/a.png"), path("back/a-link.png"))
    before = snapshot(path("back"))
    before_inode = os.stat(path("back/a.maz")).st_ino
    rc, out, err = run([path("old.maz"), "-o", path("back/a.maz"), "--export", path("back/a.png"),
                        "--block-size", "60"], limits=limited(file_size=500))
    check("ALateFailurePutsEveryOutputBack", (rc, err[0], snapshot(path("back"))),
          (1, "vexo: Could not save " + path("back/a.png") + ": File too large.", before))
    check("TheReplacedFileIsTheEarlierItself", os.stat(path("back/a.maz")).st_ino, before_inode)
    rc, out, err = run([path("old.maz"), "-o", path("back/a.maz"), "--export", path("back/a.png")])
    check("AFileOfTwoLinksIsWrittenInPlace", (rc, err[0], os.stat(path("back/a.png")).st_nlink,
                                              png_size(read("back/a-link.png"))), (0, "", 2, (200, 200)))

    # An output its user may write but not read, beside one that cannot be
    # written: the run fails, and the first is still there as it was.
    if os.geteuid() == 0:
        user = "nobody"
        os.mkdir(path("mine"))
        os.chown(path("mine"), pwd.getpwnam(user).pw_uid, pwd.getpwnam(user).pw_gid)
    else:
        user = None
        os.mkdir(path("mine"))
    write("mine/old.maz", b"write only")
    os.chmod(path("mine/old.maz"), 0o222)
    if user is not None:
        os.chown(path("mine/old.maz"), pwd.getpwnam(user).pw_uid, pwd.getpwnam(user).pw_gid)
    os.mkdir(path("mine/new.maz"))
    for leaf in ("old.maz", "new.maz"):
        os.chmod(path(leaf), 0o644)
    os.chmod(d, 0o755)
    before = snapshot(path("mine"))
    rc, out, err = run([path("old.maz"), path("new.maz"), "-o", path("mine")], user=user)
    check("AnUnreadableOutputIsNeverDeleted", (rc, err[0], snapshot(path("mine"))),
          (1, "vexo: Could not save " + path("mine/new.maz") + ": Is a directory.", before))
    rc, out, err = run([path("old.maz"), "-o", path("mine/old.maz")], user=user)
    check("AnUnreadableOutputIsReplaced", (rc, err[0], snapshot(path("mine"))[path("mine/old.maz")]),
          (0, "", ("file", maz(BUILT_IN), 0o222)))

    # Standard output that takes nothing: the files of the run are put back too.
    write("back/b.png", b"earlier")
    before = snapshot(path("back"))
    with open("/dev/full", "wb") as full:
        p = subprocess.run([VEXO, path("old.maz"), "-o", "-", "--export", path("back/b.png")], stdout=full,
                           stderr=subprocess.PIPE, timeout=20)
    check("AFullStandardOutputPutsTheFilesBack", (p.returncode, p.stderr.decode(), snapshot(path("back"))),
          (1, "vexo: Could not write standard output: No space left on device.\n", before))
    with open("/dev/full", "wb") as full:
        p = subprocess.run([VEXO, path("old.maz"), "-o", "-", "--export", path("never.png")], stdout=full,
                           stderr=subprocess.PIPE, timeout=20)
    check("AFullStandardOutputLeavesNoNewFile", (p.returncode, os.path.exists(path("never.png"))), (1, False))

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

    # ---- Journals: a run without windows neither reads nor writes them.
    state = path("state")
    left = os.path.join(state, "vexo", "session-left")
    os.makedirs(left)
    for leaf, data in (("lock", b""), ("maze-1", b"Vexo journal 1\nname a.maz\n")):
        with open(os.path.join(left, leaf), "wb") as f:
            f.write(data)
    quiet = {"XDG_STATE_HOME": state, "HOME": d}
    rc, out, err = run(["--new", "10", "-o", path("journal.maz"), "--no-journal"], env=quiet)
    check("NoJournalTakesNoValue", (rc, err[0], read("journal.maz")), (0, "", maz(blank(10))))
    rc, out, err = run(["--random", "12", "--grow", "3", "-o", "-"], env=quiet)
    check("HeadlessLeavesJournalsAlone", (rc, sorted(os.listdir(state)), sorted(os.listdir(os.path.join(state, "vexo"))),
                                          sorted(os.listdir(left))), (0, ["vexo"], ["session-left"], ["lock", "maze-1"]))

    # A display that the window system itself cannot reach: one line too.
    rc, out, err = run([], env={"DISPLAY": "127.0.0.1:7391"})
    check("NoServerAtARemoteDisplay", (rc, err[0], len(err)),
          (1, "vexo: No display to open windows on: could not connect to display 127.0.0.1:7391.", 2))

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
