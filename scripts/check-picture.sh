#!/usr/bin/env bash
# Tries the window's picture as a user and a screen reader would, in the
# real window on a virtual X server with the accessibility bus on:
#   - types 2 rows of 8 at 45 degrees (pin spacing 100, row spacing 300),
#     presses Create, chooses the Picture tab and the numbering "around";
#   - the picture, captured from the screen, shows 16 pads, pad 1's mark on
#     one of them and a number on each of the others;
#   - its accessible description, read through AT-SPI, says the array in
#     words: 16 pads, pad 1's place and the numbering;
#   - Save as a .kicad_mod writes the same bytes as padarray-batch with
#     --numbering=around.
# Fails where any of it does not hold; the capture is left in the folder
# given (a temporary one unless given).
#
#   bash scripts/check-picture.sh [build-folder] [folder]
#
# The build folder holds src/window/padarray and src/batch/padarray-batch;
# without one the tool is built with the default preset first.
set -euo pipefail
cd "$(dirname "$0")/.."

# The array typed into the window, as the command's options.
array=(--angle 45 --columns 8 --rows 2 --pin-spacing 100 --row-spacing 300)
description="16 pads in 2 rows of 8; pad 1 at 212, -212; numbered around, counter-clockwise"

if [ "${1:-}" = "--inside-x" ]; then
    exe=$2 folder=$3
    pid=
    source scripts/drive-window.sh
    trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true' EXIT
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
    # The accessibility bus up before the tool starts, so that it registers.
    /usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")
from gi.repository import Atspi; Atspi.get_desktop(0)'
    "$exe" &
    pid=$!
    window=$(find_window) || { echo "the window did not appear" >&2; exit 1; }
    sleep 1
    type_into 76 258 45  # Edit3: angle in degrees
    type_into 76 290 8   # Edit4: number of columns
    type_into 76 322 2   # Edit5: number of rows
    type_into 76 354 100 # Edit6: pin spacing
    type_into 76 386 300 # Edit7: row spacing
    xdotool mousemove --window "$window" 85 156 click 1 # Button1: Create
    xdotool mousemove --window "$window" 355 60 click 1 # TabControl1: Picture
    # ComboBox1: its list, four down from "rows" to "around".
    xdotool mousemove --window "$window" 316 26 click 1
    sleep 0.5
    xdotool key Down Down Down Down Return
    xdotool mousemove --window "$window" 680 470 # the pointer out of the way
    sleep 1

    # PaintBox1, where the pane is.
    eval "$(xdotool getwindowgeometry --shell "$window")"
    import -window root -crop "377x329+$((X + 264))+$((Y + 72))" +repage "$folder/picture.png"
    echo "captured $folder/picture.png"

    /usr/bin/python3 - "$description" <<'EOF'
import sys
import gi
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi

def find(node, depth=0):
    if node is None or depth > 12:
        return None
    if node.get_name() == "Picture of the pad array":
        return node
    for index in range(node.get_child_count()):
        found = find(node.get_child_at_index(index), depth + 1)
        if found is not None:
            return found
    return None

desktop = Atspi.get_desktop(0)
picture = None
for index in range(desktop.get_child_count()):
    picture = find(desktop.get_child_at_index(index))
    if picture is not None:
        break
if picture is None:
    raise SystemExit("no accessible object named 'Picture of the pad array' on the bus")
said = picture.get_description()
print("accessible description:", repr(said))
if said != sys.argv[1]:
    raise SystemExit("the description is not " + repr(sys.argv[1]))
EOF

    # Save as a footprint, the name typed with its extension.
    xdotool mousemove --window "$window" 85 100 click 1 # Button2: Save
    dialog=$(find_window "Save As") || { echo "no window named \"Save As\" appeared" >&2; exit 1; }
    sleep 0.5
    xdotool key --window "$dialog" --clearmodifiers ctrl+a
    xdotool type --delay 10 -- "$folder/window/array.kicad_mod"
    xdotool key Return
    for _ in $(seq 100); do
        [ -e "$folder/window/array.kicad_mod" ] && break
        sleep 0.1
    done
    [ -e "$folder/window/array.kicad_mod" ] ||
        { echo "the window's Save wrote no $folder/window/array.kicad_mod" >&2; exit 1; }
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
    exit 0
fi

build=${1:-}
folder=${2:-}
bash scripts/install-dependencies.sh xvfb xauth xdotool imagemagick dbus-x11 at-spi2-core gir1.2-atspi-2.0 \
    python3-gi
if [ -z "$build" ]; then
    bash scripts/install-dependencies.sh --tool
    cmake --preset default
    cmake --build --preset default --target padarray padarray-batch
    build=build/default
fi
exe=$(realpath "$build/src/window/padarray")
batch=$(realpath "$build/src/batch/padarray-batch")
if [ -z "$folder" ]; then
    folder=$(mktemp -d "${TMPDIR:-/tmp}/padarray-picture.XXXXXX")
fi
mkdir -p "$folder"
folder=$(realpath "$folder")
# The footprint is named after its file: the same name in two folders.
rm -rf "$folder/window" "$folder/command"
mkdir -p "$folder/window" "$folder/command"

QT_QPA_PLATFORM=xcb HOME="$folder/home" xvfb-run -a -s "-screen 0 1024x768x24" \
    dbus-run-session -- bash "$0" --inside-x "$exe" "$folder"

# The capture: every pad's copper (pad 1's in its own colour), and a number
# drawn over the middle of each pad but pad 1's mark, where its hole is.
convert "$folder/picture.png" -depth 8 rgb:- | /usr/bin/python3 -c '
import sys
width, height = 377, 329
pixels = sys.stdin.buffer.read()
def colour(x, y):
    at = 3 * (y * width + x)
    return pixels[at], pixels[at + 1], pixels[at + 2]
def near(c, ref, within):
    return all(abs(a - b) <= within for a, b in zip(c, ref))
def spots(match):
    seen = set()
    found = []
    for y in range(height):
        for x in range(width):
            if (x, y) in seen or not match(colour(x, y)):
                continue
            seen.add((x, y))
            todo, spot = [(x, y)], []
            while todo:
                px, py = todo.pop()
                spot.append((px, py))
                for nx in (px - 1, px, px + 1):
                    for ny in (py - 1, py, py + 1):
                        if 0 <= nx < width and 0 <= ny < height and (nx, ny) not in seen and match(colour(nx, ny)):
                            seen.add((nx, ny))
                            todo.append((nx, ny))
            if len(spot) >= 3:
                found.append((sum(p[0] for p in spot) / len(spot), sum(p[1] for p in spot) / len(spot),
                               max(p[0] for p in spot) - min(p[0] for p in spot)))
    return found
copper = spots(lambda c: near(c, (0xc8, 0x75, 0x33), 30))
marks = spots(lambda c: near(c, (0xd6, 0x27, 0x28), 30))
numbered = 0
for cx, cy, across in copper:
    reach = across * 0.3
    if any(max(colour(x, y)) < 100 for x in range(int(cx - reach), int(cx + reach) + 1)
           for y in range(int(cy - reach), int(cy + reach) + 1)):
        numbered += 1
print("the picture shows %d pads and %d mark of pad 1; %d pads carry a number" %
      (len(copper), len(marks), numbered))
if len(copper) != 15 or len(marks) != 1 or numbered != 15:
    sys.exit("expected 15 pads, each with its number, and pad 1 marked")
'

# The command's footprint of the same array, numbered the same way.
"$batch" "${array[@]}" --numbering=around --output /dev/null --force --footprint "$folder/command/array.kicad_mod"
cmp "$folder/command/array.kicad_mod" "$folder/window/array.kicad_mod" ||
    { echo "the window's Save wrote other bytes than the command with --numbering=around" >&2; exit 1; }
echo "Save as .kicad_mod with the numbering around: the command's $(stat -c %s "$folder/command/array.kicad_mod") bytes"
echo "Picture check passed."
