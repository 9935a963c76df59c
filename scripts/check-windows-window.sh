#!/usr/bin/env bash
# Starts the Windows window under wine on a virtual X server of its own and
# drives it as a user would: types a 2 x 8 array at 45 degrees, checks that
# the fields draw their texts, presses Create, then saves through the Save
# dialog to a .pcb name and compares the file with the Linux command's
# listing of the same array. The picture of the window after Create is
# build/windows/window-under-wine.png.
#
#   bash scripts/check-windows-window.sh path/to/padarray.exe path/to/linux/padarray-batch
#
# Under wine the window draws with Qt's FreeType font engine: with Qt's
# default engine, which the shipped program uses on Windows, wine's
# fallback for the window's font gives line edits a line box far taller
# than the font, and they draw their text outside themselves (README, "On
# Windows").
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
exe=$1 linux_batch=$2
picture=$root/build/windows/window-under-wine.png
export WINEPREFIX=${WINEPREFIX:-$root/build/wine} WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

if [ "${3:-}" != "--inside-x" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash "$0" "$exe" "$linux_batch" --inside-x
fi

source scripts/drive-window.sh
work=$(mktemp -d "$root/build/windows/window.XXXXXX")
pid= window=
trap 'status=$?; [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
      [ $status -eq 0 ] || cat "$work/wine.log" >&2; rm -rf "$work"' EXIT

# What wine itself says goes to a log, shown should the check fail.
wine "$exe" -platform windows:fontengine=freetype 2>"$work/wine.log" &
pid=$!
# Wine's first start on a display takes a while.
for _ in 1 2 3; do window=$(find_window) && break; done
[ -n "$window" ] || { echo "check-windows-window.sh: the window did not appear" >&2; exit 1; }
sleep 2

# Whether the inside of the field whose centre is at (X, Y) in the window
# holds anything darker than its white background: its text.
field_drawn() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    import -window root -crop "44x10+$((X + $1 - 22))+$((Y + $2 - 5))" +repage "$work/field.png"
    # ImageMagick's own convert, whatever else is on the PATH under that name.
    [ "$(/usr/bin/convert "$work/field.png" -colorspace Gray -format '%[fx:minima]' info:)" != 1 ]
}

type_into 76 258 45  # Edit3: angle in degrees
type_into 76 290 8   # Edit4: number of columns
type_into 76 322 2   # Edit5: number of rows
type_into 76 354 100 # Edit6: pin spacing
type_into 76 386 300 # Edit7: row spacing
xdotool mousemove --window "$window" 85 156 click 1 # Button1: Create
xdotool mousemove --window "$window" 650 20
sleep 2
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$picture"
for y in 194 226 258 290 322 354 386 418 450; do
    field_drawn 76 "$y" || { echo "check-windows-window.sh: the field at y=$y draws no text" >&2; exit 1; }
done
echo "the fields draw their texts: $picture"

# Save (Ctrl+S) through the Save dialog, to a new .pcb file.
xdotool key --window "$window" ctrl+s
dialog=$(find_window "Save") || { echo "check-windows-window.sh: the Save dialog did not appear" >&2; exit 1; }
sleep 1
saved=$work/array.pcb
xdotool type --delay 20 "Z:${saved//\//\\}"
xdotool key --window "$dialog" Return
for _ in $(seq 100); do [ -s "$saved" ] && break; sleep 0.1; done
"$linux_batch" --columns 8 --rows 2 --angle 45 --pin-spacing 100 --row-spacing 300 >"$work/expected.pcb"
if ! cmp -s "$saved" "$work/expected.pcb"; then
    echo "check-windows-window.sh: the saved file is not the Linux command's listing" >&2
    cmp "$saved" "$work/expected.pcb" >&2 || true
    exit 1
fi
echo "Create, then Save to $(basename "$saved"): the Linux command's bytes"
