"""Ctrl+P prints the maze through a real CUPS server of the case's own, on
a printer that writes the job's PDF to a file: with the way shown (S), a
second page shows it. With the server gone, the print says so and the maze
stays as it was."""
import os
import time

from displays import Failure
from mazes import BUILT_IN, BUILT_IN_FILE, FIRST_PASS, LATER_PASSES, with_walls
from printed_pages import page_mazes, page_size, pdf_info, raster_images
from private_cups import PrivateCups


def solution_key():
    """The built-in maze with its way marked: what growth leaves open."""
    way = with_walls(BUILT_IN, FIRST_PASS + LATER_PASSES)
    return ["".join("*" if w == "0" else m for m, w in zip(mr, wr)) for mr, wr in zip(BUILT_IN, way)]


def case_ctrl_p_prints_the_maze_and_a_print_without_a_printer_says_so(s):
    maze = os.path.join(s.workdir, "built-in.maz")
    with open(maze, "wb") as f:
        f.write(BUILT_IN_FILE)
    with PrivateCups() as cups:
        os.chmod(cups.socket, 0o777)
        s.vexo_env = dict(s.vexo_env, **cups.client_env())
        s.restart_vexo("built-in.maz")
        origin = s.maze_origin()
        s.focus(s.frame)
        s.keys("s", "ctrl+p")
        dialog = s.wait_window("^Print$")
        s.focus(dialog)
        s.display.plain_key("Return")
        s.wait_no_window("^Print$")
        printed = cups.wait_for_job()
        # Escape in the dialog prints nothing, and a message says so.
        s.focus(s.frame)
        s.keys("ctrl+p")
        dialog = s.wait_window("^Print$")
        s.focus(dialog)
        s.display.plain_key("Escape")
        time.sleep(0.3)
        s.dismiss("Print")
        jobs = cups.jobs()
        if len(jobs) != 1:
            raise Failure("after a cancelled print CUPS has these jobs: %s" % jobs)
    path = os.path.join(s.workdir, "printed.pdf")
    with open(path, "wb") as f:
        f.write(printed)
    info = pdf_info(path)
    if info.get("Pages") != "2" or page_size(info) != (595, 842):
        raise Failure("the print is %s pages of %s, not two A4 pages" % (info.get("Pages"), info.get("Page size")))
    if info.get("Title") != "built-in.maz":
        raise Failure("the print job's document is titled %r" % info.get("Title"))
    if raster_images(path):
        raise Failure("the print holds raster images: %s" % raster_images(path))
    pages = page_mazes(path, 10)
    page = pages[0]
    if page["rows"] != BUILT_IN:
        raise Failure("the printed page shows\n%s" % "\n".join(page["rows"]))
    if pages[1]["rows"] != solution_key():
        raise Failure("the second printed page shows\n%s" % "\n".join(pages[1]["rows"]))
    # As large as the printer's margins (a quarter inch) allow: 559 of 595.
    left, top, right, bottom = page["box"]
    if not 555 <= right - left <= 561:
        raise Failure("the maze is %d points wide on the page, not the 559 the margins leave" % (right - left))

    # The server is gone now: the next print finds no printer and says so.
    s.focus(s.frame)
    s.keys("ctrl+p")
    box = s.wait_window("^Print$")
    time.sleep(0.3)
    s.dismiss("Print")
    s.keys("s")
    s.expect_maze(origin, BUILT_IN, "the maze after a print that found no printer")
    if s.app.poll() is not None:
        raise Failure("Vexo ended after a failed print")
