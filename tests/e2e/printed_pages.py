"""A PDF read back with poppler as a person reads a page: how many pages,
their size, whether any raster image is in it, and the maze on each page,
block by block, from a rendering."""
import os
import subprocess
import tempfile

WALL, OPEN, WAY = "1", "0", "*"


def pdf_info(path):
    """pdfinfo's fields, by name."""
    out = subprocess.run(["pdfinfo", path], capture_output=True, text=True, check=True).stdout
    return dict((k.strip(), v.strip()) for k, v in (line.split(":", 1) for line in out.splitlines() if ":" in line))


def page_size(info):
    """The first page's size in points, rounded: (595, 842) for A4."""
    width, _, height = info["Page size"].split()[:3]
    return round(float(width)), round(float(height))


def raster_images(path):
    listed = subprocess.run(["pdfimages", "-list", path], capture_output=True, text=True, check=True).stdout
    return listed.splitlines()[2:]


def read_pgm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[at + 1:]


def page_mazes(path, blocks, resolution=72):
    """Each page's maze as rows of 1 (wall), 0 (open) and * (on the way
    through, in its dark band), read from a grey rendering: the maze is the
    box of what is not white, and each block's centre is sampled. A centre
    that is none of these is '?'."""
    with tempfile.TemporaryDirectory() as d:
        subprocess.run(["pdftoppm", "-gray", "-r", str(resolution), path, os.path.join(d, "page")], check=True)
        pages = []
        for leaf in sorted(os.listdir(d)):
            width, height, pixels = read_pgm(os.path.join(d, leaf))
            # The way's band leaves through the openings: the box is the walls'.
            inked = [(x, y) for y in range(0, height) for x in range(0, width) if 80 < pixels[y * width + x] < 250]
            left, right = min(x for x, _ in inked), max(x for x, _ in inked) + 1
            top, bottom = min(y for _, y in inked), max(y for _, y in inked) + 1
            rows = []
            for i in range(blocks):
                row = ""
                for j in range(blocks):
                    x = int(left + (j + 0.5) * (right - left) / blocks)
                    y = int(top + (i + 0.5) * (bottom - top) / blocks)
                    v = pixels[y * width + x]
                    row += WALL if 100 <= v <= 160 else OPEN if v >= 250 else WAY if v <= 80 else "?"
                rows.append(row)
            pages.append({"rows": rows, "box": (left, top, right, bottom), "size": (width, height)})
        return pages
