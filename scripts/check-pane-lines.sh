#!/usr/bin/env bash
# Tries the listing pane as a user and a screen reader would, in the real
# window on a virtual X server with the accessibility bus on:
#   - Create with the default fields, then the pane's text and the sentence
#     at offset 2 as read through AT-SPI;
#   - Create with 3 columns x 60 rows, a triple-click on the pane's third
#     line and Ctrl+C, then the clipboard.
# Prints what it saw. Not part of CI: run it by hand.
#
#   bash scripts/check-pane-lines.sh [path/to/padarray] [display]
#
# Without a path it builds the tool with the default preset first; the
# display is :91 unless given.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = "--inside" ]; then
    exe=$2
    pid=
    source scripts/drive-window.sh
    trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true' EXIT
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
    # The accessibility bus up before the tool starts, so that it registers.
    /usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")
from gi.repository import Atspi; Atspi.get_desktop(0)'
    sleep 1
    "$exe" &
    pid=$!
    window=$(find_window) || { echo "the window did not appear" >&2; exit 1; }
    sleep 1
    xdotool mousemove --window "$window" 85 156 click 1 # Button1: Create
    sleep 1
    /usr/bin/python3 - <<'EOF'
import gi
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi

def find(node, depth=0):
    if node is None or depth > 12:
        return None
    if node.get_name() == "Pad listing":
        return node
    for index in range(node.get_child_count()):
        found = find(node.get_child_at_index(index), depth + 1)
        if found is not None:
            return found
    return None

desktop = Atspi.get_desktop(0)
pane = None
for index in range(desktop.get_child_count()):
    pane = find(desktop.get_child_at_index(index))
    if pane is not None:
        break
if pane is None:
    raise SystemExit("no accessible object named 'Pad listing' on the bus")
count = Atspi.Text.get_character_count(pane)
print("accessible text:", repr(Atspi.Text.get_text(pane, 0, count)))
sentence = Atspi.Text.get_text_at_offset(pane, 2, Atspi.TextBoundaryType.SENTENCE_START)
print("sentence at offset 2:", repr(sentence.content), sentence.start_offset, sentence.end_offset)
line = Atspi.Text.get_text_at_offset(pane, 16, Atspi.TextBoundaryType.LINE_START)
print("line at offset 16:", repr(line.content), line.start_offset, line.end_offset)
EOF
    type_into 76 290 3  # Edit4: number of columns
    type_into 76 322 60 # Edit5: number of rows
    xdotool mousemove --window "$window" 85 156 click 1
    sleep 1
    # The pane's third line, near its start.
    xdotool mousemove --window "$window" 290 112 click --repeat 3 --delay 80 1
    sleep 0.5
    xdotool key --clearmodifiers ctrl+c
    sleep 0.5
    echo "triple-click and Ctrl+C copied $(xclip -o -selection clipboard | wc -l) line(s), beginning:"
    xclip -o -selection clipboard | head -n 3 | cat -A
    exit 0
fi

bash scripts/install-dependencies.sh --tool xvfb xdotool xclip dbus-x11 at-spi2-core \
    gir1.2-atspi-2.0 python3-gi
exe=${1:-}
display=${2:-:91}
if [ -z "$exe" ]; then
    cmake --preset default >/dev/null
    cmake --build --preset default --target padarray >/dev/null
    exe=build/default/src/window/padarray
fi
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display QT_QPA_PLATFORM=xcb dbus-run-session -- bash "$0" --inside "$(realpath "$exe")"
