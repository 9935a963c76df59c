"""Checks the footprints that padarray-batch writes with the board editors
that read them: KiCad's own Python module loads each .kicad_mod, and pcb-rnd
loads each .fp into its paste buffer, pastes it at the board's origin and
saves the board. Every pad they read must be where the listing puts it, with
its number, sizes and kind: to 0 nm in KiCad, to 1 nm in pcb-rnd (which
reads millimetres through a double). KiCad's courtyard, pcb-rnd's clearance
and solder-mask opening must be the usual ones.

    /usr/bin/python3 scripts/check-footprints.py PADARRAY-BATCH FOLDER

For each array the command writes the listing with the KiCad footprint, the
listing again with the gEDA footprint, and both footprints once more from
the saved listing (--from); the copies must be the same bytes. FOLDER keeps
what is written and pcb-rnd's boards. The expected values are worked out
here from the listing's texts alone, with exact fractions: a thousandth of an
inch is 25400 nm, rounded to the nearest nanometre with ties to even, and Y
negated (the listing's Y points up, the editors' down). Exits with status 1
and one line per mismatch.
"""

import subprocess
import sys
from decimal import Decimal, InvalidOperation
from fractions import Fraction
from pathlib import Path

NM_PER_THOU = 25400
# KiCad's library conventions for the courtyard, in nanometres.
COURTYARD_CLEARANCE = 250000
COURTYARD_GRID = 10000
COURTYARD_WIDTH = 50000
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


def compare(problems, where, pad, what, read, expected):
    if read != expected:
        problems.append(f"{where}: pad {pad.number}: {what} is {read}, expected {expected}")


def check_kicad(pcbnew, folder, name, pads, problems):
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
        compare(problems, where, pad, "shape circle", got.GetShape() == pcbnew.PAD_SHAPE_CIRCLE, True)
        compare(problems, where, pad, "round drill",
                got.GetDrillShape() == pcbnew.PAD_DRILL_SHAPE_CIRCLE, True)
        compare(problems, where, pad, "layers", got.GetLayerSet().FmtHex(), all_layers)
    # The courtyard: a rectangle 0.25 mm around the copper, its corners on
    # the 0.01 mm grid outside, as KiCad's library conventions ask.
    courtyard = [item for item in footprint.GraphicalItems() if item.GetLayer() == pcbnew.F_CrtYd]
    if len(courtyard) != 1 or courtyard[0].GetShape() != pcbnew.SHAPE_T_RECT:
        problems.append(f"{where}: {len(courtyard)} courtyard items, expected one rectangle")
    else:
        start, end = courtyard[0].GetStart(), courtyard[0].GetEnd()
        grid = COURTYARD_GRID
        expected = (
            (min(pad.x - pad.size // 2 for pad in pads) - COURTYARD_CLEARANCE) // grid * grid,
            (min(pad.y - pad.size // 2 for pad in pads) - COURTYARD_CLEARANCE) // grid * grid,
            -((-max(pad.x + pad.size // 2 for pad in pads) - COURTYARD_CLEARANCE) // grid) * grid,
            -((-max(pad.y + pad.size // 2 for pad in pads) - COURTYARD_CLEARANCE) // grid) * grid)
        if (start.x, start.y, end.x, end.y) != expected:
            problems.append(f"{where}: courtyard ({start.x}, {start.y}) to ({end.x}, {end.y}), "
                            f"expected {expected[:2]} to {expected[2:]}")
        if courtyard[0].GetWidth() != COURTYARD_WIDTH:
            problems.append(f"{where}: courtyard {courtyard[0].GetWidth()} nm wide")
    return read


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


def proto_circles(proto):
    """The diameters of a padstack prototype's circles by layer: copper top,
    bottom and inner layers, mask top and bottom."""
    circles = {}
    for shape in proto.child("li", "shape").named("ha", "ps_shape_v"):
        mask = shape.child("ha", "layer_mask").fields
        place = "+".join(sorted(key for key, value in mask.items() if value == "1"))
        circle = shape.child("ha", "ps_circ").fields
        if length(circle["x"]) or length(circle["y"]):
            raise Mismatch(f"a circle off the padstack's centre on {place}")
        circles[place] = length(circle["dia"])
    return circles


def check_pcb_rnd(footprint, board, pads, problems):
    """pcb-rnd's reading of FOOTPRINT, pasted at the board's origin and saved as BOARD."""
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
    origin = [line for layer in subcircuit.child("li", "layers").children
              for line in layer.child("li", "objects").named("ha", "line.")
              if line.child("ha", "attributes").fields.get("subc-role") == "origin"]
    if len(origin) != 1 or (length(origin[0].fields["x1"]), length(origin[0].fields["y1"])) != (0, 0):
        problems.append(f"{where}: the footprint's origin is not at the board's")
    protos = {node.name.rpartition(".")[2]: node
              for node in subcircuit.child("li", "padstack_prototypes").children}
    read = subcircuit.child("li", "objects").named("ha", "padstack_ref.")
    if len(read) != len(pads):
        problems.append(f"{where}: {len(read)} pads, expected {len(pads)}")
        return None
    result = []
    for pad, got in zip(pads, read):
        fields = got.fields
        proto = protos[fields["proto"]]
        circles = proto_circles(proto)
        x, y = length(fields["x"]), length(fields["y"])
        number = got.child("ha", "attributes").fields.get("term")
        compare(problems, where, pad, "number", number, pad.number)
        if abs(x - pad.x) > 1 or abs(y - pad.y) > 1:
            problems.append(f"{where}: pad {pad.number}: at ({x}, {y}), expected ({pad.x}, {pad.y}) to 1 nm")
        copper = {place: dia for place, dia in circles.items() if "copper" in place}
        compare(problems, where, pad, "copper", copper,
                {"copper+top": pad.size, "bottom+copper": pad.size, "copper+intern": pad.size})
        compare(problems, where, pad, "hole", (length(proto.fields["hdia"]), proto.fields["hplated"]),
                (pad.drill, "1"))
        compare(problems, where, pad, "rotation", Fraction(Decimal(fields["rot"])), 0)
        compare(problems, where, pad, "clearance", length(fields["clearance"]), CLEARANCE)
        mask = pad.size + MASK_BEYOND_PAD
        compare(problems, where, pad, "mask", {place: dia for place, dia in circles.items() if "mask" in place},
                {"mask+top": mask, "bottom+mask": mask})
        result.append((x, y, circles, length(fields["clearance"])))
    return result


def run_command(batch, arguments):
    run = subprocess.run([str(batch), "--force"] + arguments, capture_output=True, text=True, check=False)
    if run.returncode != 0:
        raise Mismatch(f"padarray-batch {' '.join(arguments)}: status {run.returncode}: {run.stderr.strip()}")


def write_generated(batch, case, name, arguments):
    """The array's listing and footprints as the command writes them, and
    the footprints converted from the saved listing, which must be the same."""
    listing, kicad, geda = case / f"{name}.pcb", case / "padarray.pretty" / f"{name}.kicad_mod", case / f"{name}.fp"
    converted = case / "converted"
    converted.mkdir(exist_ok=True)
    run_command(batch, arguments + ["--output", str(listing), "--footprint", str(kicad)])
    run_command(batch, arguments + ["--output", str(case / "again.pcb"), "--footprint", str(geda)])
    run_command(batch, ["--from", str(listing), "--footprint", str(converted / kicad.name)])
    run_command(batch, ["--from", str(listing), "--footprint", str(converted / geda.name)])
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
            x, y, circles, clearance = rnd_pads[index]
            line += (f" | pcb-rnd ({x}, {y}) copper {circles.get('copper+top')}"
                     f" mask {circles.get('mask+top')} clearance {clearance}")
        print(line)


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
            pads = read_listing(listing)
            kicad_pads = check_kicad(pcbnew, case / "padarray.pretty", name, pads, problems)
            rnd_pads = check_pcb_rnd(case / f"{name}.fp", case / f"{name}.lht", pads, problems)
        except Mismatch as error:
            problems.append(f"{name}: {error}")
            continue
        show(name, pads, kicad_pads, rnd_pads)
    for problem in problems:
        print(f"MISMATCH {problem}", file=sys.stderr)
    if problems:
        return 1
    print(f"Footprints checked: {len(cases)} listings, every pad as KiCad and pcb-rnd read it.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
