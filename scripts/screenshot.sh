#!/usr/bin/env bash
# Makes the README's pictures on a virtual X server:
#   listing.png     the window after typing a 2 x 8 array at 45 degrees (pin
#                   spacing 100, row spacing 300) and pressing Create;
#   screenshot.png  the same window with the Picture tab chosen and the
#                   numbering "around": the pads, pad 1 marked, the first
#                   row's direction, the scale and the pads' numbers;
#   tooltip.png     the window while "2.54mm" is typed into Pin Spacing, with
#                   the field's tooltip beside it saying what Create reads
#                   from it;
#   warning-mark.png  the same window once the pointer has left the field:
#                   the warning mark inside the field says that the text
#                   reads as something other than it looks.
#
#   bash scripts/screenshot.sh [path/to/padarray] [folder]
#
# The folder is docs/ unless given. Without a path it builds the tool with
# the default preset first.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = "--inside-x" ]; then
    exe=$2 folder=$3
    pid=
    source scripts/drive-window.sh
    trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true' EXIT

    # Starts the tool and waits until its window shows.
    start_tool() {
        "$exe" &
        pid=$!
        window=$(find_window) || { echo "the window did not appear" >&2; exit 1; }
        sleep 1
    }
    stop_tool() {
        kill "$pid"
        wait "$pid" 2>/dev/null || true
        pid=
    }
    # Captures the window's area of the screen, with whatever lies on it.
    capture() {
        eval "$(xdotool getwindowgeometry --shell "$window")"
        import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$1"
        echo "wrote $1 (${WIDTH}x${HEIGHT})"
    }

    start_tool
    type_into 76 258 45   # Edit3: angle in degrees
    type_into 76 290 8    # Edit4: number of columns
    type_into 76 322 2    # Edit5: number of rows
    type_into 76 354 100  # Edit6: pin spacing
    type_into 76 386 300  # Edit7: row spacing
    xdotool mousemove --window "$window" 85 156 click 1   # Button1: Create
    xdotool mousemove --window "$window" 650 20           # the pointer out of the way
    sleep 1
    capture "$folder/listing.png"
    xdotool mousemove --window "$window" 355 60 click 1   # TabControl1: Picture
    # ComboBox1: its list, four down from "rows" to "around".
    xdotool mousemove --window "$window" 316 26 click 1
    sleep 0.5
    xdotool key Down Down Down Down Return
    xdotool mousemove --window "$window" 680 470          # the pointer out of the way
    sleep 1
    capture "$folder/screenshot.png"
    stop_tool

    start_tool
    # Edit6: pin spacing; with the pointer resting on the field, its tooltip
    # comes up beside the field as the text is typed.
    type_into 76 354 2.54mm
    sleep 1
    capture "$folder/tooltip.png"
    # The pointer off the field: the tooltip goes, the mark stays.
    xdotool mousemove --window "$window" 650 20
    sleep 1
    capture "$folder/warning-mark.png"
    stop_tool
    exit 0
fi

exe=${1:-}
folder=${2:-docs}

# What the capture needs beyond the build: a virtual X server, a tool that
# types and clicks, and one that captures the screen.
bash scripts/install-dependencies.sh xvfb xauth xdotool imagemagick

if [ -z "$exe" ]; then
    bash scripts/install-dependencies.sh --tool
    cmake --preset default
    cmake --build --preset default --target padarray
    exe=build/default/src/window/padarray
fi

mkdir -p "$folder"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" \
    bash "$0" --inside-x "$(realpath "$exe")" "$(realpath -m "$folder")"
