#!/usr/bin/env python3
"""Draws the header pictures of the input grids (resources/bitmaps/<id>.xpm).

A header picture is a strip of 36 x 36 pixel cells, one per data column of
its grid, each a small drawing of what the column holds: a height or depth
as a vertical dimension, a width or length as a horizontal one, a diameter
as a circle, a cover as a bar near a face, a choice as a list, a count as a
number sign, a flag as a tick box, a load as arrows, a tendon as its curve.
The column is known by its title (the second line of its tooltip string);
the titles are read from resources/strings/*.tsv.

Run from the source folder:  python3 tools/make_header_pictures.py
"""

import glob
import os
import re
import sys

CELL = 36

# bitmap id -> string id of the corner title (the columns follow it), and
# the number of columns when the strings after it run on into another grid.
GRIDS = {
    244: (13522, 20),   # columns
    245: (13545, 9),    # beams
    246: (13556 - 1, 14),  # drop panels
    247: (13575, 8),    # transverse beams
    249: (13975, 4),    # steps
    319: (13985, 6),    # vertical steps
    320: (13995, 5),    # horizontal steps
    250: (14010, 11),   # distributed loads
    251: (14025, 9),    # line loads
    252: (14040, 12),   # partial area loads
    263: (14110, 20),   # tendons
    264: (14132, 15),   # tendon profiles
    265: (14150, 11),   # tendon covers
    266: (14165, 15),   # tendon heights
    255: (14200, 17),   # top bars
    256: (14230, 17),   # bottom bars
    257: (14271, 20),   # bottom bars placed
    258: (14250, 20),   # top bars placed
    531: (33955, 10),   # metal decks
    253: (14055, 8),    # point loads
    254: (14065, 6),    # moment loads
    335: (14075, 3),    # diagram points
    336: (14080, 3),    # diagram column actions
    334: (14090, 5),    # envelope points
    332: (14100, 6),    # envelope column actions
}

# Column titles of grids whose titles are not in the string tables yet:
# the first title's string id -> the titles in column order.
TITLES = {
    14056: ["Reference column", "Distance to Load from reference column",
            "Distance to Load from Previous Load of this type", "Load", "Load Length",
            "Live Load reduction", "Moving Load Impact Factor", "Description"],
    14066: ["Reference column", "Distance to Moment from reference column", "Moment",
            "Live Load reduction", "Moving Load Impact Factor", "Description"],
    14076: ["Location", "Moment", "Shear"],
    14081: ["Moment in Column above", "Moment in Column below", "Reaction"],
    14091: ["Location", "Primary Moment", "Primary Shear", "Reversal Moment", "Reversal Shear"],
    14101: ["Primary Moment in Column above", "Primary Moment in Column below", "Primary Reaction",
            "Reversal Moment in column above", "Reversal Moment in column below", "Reversal Reaction"],
}

COLOURS = {
    ".": "None",       # transparent
    "g": "#D4D0C8",    # background (button face)
    "k": "#000000",    # lines
    "s": "#A8A8A8",    # concrete
    "b": "#0000C0",    # dimensions
    "r": "#C00000",    # loads and steel
    "w": "#FFFFFF",
}


def load_strings(root):
    table = {}
    for path in glob.glob(os.path.join(root, "resources", "strings", "*.tsv")):
        with open(path, encoding="latin-1") as f:
            for line in f:
                if line.startswith("#") or "\t" not in line:
                    continue
                key, text = line.rstrip("\n").split("\t", 1)
                if key.isdigit():
                    table[int(key)] = text
    return table


def title_of(text):
    parts = text.split("\\n")
    return parts[-1] if parts else text


class Cell:
    def __init__(self):
        self.p = [["g"] * CELL for _ in range(CELL)]

    def dot(self, x, y, c):
        if 0 <= x < CELL and 0 <= y < CELL:
            self.p[y][x] = c

    def line(self, x0, y0, x1, y1, c="k"):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.dot(x0, y0, c)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def rect(self, x0, y0, x1, y1, c="k", fill=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                if edge:
                    self.dot(x, y, c)
                elif fill:
                    self.dot(x, y, fill)

    def circle(self, cx, cy, r, c="k"):
        for y in range(cy - r - 1, cy + r + 2):
            for x in range(cx - r - 1, cx + r + 2):
                d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
                if abs(d - r) < 0.6:
                    self.dot(x, y, c)

    def harrow(self, x0, x1, y, c="b"):
        self.line(x0, y, x1, y, c)
        for k in range(1, 4):
            self.dot(x0 + k, y - k, c)
            self.dot(x0 + k, y + k, c)
            self.dot(x1 - k, y - k, c)
            self.dot(x1 - k, y + k, c)
        self.line(x0, y - 4, x0, y + 4, c)
        self.line(x1, y - 4, x1, y + 4, c)

    def varrow(self, x, y0, y1, c="b"):
        self.line(x, y0, x, y1, c)
        for k in range(1, 4):
            self.dot(x - k, y0 + k, c)
            self.dot(x + k, y0 + k, c)
            self.dot(x - k, y1 - k, c)
            self.dot(x + k, y1 - k, c)
        self.line(x - 4, y0, x + 4, y0, c)
        self.line(x - 4, y1, x + 4, y1, c)

    def down(self, x, y0, y1, c="r"):
        self.line(x, y0, x, y1, c)
        for k in range(1, 3):
            self.dot(x - k, y1 - k, c)
            self.dot(x + k, y1 - k, c)

    def text(self, s, x, y, c="k"):
        for ch in s:
            glyph = FONT.get(ch)
            if glyph:
                for j, row in enumerate(glyph):
                    for i, bit in enumerate(row):
                        if bit == "#":
                            self.dot(x + i, y + j, c)
            x += 4


FONT = {
    "#": [".#.#", "####", ".#.#", "####", ".#.#"],
    "%": ["#..#", "..#.", ".#..", "#..#", "...."],
    "P": ["###.", "#..#", "###.", "#...", "#..."],
    "?": ["###.", "...#", ".##.", "....", ".#.."],
    "A": [".##.", "#..#", "####", "#..#", "#..#"],
    "R": ["###.", "#..#", "###.", "#.#.", "#..#"],
    "T": ["###.", ".#..", ".#..", ".#..", ".#.."],
    "M": ["#...#", "##.##", "#.#.#", "#...#", "#...#"],
}


def slab(c, y=12):
    c.rect(3, y, 32, y + 6, "k", "s")


def column(c, x0=13, x1=22, y0=4, y1=31):
    c.rect(x0, y0, x1, y1, "k", "s")


def draw(title):
    t = title.lower()
    c = Cell()
    if "description" in t:
        c.rect(6, 8, 29, 27, "k", "w")
        for y in (12, 16, 20, 24):
            c.line(9, y, 26, y, "k")
    elif ("from reference column" in t or "from previous" in t or "from end of previous" in t or
          ("load" in t and ("length" in t or "width" in t))):
        slab(c, 10)
        c.line(5, 6, 5, 20, "k")
        c.harrow(5, 30, 26)
    elif "reference column" in t or "reference" in t and "column" in t:
        column(c, 14, 21, 4, 24)
        c.text("#", 16, 27, "b")
    elif "number" in t and ("tendon" in t or "strand" in t or "bars" in t or "sheets" in t):
        c.text("#", 8, 15)
        for x in (18, 23, 28):
            c.circle(x, 17, 2, "r")
    elif "number" in t or t in ("span", "column", "layer", "point", "tendon") or "grid reference" in t:
        c.rect(8, 8, 27, 27, "k", "w")
        c.text("#", 16, 15)
    elif "%" in t or "percentage" in t or "ratio" in t:
        c.text("%", 15, 15, "b")
        c.rect(6, 8, 29, 27, "k")
    elif "type" in t or "datum" in t or "or " in t or "shape attribute" in t or "flexible" in t:
        for y in (8, 15, 22):
            c.rect(8, y, 13, y + 5, "k", "w")
            c.line(16, y + 2, 28, y + 2, "k")
        c.rect(9, 16, 12, 19, "b", "b")
    elif any(w in t for w in ("required", "braced", "restrained", "coupler", "stacked", "full width", "attached",
                              "step this", "pin base")):
        c.rect(10, 10, 25, 25, "k", "w")
        c.line(13, 17, 16, 21, "b")
        c.line(16, 21, 23, 12, "b")
    elif "diameter" in t or "bar size" in t or "steel diameter" in t:
        c.circle(18, 18, 10, "k")
        c.line(11, 25, 25, 11, "b")
    elif "cover" in t:
        slab(c, 8)
        c.rect(3, 8, 32, 27, "k", "s")
        y = 12 if "top" in t else 22
        c.circle(18, y, 2, "r")
        c.varrow(27, 8 if "top" in t else y, y if "top" in t else 27)
    elif "tendon" in t or "profile" in t or "drape" in t or "parabola" in t or "curve" in t or "angle" in t:
        c.rect(3, 8, 32, 27, "k", "s")
        pts = [(x, int(12 + 12 * (1 - ((x - 18) / 15.0) ** 2))) for x in range(3, 33)]
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            c.line(x0, y0, x1, y1, "r")
    elif "moment" in t:
        c.circle(18, 18, 9, "r")
        for x in range(8, 18):
            c.dot(x, 26, "g")
        c.line(18, 27, 15, 24, "r")
    elif "shear" in t:
        c.line(18, 5, 18, 30, "k")
        c.line(10, 10, 10, 26, "r")
        c.line(26, 10, 26, 26, "r")
    elif "axial" in t:
        column(c, 14, 21, 14, 31)
        c.down(18, 2, 12)
    elif "reaction" in t:
        slab(c, 4)
        column(c, 14, 21, 10, 24)
        c.line(10, 27, 25, 27, "k")
        for x in (13, 18, 23):
            c.line(x, 34, x, 29, "r")
            c.line(x, 29, x - 2, 31, "r")
            c.line(x, 29, x + 2, 31, "r")
    elif "load" in t or "force" in t or "impact" in t or "reduction" in t:
        slab(c, 22)
        for x in (8, 14, 20, 26):
            c.down(x, 6, 20)
        if "reduction" in t:
            c.line(6, 6, 30, 6, "b")
    elif "height" in t:
        slab(c, 4)
        column(c, 14, 21, 11, 31)
        c.varrow(28, 11, 31)
    elif "depth" in t or "thickness" in t or "fall" in t or "difference" in t or "offset" in t:
        c.rect(3, 10, 32, 18, "k", "s")
        if "drop" in t or "capital" in t or "beam" in t:
            c.rect(11, 18, 24, 26, "k", "s")
            c.varrow(28, 10, 26)
        else:
            c.varrow(28, 10, 18)
    elif "width" in t or "spacing" in t:
        if "spacing" in t:
            c.rect(5, 12, 10, 24, "k", "s")
            c.rect(25, 12, 30, 24, "k", "s")
            c.harrow(7, 28, 29)
        else:
            c.rect(8, 8, 27, 22, "k", "s")
            c.harrow(8, 27, 28)
    elif "length" in t or "distance" in t or "location" in t or "stagger" in t or "start" in t or "end" in t:
        slab(c, 10)
        c.line(5, 6, 5, 20, "k")
        c.harrow(5, 30, 26)
    elif "steel" in t or "bar" in t or "mesh" in t or "area" in t or "reinforcement" in t or "strand" in t:
        c.rect(3, 8, 32, 27, "k", "s")
        for x in (8, 14, 20, 26):
            c.circle(x, 22, 2, "r")
    elif "v'c" in t or "prestress" in t or "stiffness" in t or "p/a" in t:
        c.rect(3, 10, 32, 25, "k", "s")
        c.harrow(3, 32, 30, "r")
    else:
        c.rect(6, 6, 29, 29, "k")
        c.text("?", 16, 15)
    return c


def write_xpm(path, name, cells):
    width = CELL * max(len(cells), 1)
    rows = []
    for y in range(CELL):
        rows.append("".join("".join(cell.p[y]) for cell in cells))
    with open(path, "w") as f:
        f.write("/* XPM */\n")
        f.write("static const char *%s[] = {\n" % name)
        f.write('"%d %d %d 1",\n' % (width, CELL, len(COLOURS)))
        for k, v in COLOURS.items():
            f.write('"%s c %s",\n' % (k, v))
        for i, r in enumerate(rows):
            f.write('"%s"%s\n' % (r, "," if i + 1 < len(rows) else ""))
        f.write("};\n")


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    strings = load_strings(root)
    out = os.path.join(root, "resources", "bitmaps")
    made = []
    for bitmap, (corner, count) in sorted(GRIDS.items()):
        titles = [title_of(strings.get(corner + 1 + i, "")) for i in range(count)]
        for i, t in enumerate(TITLES.get(corner + 1, [])):
            if not titles[i]:
                titles[i] = t
        write_xpm(os.path.join(out, "%d.xpm" % bitmap), "b%d" % bitmap, [draw(t) for t in titles])
        made.append(bitmap)
    print("made", " ".join(str(b) for b in made))
    return 0


if __name__ == "__main__":
    sys.exit(main())
