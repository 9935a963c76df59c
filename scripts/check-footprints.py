"""Checks the footprints that padarray-batch writes with the board editors
that read them: KiCad's own Python module loads each .kicad_mod, and pcb-rnd
loads each .fp into its paste buffer, pastes it at the board's origin and
saves the board. Every pad they read must be where the listing puts it, with
its number, sizes and kind: to 0 nm in KiCad, to 1 nm in pcb-rnd (which
reads millimetres through a double). pcb-rnd's clearance and solder-mask
opening must be the usual ones.

    /usr/bin/python3 scripts/check-footprints.py PADARRAY-BATCH FOLDER

For each array of CASES the command writes the listing with the KiCad
footprint, the listing again with the gEDA footprint, and both footprints
once more from the saved listing (--from); the copies must be the same
bytes. For each array of NUMBERED it writes both footprints in every
numbering (--numbering) with pin 1 at the origin and at the listing's
coordinates (--origin), and the same from the saved listing: each pad must
carry the number that the order gives it, worked out here from the array's
columns and rows (around: the one of the two ways along the lines that runs
counter-clockwise), at its place relative to pin 1. Every KiCad footprint
must keep KiCad's library conventions as far as this script checks them
(Debian ships no checker of them): only the fabrication, silkscreen and
courtyard layers, their line widths, the silkscreen 0.2 mm clear of the
copper, the courtyard 0.25 mm round copper and body with its corners on the
0.01 mm grid, closed outlines, the body's pin-1 corner cut and a mark beside
pin 1, pin 1 rectangular (the others round) and at the origin, the texts;
every gEDA one the silkscreen's width and clearance and pin 1 square.
FOLDER keeps what is written and pcb-rnd's boards. The expected values are
worked out here from the listing's texts alone, with exact fractions: a
thousandth of an inch is 25400 nm, rounded to the nearest nanometre with
ties to even, and Y negated (the listing's Y points up, the editors' down).
Exits with status 1 and one line per mismatch.
"""

import math
import subprocess
import sys
from decimal import Decimal, InvalidOperation
from fractions import Fraction
from pathlib import Path

NM_PER_THOU = 25400
# KiCad's library conventions, in nanometres: the line widths of the
# fabrication, silkscreen and courtyard layers, the silkscreen's gap to the
# copper, the courtyard's to copper and body, and its grid.
FAB_WIDTH = 100000
SILK_WIDTH = 120000
COURTYARD_WIDTH = 50000
SILK_CLEARANCE = 200000
COURTYARD_CLEARANCE = 250000
COURTYARD_GRID = 10000
# gEDA's usual copper clearance, 0.254 mm (10 mil) on each side, and a solder
# mask opening 0.0762 mm (3 mil) beyond the copper all round.
CLEARANCE = 254000
MASK_BEYOND_PAD = 2 * 76200

# The arrays: angles that are not multiples of 90 degrees, fractional offsets
# and spacings, ties of the nanometre rounding, a single pad, a 20 x 20 array,
# coordinates below a nanometre and far from the origin.
CASES = [
    ("one_pad", []),
    ("one_pad_offset", ["--x-offset", "12.345", "--y-offset", "-67.891"]),
    ("angle_30", ["--angle", "30", "--columns", "4", "--rows", "3", "--pin-spacing", "100.5",
                  "--row-spacing", "75.25", "--x-offset", "10.1", "--y-offset", "-20.2"]),
    ("angle_minus_112_5", ["--angle", "-112.5", "--columns", "5", "--rows", "2", "--pin-spacing", "50.8",
                           "--row-spacing", "127.3", "--pad-size", "80", "--hole-size", "40"]),
    ("angle_135", ["--angle", "135", "--columns", "3", "--rows", "3"]),
    # 0.0025 thousandths are 63.5 nm, 0.0075 are 190.5 nm: ties, to even.
    ("ties", ["--x-offset", "-0.0025", "--y-offset", "0.0075", "--columns", "3", "--rows", "2",
              "--pin-spacing", "100.005", "--row-spacing", "100.01"]),
    ("below_a_nanometre", ["--x-offset", "1e-5", "--y-offset", "-3e-5", "--pad-size", "100",
                           "--hole-size", "99"]),
    ("far", ["--x-offset", "30000", "--y-offset", "-40000.5", "--angle", "60", "--columns", "2",
             "--rows", "2", "--pin-spacing", "1000.1", "--row-spacing", "2000.2"]),
    ("grid_20x20", ["--columns", "20", "--rows", "20", "--angle", "7.5", "--pin-spacing", "50.01",
                    "--row-spacing", "60.02", "--x-offset", "-500.5", "--y-offset", "250.25",
                    "--pad-size", "40", "--hole-size", "25"]),
]
# A listing edited by hand: line feeds alone, pads of three sizes (so that
# pcb-rnd makes a padstack of each), a number written with an exponent.
EDITED = ("PCB FILE 4\n"
          "FP\n10.5 -20.25 62 62 1 42 1 13\n0\n"
          "FP\n110.5 -20.25 80 80 1 50 1 13\n0\n"
          "FP\n2.105E2 -20.25 62 62 1 42 1 13\n0\n"
          "FP\n-0.0025 0.0075 100 100 1 20 1 13\n0\n"
          "ENDPCB\n")


# Arrays numbered in every order, with their columns and rows: a DIP-16 as
# KiCad draws it, headers (one turned by 45 degrees, one as twenty columns of
# two), a 3 x 3 grid at 30 degrees from fractional offsets, rows of two
# turned by an odd angle, a single line, a fine pitch.
NUMBERED = [
    ("dip16", 8, 2, ["--angle", "180", "--row-spacing", "300"]),
    ("header_2x20_45", 20, 2, ["--angle", "45", "--pad-size", "67", "--hole-size", "39"]),
    ("grid_3x3_30", 3, 3, ["--angle", "30", "--x-offset", "12.3456", "--y-offset", "-7.25"]),
    ("header_20x2", 20, 2, ["--pin-spacing", "-100", "--pad-size", "67", "--hole-size", "39"]),
    ("rows_of_two", 2, 6, ["--angle", "-112.5", "--pin-spacing", "-75", "--row-spacing", "150", "--pad-size", "55",
                           "--hole-size", "30"]),
    ("line_10", 10, 1, ["--angle", "90"]),
    ("fine_2x10", 2, 10, ["--angle", "90", "--pin-spacing", "50", "--row-spacing", "50", "--pad-size", "39",
                          "--hole-size", "26"]),
]
ORDERS = ["rows", "columns", "rows-snake", "columns-snake", "around", "grid"]
# The letters of a grid's rows: none that reads like a digit or another.
GRID_LETTERS = "ABCDEFGHJKLMNPRTUVWY"


class Mismatch(Exception):
    pass


def nanometres(thousandths):
    """Exact thousandths of an inch to nanometres, ties to even."""
    return round(thousandths * NM_PER_THOU)


class ExpectedPad:
    def __init__(self, number, fields):
        self.number = number
        x, y = (Fraction(Decimal(text)) for text in fields[:2])
        self.x = nanometres(x)
        self.y = -nanometres(y)
        self.size = int(fields[2]) * NM_PER_THOU
        self.drill = int(fields[5]) * NM_PER_THOU

    def __str__(self):
        return f"pad {self.number} at ({self.x}, {self.y}) nm, size {self.size}, drill {self.drill}"


def read_listing(path):
    """The pads of a listing as the tool writes it, each field checked."""
    lines = [line.removesuffix("\r") for line in path.read_bytes().decode("ascii").split("\n")]
    if lines[:1] != ["PCB FILE 4"] or lines[-2:] != ["ENDPCB", ""]:
        raise Mismatch(f"{path}: not a listing")
    records = lines[1:-2]
    if len(records) % 3:
        raise Mismatch(f"{path}: {len(records)} lines of records")
    pads = []
    for index in range(0, len(records), 3):
        opening, pad_line, closing = records[index:index + 3]
        fields = pad_line.split(" ")
        if opening != "FP" or closing != "0" or len(fields) != 8 or fields[2] != fields[3] or \
                fields[4] != "1" or fields[6] != "1" or fields[7] != "13":
            raise Mismatch(f"{path}: line {index + 3} is no pad line of the tool: {pad_line}")
        try:
            pads.append(ExpectedPad(str(len(pads) + 1), fields))
        except (InvalidOperation, ValueError) as error:
            raise Mismatch(f"{path}: line {index + 3}: {error}") from error
    return pads


def grid_letters(row):
    """A grid's row from 0 as letters: A ... Y, AA ... AY, BA ..."""
    letters, rest = "", row + 1
    while rest:
        rest -= 1
        letters = GRID_LETTERS[rest % len(GRID_LETTERS)] + letters
        rest //= len(GRID_LETTERS)
    return letters


def signed_area(points):
    """Twice the area that the points enclose in turn, below zero where they
    run counter-clockwise seen from the top with Y pointing down."""
    return sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(points, points[1:] + points[:1]))


def number_pads(pads, columns, rows, order, first=1):
    """Gives each pad its number in ORDER and returns pin 1: the pad placed
    first in the order."""
    places = []
    for index in range(len(pads)):
        row, column = divmod(index, columns)
        if order in ("rows", "grid"):
            places.append(index)
        elif order == "columns":
            places.append(column * rows + row)
        elif order == "rows-snake":
            places.append(row * columns + (column if row % 2 == 0 else columns - 1 - column))
        elif order == "columns-snake":
            places.append(column * rows + (row if column % 2 == 0 else rows - 1 - row))
    if order == "around":
        if rows == 2:
            lines = [divmod(index, columns) for index in range(len(pads))]
            length_ = columns
        elif columns == 2:
            lines = [(index % 2, index // 2) for index in range(len(pads))]
            length_ = rows
        else:
            lines = [(0, index) for index in range(len(pads))]
            length_ = len(pads)
        # Along one line and back along the other: the way round that runs
        # counter-clockwise.
        for first_line in (0, 1):
            places = [along if line == first_line else length_ + length_ - 1 - along for line, along in lines]
            in_order = [None] * len(pads)
            for pad, place in zip(pads, places):
                in_order[place] = (pad.x, pad.y)
            if signed_area(in_order) <= 0:
                break
    for index, (pad, place) in enumerate(zip(pads, places)):
        row, column = divmod(index, columns)
        pad.number = grid_letters(row) + str(first + column) if order == "grid" else str(first + place)
    return pads[places.index(0)]


def place_at_pin_one(pads, pin_one):
    """The pads moved so that pin 1 is the origin."""
    origin = (pin_one.x, pin_one.y)
    for pad in pads:
        pad.x -= origin[0]
        pad.y -= origin[1]


def compare(problems, where, pad, what, read, expected):
    if read != expected:
        problems.append(f"{where}: pad {pad.number}: {what} is {read}, expected {expected}")


def check_kicad(pcbnew, folder, name, pads, pin_one, problems):
    """KiCad's reading of NAME.kicad_mod in the library folder FOLDER."""
    where = f"KiCad {folder}/{name}.kicad_mod"
    footprint = pcbnew.FootprintLoad(str(folder), name)
    if footprint is None:
        problems.append(f"{where}: not loaded")
        return None
    if footprint.GetFPID().GetLibItemName() != name:
        problems.append(f"{where}: named {footprint.GetFPID().GetLibItemName()}")
    if not footprint.GetAttributes() & pcbnew.FP_THROUGH_HOLE:
        problems.append(f"{where}: not a through-hole footprint")
    if footprint.Value().GetText() != name:
        problems.append(f"{where}: value {footprint.Value().GetText()}, not the name")
    read = list(footprint.Pads())
    if len(read) != len(pads):
        problems.append(f"{where}: {len(read)} pads, expected {len(pads)}")
        return None
    all_layers = pcbnew.PAD.PTHMask().FmtHex()
    for pad, got in zip(pads, read):
        compare(problems, where, pad, "number", got.GetNumber(), pad.number)
        position, size, drill = got.GetPosition(), got.GetSize(), got.GetDrillSize()
        compare(problems, where, pad, "position", (position.x, position.y), (pad.x, pad.y))
        compare(problems, where, pad, "size", (size.x, size.y), (pad.size, pad.size))
        compare(problems, where, pad, "drill", (drill.x, drill.y), (pad.drill, pad.drill))
        compare(problems, where, pad, "attribute PTH", got.GetAttribute() == pcbnew.PAD_ATTRIB_PTH, True)
        shape = pcbnew.PAD_SHAPE_RECT if pad is pin_one else pcbnew.PAD_SHAPE_CIRCLE
        compare(problems, where, pad, "shape (rectangle for pin 1, else circle)", got.GetShape() == shape, True)
        compare(problems, where, pad, "round drill",
                got.GetDrillShape() == pcbnew.PAD_DRILL_SHAPE_CIRCLE, True)
        compare(problems, where, pad, "layers", got.GetLayerSet().FmtHex(), all_layers)
    return footprint


def point_segment(point, start, end):
    """The distance from a point to a segment."""
    dx, dy = end[0] - start[0], end[1] - start[1]
    length_ = dx * dx + dy * dy
    t = 0 if length_ == 0 else max(0.0, min(1.0, ((point[0] - start[0]) * dx + (point[1] - start[1]) * dy) / length_))
    return math.hypot(point[0] - (start[0] + t * dx), point[1] - (start[1] + t * dy))


def cross(origin, a, b):
    return (a[0] - origin[0]) * (b[1] - origin[1]) - (a[1] - origin[1]) * (b[0] - origin[0])


def segment_segment(a, b, c, d):
    """The distance between two segments, 0 where they cross."""
    if cross(a, b, c) * cross(a, b, d) < 0 and cross(c, d, a) * cross(c, d, b) < 0:
        return 0.0
    return min(point_segment(a, c, d), point_segment(b, c, d), point_segment(c, a, b), point_segment(d, a, b))


def inside(point, polygon):
    """Whether the point lies inside the polygon (or on its edge)."""
    crossings, on_edge = 0, False
    for a, b in zip(polygon, polygon[1:] + polygon[:1]):
        if point_segment(point, a, b) < 1e-6:
            on_edge = True
        if (a[1] > point[1]) != (b[1] > point[1]):
            x = a[0] + (point[1] - a[1]) * (b[0] - a[0]) / (b[1] - a[1])
            if x > point[0]:
                crossings += 1
    return on_edge or crossings % 2 == 1


class Copper:
    """A pad's copper: a circle, or a square of corners."""

    def __init__(self, x, y, radius=None, corners=None):
        self.centre, self.radius, self.corners = (x, y), radius, corners

    def distance(self, start, end):
        """From the segment to the copper's edge, 0 where it touches it."""
        if self.corners is None:
            return max(0.0, point_segment(self.centre, start, end) - self.radius)
        if inside(start, self.corners):
            return 0.0
        return min(segment_segment(start, end, a, b) for a, b in zip(self.corners, self.corners[1:] + self.corners[:1]))

    def points(self):
        """Points that bound the copper: the corners, or the circle's."""
        if self.corners is not None:
            return self.corners
        return [(self.centre[0] + self.radius * math.cos(k * math.pi / 8),
                 self.centre[1] + self.radius * math.sin(k * math.pi / 8)) for k in range(16)]


def kicad_copper(pcbnew, pad):
    position = pad.GetPosition()
    if pad.GetShape() != pcbnew.PAD_SHAPE_RECT:
        return Copper(position.x, position.y, radius=pad.GetSize().x / 2)
    # KiCad turns a pad counter-clockwise on the screen, Y pointing down.
    turn = math.radians(pad.GetOrientationDegrees())
    half_x, half_y = pad.GetSize().x / 2, pad.GetSize().y / 2
    corners = []
    for x, y in ((-half_x, -half_y), (half_x, -half_y), (half_x, half_y), (-half_x, half_y)):
        corners.append((position.x + x * math.cos(turn) + y * math.sin(turn),
                        position.y - x * math.sin(turn) + y * math.cos(turn)))
    return Copper(position.x, position.y, corners=corners)


def segments_of(outline, closed):
    pairs = list(zip(outline, outline[1:]))
    if closed and len(outline) > 2:
        pairs.append((outline[-1], outline[0]))
    return pairs


def nearest(coppers, pairs, width):
    """How far the lines keep from the copper beyond half their width."""
    return min((copper.distance(a, b) - width / 2 for copper in coppers for a, b in pairs), default=math.inf)


def check_kicad_conventions(pcbnew, footprint, name, pads, pin_one, at_pin_one, problems):
    """KiCad's library conventions, as far as they are checked here; returns
    what was found, in a line."""
    where = f"KiCad {name}"
    outlines = {pcbnew.F_Fab: [], pcbnew.F_SilkS: [], pcbnew.F_CrtYd: []}
    widths = {pcbnew.F_Fab: FAB_WIDTH, pcbnew.F_SilkS: SILK_WIDTH, pcbnew.F_CrtYd: COURTYARD_WIDTH}
    texts = []
    for item in footprint.GraphicalItems():
        if item.GetClass() == "MTEXT":
            texts.append((item.GetText(), item.GetLayer()))
            continue
        layer = item.GetLayer()
        if layer not in outlines:
            problems.append(f"{where}: a drawing on {item.GetLayerName()}")
            continue
        if item.GetWidth() != widths[layer]:
            problems.append(f"{where}: a line {item.GetWidth()} nm wide on {item.GetLayerName()}")
        if item.GetShape() == pcbnew.SHAPE_T_POLY:
            outline = item.GetPolyShape().Outline(0)
            points = [(outline.CPoint(index).x, outline.CPoint(index).y) for index in range(outline.PointCount())]
            outlines[layer].append((points, outline.IsClosed()))
        elif item.GetShape() == pcbnew.SHAPE_T_SEGMENT:
            outlines[layer].append(([(item.GetStart().x, item.GetStart().y), (item.GetEnd().x, item.GetEnd().y)],
                                    False))
        else:
            problems.append(f"{where}: a drawing of shape {item.GetShape()} on {item.GetLayerName()}")
    if (footprint.Reference().GetText(), footprint.Reference().GetLayer()) != ("REF**", pcbnew.F_SilkS):
        problems.append(f"{where}: the reference is not REF** on the silkscreen")
    if footprint.Value().GetLayer() != pcbnew.F_Fab:
        problems.append(f"{where}: the value is not on the fabrication layer")
    if ("${REFERENCE}", pcbnew.F_Fab) not in texts:
        problems.append(f"{where}: no ${{REFERENCE}} on the fabrication layer")
    if not footprint.GetDescription() or not footprint.GetKeywords():
        problems.append(f"{where}: no description or tags")

    read_pads = list(footprint.Pads())
    coppers = [kicad_copper(pcbnew, pad) for pad in read_pads]
    pin_one_index = [pad.GetNumber() for pad in read_pads].index(pin_one.number)
    read_pin_one = read_pads[pin_one_index]
    if at_pin_one and (read_pin_one.GetPosition().x, read_pin_one.GetPosition().y) != (0, 0):
        problems.append(f"{where}: pin 1 is not at the origin")

    body = outlines[pcbnew.F_Fab]
    if len(body) != 1 or not body[0][1] or len(body[0][0]) != 5:
        problems.append(f"{where}: the body is not one closed outline of five corners (its pin-1 corner cut)")
        return "no body"
    silk = outlines[pcbnew.F_SilkS]
    closed_silk = [outline for outline in silk if outline[1]]
    marks = [outline for outline in silk if not outline[1]]
    if len(closed_silk) != 1 or len(marks) < 2:
        problems.append(f"{where}: the silkscreen is not one closed outline and a mark")
    silk_gap = nearest(coppers, [pair for points, closed in silk for pair in segments_of(points, closed)],
                       SILK_WIDTH)
    if silk_gap < SILK_CLEARANCE - 1:
        problems.append(f"{where}: the silkscreen comes within {silk_gap / 1e6:.6f} mm of the copper")
    # The mark lies beside pin 1: nearer it than any other pad.
    mark_points = [point for points, _ in marks for point in points]
    if mark_points:
        corner = mark_points[len(mark_points) // 2]
        distances = [math.hypot(corner[0] - copper.centre[0], corner[1] - copper.centre[1]) for copper in coppers]
        if min(distances) < distances[pin_one_index] - 1:
            problems.append(f"{where}: the pin-1 mark lies nearer another pad than pin 1")

    courtyard = outlines[pcbnew.F_CrtYd]
    if len(courtyard) != 1 or not courtyard[0][1]:
        problems.append(f"{where}: the courtyard is not one closed outline")
        return "no courtyard"
    corners = courtyard[0][0]
    off_grid = [corner for corner in corners if corner[0] % COURTYARD_GRID or corner[1] % COURTYARD_GRID]
    if off_grid:
        problems.append(f"{where}: courtyard corners off the 0.01 mm grid: {off_grid}")
    sides = segments_of(corners, True)
    copper_gap = nearest(coppers, sides, 0)
    body_sides = segments_of(body[0][0], True)
    body_gap = min(segment_segment(a, b, c, d) for a, b in sides for c, d in body_sides)
    outside = [point for copper in coppers for point in copper.points() if not inside(point, corners)]
    outside += [point for point in body[0][0] if not inside(point, corners)]
    if copper_gap < COURTYARD_CLEARANCE or body_gap < COURTYARD_CLEARANCE or outside:
        problems.append(f"{where}: the courtyard comes within {min(copper_gap, body_gap) / 1e6:.6f} mm of "
                        f"copper or body, or leaves {len(outside)} of their points outside")
    side_lengths = [math.hypot(b[0] - a[0], b[1] - a[1]) / 1e6 for a, b in sides]
    turn = math.degrees(math.atan2(corners[0][1] - corners[1][1], corners[1][0] - corners[0][0])) % 90
    return (f"pads: pin 1 rectangular (turned {read_pin_one.GetOrientationDegrees():g} degrees)"
            f"{' at the origin' if at_pin_one else ''}, {len(coppers) - 1} round; "
            f"F.Fab {FAB_WIDTH / 1e6:g} mm, closed, 5 corners (pin-1 corner cut); "
            f"F.SilkS {SILK_WIDTH / 1e6:g} mm, {len(closed_silk)} closed outline and a pin-1 mark of "
            f"{len(marks)} lines, {silk_gap / 1e6:.4f} mm clear of copper; "
            f"F.CrtYd {COURTYARD_WIDTH / 1e6:g} mm, closed, {side_lengths[0]:.2f} x {side_lengths[1]:.2f} mm "
            f"turned {turn:.1f} degrees, corners on the 0.01 mm grid, {copper_gap / 1e6:.4f} mm from copper, "
            f"{body_gap / 1e6:.4f} mm from the body")


# pcb-rnd writes its lengths with a unit; 1 nm is its own unit.
UNITS = {"nm": 1, "um": 1000, "mm": 1000000, "cm": 10000000, "m": 1000000000, "mil": NM_PER_THOU,
         "in": 1000 * NM_PER_THOU}


def length(text):
    """A length of a pcb-rnd board to the nearest nanometre."""
    for unit in sorted(UNITS, key=len, reverse=True):
        if text.endswith(unit):
            return round(Fraction(Decimal(text[:-len(unit)])) * UNITS[unit])
    if Fraction(Decimal(text)) == 0:
        return 0
    raise Mismatch(f"a length without unit: {text}")


class Node:
    """A node of a lihata document: its text fields and its child nodes."""

    def __init__(self, kind, name):
        self.kind, self.name = kind, name
        self.fields, self.children = {}, []

    def child(self, kind, name):
        found = [node for node in self.children if node.kind == kind and node.name == name]
        if len(found) != 1:
            raise Mismatch(f"{len(found)} nodes {kind}:{name} in {self.kind}:{self.name}")
        return found[0]

    def named(self, kind, prefix):
        return [node for node in self.children if node.kind == kind and node.name.startswith(prefix)]


def lihata_tokens(text):
    """The words and marks of a lihata document: "{", "}", "=", ";" (for a
    semicolon or a line break) and words, plain or in braces (the braces
    quote: "{<Key>l; <Key>t}" is one word)."""
    position = 0
    while position < len(text):
        character = text[position]
        if character in " \t\r":
            position += 1
        elif character == "#":
            end = text.find("\n", position)
            position = len(text) if end < 0 else end
        elif character in ";\n":
            yield ";"
            position += 1
        elif character in "}=":
            yield character
            position += 1
        elif character == "{":
            # A brace that opens a word; one after a word opens a node.
            word, position = [], position + 1
            while text[position] != "}":
                if text[position] == "\\":
                    position += 1
                word.append(text[position])
                position += 1
            yield ("word", "".join(word))
            position += 1
        else:
            end = position
            while end < len(text) and text[end] not in "{}=;\n":
                end += 1
            yield ("word", text[position:end].strip())
            if end < len(text) and text[end] == "{":
                yield "{"
                end += 1
            position = end


def read_lihata(text):
    """The tree of a lihata document as pcb-rnd saves a board: nodes
    "ha:NAME {" and "li:NAME {" closed by "}", text fields "KEY = VALUE" and
    the plain texts of lists (kept in the node's field "")."""
    root = Node("root", "")
    stack = [root]
    tokens = list(lihata_tokens(text))
    index = 0
    while index < len(tokens):
        token = tokens[index]
        following = tokens[index + 1] if index + 1 < len(tokens) else None
        if token == ";":
            index += 1
        elif token == "}":
            if len(stack) == 1:
                raise Mismatch("lihata: a brace closes no node")
            stack.pop()
            index += 1
        elif isinstance(token, tuple) and following == "{":
            kind, _, name = token[1].partition(":")
            node = Node(kind, name)
            stack[-1].children.append(node)
            stack.append(node)
            index += 2
        elif isinstance(token, tuple) and following == "=":
            value = tokens[index + 2] if index + 2 < len(tokens) else None
            if isinstance(value, tuple):
                stack[-1].fields[token[1]] = value[1]
                index += 3
            else:
                stack[-1].fields[token[1]] = ""
                index += 2
        elif isinstance(token, tuple):
            stack[-1].fields.setdefault("", []).append(token[1])
            index += 1
        else:
            raise Mismatch(f"lihata: cannot read {token!r} at token {index}")
    if len(stack) != 1:
        raise Mismatch("lihata: a node is not closed")
    return root


def proto_shapes(proto):
    """The copper and mask shapes of a padstack prototype by layer (copper
    top, bottom and inner layers, mask top and bottom): a circle of its
    diameter, or an upright square of its side, centred on the pad."""
    shapes = {}
    for shape in proto.child("li", "shape").named("ha", "ps_shape_v"):
        mask = shape.child("ha", "layer_mask").fields
        place = "+".join(sorted(key for key, value in mask.items() if value == "1"))
        circles = [node for node in shape.children if node.kind == "ha" and node.name == "ps_circ"]
        if circles:
            circle = circles[0].fields
            if length(circle["x"]) or length(circle["y"]):
                raise Mismatch(f"a circle off the padstack's centre on {place}")
            shapes[place] = ("circle", length(circle["dia"]))
            continue
        values = [length(text) for text in shape.child("li", "ps_poly").fields.get("", [])]
        corners = sorted(zip(values[0::2], values[1::2]))
        half = corners[-1][0]
        if corners != [(-half, -half), (-half, half), (half, -half), (half, half)]:
            raise Mismatch(f"a polygon other than an upright square on {place}: {corners}")
        shapes[place] = ("square", 2 * half)
    return shapes


def check_pcb_rnd(footprint, board, pads, pin_one, problems):
    """pcb-rnd's reading of FOOTPRINT, pasted at the board's origin and saved as BOARD:
    the pads, and the silkscreen's lines (returned with how far they keep
    from the copper)."""
    where = f"pcb-rnd {footprint}"
    actions = (f"LoadFrom(ElementToBuffer, {footprint})\n"
               "PasteBuffer(ToLayout, 0, 0)\n"
               f"SaveTo(LayoutAs, {board}, lihata)\n")
    run = subprocess.run(["pcb-rnd", "--gui", "batch"], input=actions, capture_output=True, text=True,
                         timeout=120, check=False)
    if run.returncode != 0 or "E:" in run.stderr or not board.exists():
        problems.append(f"{where}: status {run.returncode}: {run.stderr.strip()}")
        return None
    data = read_lihata(board.read_text()).named("ha", "pcb-rnd-board-v")[0].child("ha", "data")
    subcircuits = data.child("li", "objects").named("ha", "subc.")
    if len(subcircuits) != 1:
        problems.append(f"{where}: {len(subcircuits)} subcircuits on the board")
        return None
    described = subcircuits[0].child("ha", "attributes").fields.get("footprint")
    if described != footprint.stem:
        problems.append(f"{where}: the footprint is described as {described}, not by its name")
    subcircuit = subcircuits[0].child("ha", "data")
    layers = subcircuit.child("li", "layers").children
    origin = [line for layer in layers
              for line in layer.child("li", "objects").named("ha", "line.")
              if any(node.kind == "ha" and node.name == "attributes" and node.fields.get("subc-role") == "origin"
                     for node in line.children)]
    if len(origin) != 1 or (length(origin[0].fields["x1"]), length(origin[0].fields["y1"])) != (0, 0):
        problems.append(f"{where}: the footprint's origin is not at the board's")
    protos = {node.name.rpartition(".")[2]: node
              for node in subcircuit.child("li", "padstack_prototypes").children}
    read = subcircuit.child("li", "objects").named("ha", "padstack_ref.")
    if len(read) != len(pads):
        problems.append(f"{where}: {len(read)} pads, expected {len(pads)}")
        return None
    result, coppers = [], []
    for pad, got in zip(pads, read):
        fields = got.fields
        proto = protos[fields["proto"]]
        shapes = proto_shapes(proto)
        x, y = length(fields["x"]), length(fields["y"])
        number = got.child("ha", "attributes").fields.get("term")
        compare(problems, where, pad, "number", number, pad.number)
        if abs(x - pad.x) > 1 or abs(y - pad.y) > 1:
            problems.append(f"{where}: pad {pad.number}: at ({x}, {y}), expected ({pad.x}, {pad.y}) to 1 nm")
        kind = "square" if pad is pin_one else "circle"
        compare(problems, where, pad, "copper", {place: shape for place, shape in shapes.items() if "copper" in place},
                {"copper+top": (kind, pad.size), "bottom+copper": (kind, pad.size),
                 "copper+intern": (kind, pad.size)})
        compare(problems, where, pad, "hole", (length(proto.fields["hdia"]), proto.fields["hplated"]),
                (pad.drill, "1"))
        compare(problems, where, pad, "rotation", Fraction(Decimal(fields["rot"])), 0)
        compare(problems, where, pad, "clearance", length(fields["clearance"]), CLEARANCE)
        mask = pad.size + MASK_BEYOND_PAD
        compare(problems, where, pad, "mask", {place: shape for place, shape in shapes.items() if "mask" in place},
                {"mask+top": (kind, mask), "bottom+mask": (kind, mask)})
        half = pad.size / 2
        coppers.append(Copper(x, y, corners=[(x - half, y - half), (x + half, y - half), (x + half, y + half),
                                             (x - half, y + half)]) if pad is pin_one else Copper(x, y, radius=half))
        result.append((x, y, shapes, length(fields["clearance"])))
    # The silkscreen: the outline and the pin-1 mark, on the top silk layer.
    silk = [line.fields for layer in layers
            if layer.child("ha", "type").fields.get("silk") == "1" and layer.child("ha", "type").fields.get("top") == "1"
            for line in layer.child("li", "objects").named("ha", "line.")]
    widths = {length(line["thickness"]) for line in silk}
    if pads and (len(silk) < 6 or widths != {SILK_WIDTH}):
        problems.append(f"{where}: {len(silk)} silkscreen lines of widths {sorted(widths)}, expected at least 6 "
                        f"of {SILK_WIDTH}")
    gap = nearest(coppers, [((length(line["x1"]), length(line["y1"])), (length(line["x2"]), length(line["y2"])))
                            for line in silk], SILK_WIDTH)
    if gap < SILK_CLEARANCE - 1:
        problems.append(f"{where}: the silkscreen comes within {gap / 1e6:.6f} mm of the copper")
    return result, len(silk), gap


def run_command(batch, arguments):
    run = subprocess.run([str(batch), "--force"] + arguments, capture_output=True, text=True, check=False)
    if run.returncode != 0:
        raise Mismatch(f"padarray-batch {' '.join(arguments)}: status {run.returncode}: {run.stderr.strip()}")


def write_generated(batch, case, name, arguments, options=()):
    """The array's listing and footprints as the command writes them (with
    the footprint's OPTIONS), and the footprints converted from the saved
    listing, which must be the same."""
    listing, kicad, geda = case / f"{name}.pcb", case / "padarray.pretty" / f"{name}.kicad_mod", case / f"{name}.fp"
    converted = case / "converted"
    converted.mkdir(parents=True, exist_ok=True)
    options = list(options)
    run_command(batch, arguments + options + ["--output", str(listing), "--footprint", str(kicad)])
    run_command(batch, arguments + options + ["--output", str(case / "again.pcb"), "--footprint", str(geda)])
    run_command(batch, ["--from", str(listing), "--footprint", str(converted / kicad.name)] + options)
    run_command(batch, ["--from", str(listing), "--footprint", str(converted / geda.name)] + options)
    for first, second in ((listing, case / "again.pcb"), (kicad, converted / kicad.name),
                          (geda, converted / geda.name)):
        if first.read_bytes() != second.read_bytes():
            raise Mismatch(f"{second} differs from {first}")
    return listing


def write_edited(batch, case, name, text):
    """A listing as edited by hand, and the footprints converted from it."""
    listing = case / f"{name}.pcb"
    listing.write_bytes(text.encode("ascii"))
    run_command(batch, ["--from", str(listing), "--footprint", str(case / "padarray.pretty" / f"{name}.kicad_mod")])
    run_command(batch, ["--from", str(listing), "--footprint", str(case / f"{name}.fp")])
    return listing


def show(name, pads, kicad_pads, rnd_pads):
    """What the editors read of the first pads."""
    summary = f"{name}: {len(pads)} pads"
    if rnd_pads:
        exact = sum((x, y) == (pad.x, pad.y) for pad, (x, y, _, _) in zip(pads, rnd_pads))
        summary += f", {exact} of them to 0 nm in pcb-rnd"
    print(summary)
    for index in range(min(3, len(pads))):
        pad = pads[index]
        line = f"  pad {pad.number}: expected ({pad.x}, {pad.y}) nm"
        if kicad_pads:
            got = kicad_pads[index]
            line += (f" | KiCad ({got.GetPosition().x}, {got.GetPosition().y}) size {got.GetSize().x}"
                     f" drill {got.GetDrillSize().x}")
        if rnd_pads:
            x, y, shapes, clearance = rnd_pads[index]
            line += (f" | pcb-rnd ({x}, {y}) copper {shapes.get('copper+top')}"
                     f" mask {shapes.get('mask+top')} clearance {clearance}")
        print(line)


def check_both(pcbnew, case, name, pads, pin_one, at_pin_one, problems):
    """Both editors' reading of the footprints NAME in CASE, and KiCad's
    conventions; returns what KiCad and pcb-rnd read, and the conventions
    found."""
    footprint = check_kicad(pcbnew, case / "padarray.pretty", name, pads, pin_one, problems)
    conventions = ""
    if footprint is not None:
        conventions = check_kicad_conventions(pcbnew, footprint, name, pads, pin_one, at_pin_one, problems)
    rnd = check_pcb_rnd(case / f"{name}.fp", case / f"{name}.lht", pads, pin_one, problems)
    if rnd is not None:
        conventions += f"; gEDA: pin 1 square, {rnd[1]} silkscreen lines {rnd[2] / 1e6:.4f} mm clear of copper"
    return (list(footprint.Pads()) if footprint is not None else None), (rnd[0] if rnd else None), conventions


def check_numbered(batch, pcbnew, folder, problems):
    """Every numbering and origin of the arrays of NUMBERED; returns how many
    footprints were checked."""
    checked = 0
    for name, columns, rows, arguments in NUMBERED:
        array = arguments + ["--columns", str(columns), "--rows", str(rows)]
        for order in ORDERS:
            for origin in ("pin-1", "listing"):
                label = f"{name}_{order}_{origin}"
                case = folder / "numbered" / label
                (case / "padarray.pretty").mkdir(parents=True, exist_ok=True)
                options = ["--numbering", order, "--origin", origin]
                if order == "around" and 2 not in (columns, rows) and 1 not in (columns, rows):
                    run = subprocess.run([str(batch), *array, *options, "--footprint", str(case / "refused.fp")],
                                         capture_output=True, text=True, check=False)
                    refusal = (f"the numbering \"around\" takes two lines of pads or one, these are {rows} rows of "
                               f"{columns}")
                    if run.returncode != 2 or refusal not in run.stderr or (case / "refused.fp").exists():
                        problems.append(f"{label}: status {run.returncode}, {run.stderr.strip()}")
                    elif origin == "pin-1":
                        print(f"{label}: refused as wrong usage: {refusal}")
                    continue
                try:
                    listing = write_generated(batch, case, label, array, options)
                    pads = read_listing(listing)
                    pin_one = number_pads(pads, columns, rows, order)
                    if origin == "pin-1":
                        place_at_pin_one(pads, pin_one)
                    _, _, conventions = check_both(pcbnew, case, label, pads, pin_one, origin == "pin-1", problems)
                except Mismatch as error:
                    problems.append(f"{label}: {error}")
                    continue
                checked += 2
                if origin == "pin-1":
                    print(f"{label}: pin 1 is pad {pads.index(pin_one) + 1} of the listing; {conventions}")
    return checked


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    batch, folder = Path(sys.argv[1]).resolve(), Path(sys.argv[2]).resolve()
    import pcbnew  # pylint: disable=import-outside-toplevel

    problems = []
    cases = [(name, arguments, None) for name, arguments in CASES] + [("edited", None, EDITED)]
    for name, arguments, text in cases:
        case = folder / name
        (case / "padarray.pretty").mkdir(parents=True, exist_ok=True)
        try:
            if text is None:
                listing = write_generated(batch, case, name, arguments)
            else:
                listing = write_edited(batch, case, name, text)
            # Numbered as the listing runs, pin 1 (the first pad) at the
            # origin.
            pads = read_listing(listing)
            place_at_pin_one(pads, pads[0])
            kicad_pads, rnd_pads, conventions = check_both(pcbnew, case, name, pads, pads[0], True, problems)
        except Mismatch as error:
            problems.append(f"{name}: {error}")
            continue
        show(name, pads, kicad_pads, rnd_pads)
        print(f"  {conventions}")
    numbered = check_numbered(batch, pcbnew, folder, problems)
    for problem in problems:
        print(f"MISMATCH {problem}", file=sys.stderr)
    if problems:
        return 1
    print(f"Footprints checked: {len(cases)} listings, every pad as KiCad and pcb-rnd read it; {numbered} "
          f"footprints in {len(ORDERS)} numberings and 2 origins, each pad's number and place; KiCad's "
          "conventions in every one.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
