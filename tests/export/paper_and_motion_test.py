#!/usr/bin/env python3
"""PDF pictures and animations of growth as a reader outside Vexo meets
them: each PDF read with poppler (its pages, their size under the user's
paper settings, no raster image, its title, the maze's blocks sampled from
a rendering), and each animation decoded frame by frame with Pillow and
compared with the PNG that --export makes after as many passes.

Usage: paper_and_motion_test.py VEXO"""
import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageSequence

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from printed_pages import page_mazes, page_size, pdf_info, raster_images  # noqa: E402

VEXO = sys.argv[1]
failures = []


def check(name, got, want):
    if got != want:
        failures.append(f"{name}: got {got!r:.400}, want {want!r:.400}")


def run(args, env=None):
    environment = {k: v for k, v in os.environ.items()
                   if k not in ("DISPLAY", "WAYLAND_DISPLAY", "PAPERSIZE", "PAPERCONF")}
    environment.update(env or {})
    p = subprocess.run([VEXO] + args, capture_output=True, env=environment, timeout=60)
    return p.returncode, p.stderr.decode(errors="replace")


def maze_rows(path):
    with open(path) as f:
        numbers = f.read().split()
    n = int(numbers[0])
    return ["".join(numbers[1 + i * n:1 + (i + 1) * n]) for i in range(n)]


def frames(path):
    """Each frame as Pillow composes it, with how long it stays, and how
    often the animation plays (0: for ever)."""
    image = Image.open(path)
    shown = [(frame.convert("RGB").tobytes(), frame.info.get("duration")) for frame in ImageSequence.Iterator(image)]
    return shown, image.info.get("loop")


with tempfile.TemporaryDirectory() as d:
    def path(leaf):
        return os.path.join(d, leaf)

    run(["--random", "20", "--seed", "7", "-o", path("twenty.maz")])
    run(["--random", "13", "--seed", "3", "-o", path("thirteen.maz")])
    with open(path("letter.conf"), "w") as f:
        f.write("# the site's paper\nletter\n")

    # ---- PDF: one page of the user's paper, vector only, the maze on it.
    papers = [
        ("PapersizeA4", {"PAPERSIZE": "a4"}, [], (595, 842)),
        ("PapersizeLetter", {"PAPERSIZE": "letter"}, [], (612, 792)),
        ("PaperconfFile", {"PAPERCONF": path("letter.conf")}, [], (612, 792)),
        ("PapersizeBeforeTheFile", {"PAPERSIZE": "a5", "PAPERCONF": path("letter.conf")}, [], (420, 595)),
        ("TheLocaleWithoutSettings", {"PAPERCONF": path("none"), "LC_ALL": "C"}, [], (595, 842)),
        ("PaperOptionOverrides", {"PAPERSIZE": "a4"}, ["--paper", "Legal"], (612, 1008)),
    ]
    for name, env, extra, size in papers:
        rc, err = run([path("twenty.maz"), "--export", path(name + ".pdf")] + extra, env)
        check(name + " status", (rc, err), (0, ""))
        if rc != 0:
            continue
        info = pdf_info(path(name + ".pdf"))
        check(name + " pages", info.get("Pages"), "1")
        check(name + " page size", page_size(info), size)
        check(name + " title", info.get("Title"), "twenty.maz")
        check(name + " raster images", raster_images(path(name + ".pdf")), [])
        page = page_mazes(path(name + ".pdf"), 20)[0]
        check(name + " blocks", page["rows"], maze_rows(path("twenty.maz")))
        left, top, right, bottom = page["box"]
        width, height = page["size"]
        # As large as the half-inch margins allow, and centred.
        check(name + " fills the width", abs((right - left) - (size[0] - 72)) <= 2, True)
        check(name + " centred", (abs(left - (width - right)) <= 2, abs(top - (height - bottom)) <= 2), (True, True))

    # With --solve, a second page is the solution key: the way through, which
    # is what growth to rest leaves of a perfect maze.
    run(["--perfect", "15", "--seed", "2", "-o", path("perfect.maz")])
    run([path("perfect.maz"), "--grow", "999", "-o", path("way.maz")])
    rc, err = run([path("perfect.maz"), "--export", path("solved.pdf"), "--solve"], {"PAPERSIZE": "letter"})
    check("SolvedPdf status", (rc, err), (0, ""))
    if rc == 0:
        pages = page_mazes(path("solved.pdf"), 15)
        maze, way = maze_rows(path("perfect.maz")), maze_rows(path("way.maz"))
        key = ["".join("*" if w == "0" else m for m, w in zip(mr, wr)) for mr, wr in zip(maze, way)]
        check("SolvedPdf pages", [p["rows"] for p in pages], [maze, key])
        check("SolvedPdf raster images", raster_images(path("solved.pdf")), [])

    os.mkdir(path("pdfs"))
    rc, err = run([path("twenty.maz"), path("thirteen.maz"), "--grow", "2", "--export", path("pdfs"), "--pdf",
                   "--paper", "letter", "-o", path("pdfs")])
    check("SeveralPdfs status", (rc, err), (0, ""))
    check("SeveralPdfs names", sorted(os.listdir(path("pdfs"))),
          ["thirteen.maz", "thirteen.pdf", "twenty.maz", "twenty.pdf"])
    for leaf, blocks in (("thirteen", 13), ("twenty", 20)):
        pdf = path("pdfs/" + leaf + ".pdf")
        if os.path.exists(pdf):
            check("SeveralPdfs " + leaf, (page_size(pdf_info(pdf)), page_mazes(pdf, blocks)[0]["rows"]),
                  ((612, 792), maze_rows(path("pdfs/" + leaf + ".maz"))))

    # ---- Animations: each frame is --export's picture after as many passes.
    #   name, suffix, the picture's options, the animation's own, passes, delay
    animations = [
        ("ApngToRest", "png", ["--block-size", "20"], [], None, 200),
        ("GifToRest", "gif", ["--block-size", "7"], ["--frame-delay", "120"], None, 120),
        ("ApngTwoPassesAtTwice", "png", ["--block-size", "5", "--scale", "2"], ["--grow", "2"], 2, 200),
        ("GifNoPass", "gif", [], ["--grow", "0"], 0, 200),
        ("ApngSolvedToRest", "png", ["--block-size", "6", "--solve"], [], None, 200),
        ("GifSolvedOnePass", "gif", ["--solve"], ["--grow", "1"], 1, 200),
    ]
    for name, suffix, picture_options, extra, passes, delay in animations:
        out = path(name + "." + suffix)
        source = path("perfect.maz" if "--solve" in picture_options else "twenty.maz")
        rc, err = run([source, "--animate", out] + picture_options + extra)
        check(name + " status", (rc, err), (0, ""))
        if rc != 0:
            continue
        shown, loop = frames(out)
        # The way is on the last frame only: the frames before it are plain.
        plain = [a for a in picture_options if a != "--solve"]
        expected, grown, k = [], [], 0
        while passes is None or k <= passes:
            run([source, "--grow", str(k), "-o", path("frame.maz")])
            cells = open(path("frame.maz"), "rb").read()
            if grown and cells == grown[-1]:
                break  # growth has come to rest
            grown.append(cells)
            run([source, "--grow", str(k), "--export", path("frame.png")] + plain)
            expected.append(Image.open(path("frame.png")).convert("RGB").tobytes())
            k += 1
        if "--solve" in picture_options:
            run([source, "--grow", str(k - 1), "--export", path("frame.png")] + picture_options)
            expected[-1] = Image.open(path("frame.png")).convert("RGB").tobytes()
        check(name + " frames", len(shown), len(expected))
        check(name + " pictures", [i for i, (a, b) in enumerate(zip(shown, expected)) if a[0] != b], [])
        check(name + " delays", [t for _, t in shown], [delay] * (len(expected) - 1) + [delay * 10])
        check(name + " loops", loop, 0)
    rc, err = run([path("twenty.maz"), "--animate", path("rest.png"), "-o", path("rest.maz")])
    run([path("twenty.maz"), "--grow", "999", "-o", path("rested.maz")])
    check("AnimateWithoutGrowWritesTheMazeAtRest", open(path("rest.maz"), "rb").read(),
          open(path("rested.maz"), "rb").read())

    # ---- A library loaded only for some pictures, unreadable (an empty file
    # bound over it in a mount namespace of the test's own): the one line
    # that says so, exit 1, and nothing written.
    def library_path(soname):
        listed = subprocess.run(["ldconfig", "-p"], capture_output=True, text=True).stdout.splitlines()
        return next((line.split(" => ")[1] for line in listed if line.strip().startswith(soname + " ")), None)

    missing = [
        ("NoCairo", "libcairo.so.2", "cairo", "no-cairo.pdf", []),
        ("NoGiflib", "libgif.so.7", "giflib", "no-giflib.gif", ["--animate"]),
        ("NoLibpaper", "libpaper.so.1", "libpaper", "no-libpaper.pdf", []),
    ]
    if subprocess.run(["unshare", "-rm", "true"], capture_output=True).returncode != 0:
        print("SKIP: no mount namespace here for the missing libraries' cases")
        missing = []
    for name, soname, what, leaf, option in missing:
        out = path(leaf)
        hide = 'mount --bind /dev/null "$0" && exec "$@"'
        args = [path("twenty.maz")] + (option or ["--export"]) + [out]
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        if "ASAN_OPTIONS" in env:
            # The loader's message of a failed load is one of the leaks that
            # the sanitizer build's suppressions name, seen only in a full stack.
            env["ASAN_OPTIONS"] += ":fast_unwind_on_malloc=0"
        p = subprocess.run(["unshare", "-rm", "sh", "-c", hide, library_path(soname), VEXO] + args,
                           capture_output=True, timeout=60, text=True, env=env)
        lines = p.stderr.splitlines()
        check(name + " status", p.returncode, 1)
        check(name + " one line", len(lines) == 1 and lines[0].startswith(
            f"vexo: Could not save {out}: {what} could not be loaded: "), True)
        check(name + " nothing written", os.path.exists(out), False)

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
