"""The mazes that the cases expect on the screen and in files."""

BUILT_IN = [
    "1011111111",
    "1010000001",
    "1010111011",
    "1000100001",
    "1110101101",
    "1010100101",
    "1011110111",
    "1000010001",
    "1011000101",
    "1111011111",
]

# The six dead ends that one pass closes, and the single path that is left
# when growth has run its course.
FIRST_PASS = [(1, 8), (5, 1), (5, 3), (5, 8), (8, 1), (8, 8)]
LATER_PASSES = [(4, 3), (4, 8), (6, 1), (7, 8), (3, 8), (7, 1), (7, 7), (7, 2), (7, 3), (7, 4)]

# Bytes that File > Save As must write for the built-in maze.
BUILT_IN_FILE = b"10\r\n" + b"".join(
    b"".join(c.encode() + b" " for c in row) + b"\r\n" for row in BUILT_IN)


def with_walls(rows, cells):
    grid = [list(r) for r in rows]
    for i, j in cells:
        grid[i][j] = "1"
    return ["".join(r) for r in grid]


def toggled(rows, cells):
    grid = [list(r) for r in rows]
    for i, j in cells:
        grid[i][j] = "0" if grid[i][j] == "1" else "1"
    return ["".join(r) for r in grid]


def blank(n):
    rows = []
    for i in range(n):
        row = ["1"] * n
        if i == n // 2:
            row[0] = row[n - 1] = "0"
        rows.append("".join(row))
    return rows
