"""Draws a KiCad footprint as KiCad's Python module reads it, as an SVG
picture for the README: the courtyard, the body, the silkscreen with its
pin-1 mark, each pad with its number (pin 1 square) and the origin.

    /usr/bin/python3 scripts/footprint-picture.py LIBRARY.pretty NAME OUT.svg
"""

import math
import sys
from xml.sax.saxutils import escape

PIXELS_PER_MM = 24
MARGIN_MM = 1.0
COLOURS = {"F.CrtYd": "#c8c8ff", "F.Fab": "#a0a0a0", "F.SilkS": "#202020"}


def points_of(pcbnew, item):
    if item.GetShape() == pcbnew.SHAPE_T_POLY:
        outline = item.GetPolyShape().Outline(0)
        points = [(outline.CPoint(index).x, outline.CPoint(index).y) for index in range(outline.PointCount())]
        return points + points[:1]
    return [(item.GetStart().x, item.GetStart().y), (item.GetEnd().x, item.GetEnd().y)]


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    import pcbnew  # pylint: disable=import-outside-toplevel

    library, name, out = sys.argv[1:]
    footprint = pcbnew.FootprintLoad(library, name)
    if footprint is None:
        print(f"{library}/{name}: not loaded", file=sys.stderr)
        return 1
    layers = {pcbnew.F_CrtYd: "F.CrtYd", pcbnew.F_Fab: "F.Fab", pcbnew.F_SilkS: "F.SilkS"}
    lines = [(layers[item.GetLayer()], item.GetWidth(), points_of(pcbnew, item))
             for item in footprint.GraphicalItems() if item.GetClass() == "MGRAPHIC"]
    pads = list(footprint.Pads())
    xs = [x for _, _, points in lines for x, _ in points] + [0]
    ys = [y for _, _, points in lines for _, y in points] + [0]
    left, top = min(xs) / 1e6 - MARGIN_MM, min(ys) / 1e6 - MARGIN_MM
    width, height = max(xs) / 1e6 + MARGIN_MM - left, max(ys) / 1e6 + MARGIN_MM - top

    def at(x, y):
        return (x / 1e6 - left) * PIXELS_PER_MM, (y / 1e6 - top) * PIXELS_PER_MM

    svg = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width * PIXELS_PER_MM:.0f}" '
           f'height="{height * PIXELS_PER_MM:.0f}" font-family="DejaVu Sans, sans-serif">',
           f'<title>{escape(name)}</title>',
           '<rect width="100%" height="100%" fill="white"/>']
    # The courtyard and body under the pads, the silkscreen over them.
    for layer in ("F.CrtYd", "F.Fab"):
        for kind, line_width, points in lines:
            if kind == layer:
                path = " ".join(f"{x:.2f},{y:.2f}" for x, y in (at(*point) for point in points))
                svg.append(f'<polyline points="{path}" fill="none" stroke="{COLOURS[layer]}" '
                           f'stroke-width="{line_width / 1e6 * PIXELS_PER_MM:.2f}"/>')
    for pad in pads:
        x, y = at(pad.GetPosition().x, pad.GetPosition().y)
        size = pad.GetSize().x / 1e6 * PIXELS_PER_MM
        if pad.GetShape() == pcbnew.PAD_SHAPE_RECT:
            svg.append(f'<rect x="{x - size / 2:.2f}" y="{y - size / 2:.2f}" width="{size:.2f}" height="{size:.2f}" '
                       f'fill="#c83737" transform="rotate({-pad.GetOrientationDegrees():g} {x:.2f} {y:.2f})"/>')
        else:
            svg.append(f'<circle cx="{x:.2f}" cy="{y:.2f}" r="{size / 2:.2f}" fill="#d4a017"/>')
        drill = pad.GetDrillSize().x / 1e6 * PIXELS_PER_MM
        svg.append(f'<circle cx="{x:.2f}" cy="{y:.2f}" r="{drill / 2:.2f}" fill="white"/>')
    # The origin under the numbers.
    x, y = at(0, 0)
    arm = 0.6 * PIXELS_PER_MM
    svg.append(f'<path d="M{x - arm:.2f},{y:.2f}H{x + arm:.2f}M{x:.2f},{y - arm:.2f}V{y + arm:.2f}" '
               f'stroke="#1f5fbf" stroke-width="1.5"/>')
    for pad in pads:
        x, y = at(pad.GetPosition().x, pad.GetPosition().y)
        size = pad.GetSize().x / 1e6 * PIXELS_PER_MM
        drill = pad.GetDrillSize().x / 1e6 * PIXELS_PER_MM
        number = pad.GetNumber()
        font = min(size * 0.55, drill * 1.1 / max(1, len(number)) * 1.6)
        svg.append(f'<text x="{x:.2f}" y="{y + font * 0.35:.2f}" font-size="{font:.2f}" text-anchor="middle" '
                   f'fill="black">{escape(number)}</text>')
    for kind, line_width, points in lines:
        if kind == "F.SilkS":
            path = " ".join(f"{x:.2f},{y:.2f}" for x, y in (at(*point) for point in points))
            svg.append(f'<polyline points="{path}" fill="none" stroke="{COLOURS[kind]}" '
                       f'stroke-width="{line_width / 1e6 * PIXELS_PER_MM:.2f}"/>')
    svg.append("</svg>")
    with open(out, "w", encoding="utf-8") as file:
        file.write("\n".join(svg) + "\n")
    print(f"wrote {out}: {len(pads)} pads, {math.ceil(width)} x {math.ceil(height)} mm")
    return 0


if __name__ == "__main__":
    sys.exit(main())
