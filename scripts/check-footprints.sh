#!/usr/bin/env bash
# Checks the footprints with the board editors that read them (installing
# Debian's kicad and pcb-rnd when they are missing):
#   - for a table of arrays, padarray-batch writes the listing and both
#     footprints, and converts the saved listing with --from; KiCad's Python
#     module loads every .kicad_mod and pcb-rnd every .fp, and every pad they
#     read is where the listing puts it, with its sizes; for a second table,
#     in every numbering and with pin 1 or the listing's origin, each pad
#     carries its number at its place; every KiCad footprint keeps KiCad's
#     library conventions as far as they are checked there (layers, line
#     widths, clearances from the copper, pad shapes, the origin, the
#     courtyard's grid, closed outlines), every gEDA one its silkscreen's
#     (scripts/check-footprints.py);
#   - on a virtual X server (Xvfb), the window's Save writes the same bytes
#     as the command for the same fields, as a listing and as each footprint
#     type: once with the extension typed, once with the type chosen in the
#     dialog and the name typed without one.
#
#   bash scripts/check-footprints.sh [build-folder]
#
# The build folder holds src/batch/padarray-batch and src/window/padarray;
# without one the tool is built with the default preset first. The X server
# takes the display number in FOOTPRINT_CHECK_DISPLAY, or the first free one.
set -euo pipefail
cd "$(dirname "$0")/.."

# The fields typed into the window, as the command's options.
fields=(--x-offset -12.3456 --y-offset 7.0025 --angle 33.3 --columns 3 --rows 2
    --pin-spacing 100.5 --row-spacing 150.25 --pad-size 70 --hole-size 35)

if [ "${1:-}" = "--inside-x" ]; then
    exe=$2 folder=$3
    pid=
    source scripts/drive-window.sh
    trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true' EXIT

    # Waits up to ten seconds for the file $1. The safe save renames the
    # finished file into place, so a file that is there is whole.
    wait_for_file() {
        for _ in $(seq 100); do
            [ -e "$1" ] && return 0
            sleep 0.1
        done
        echo "the window's Save wrote no $1" >&2
        return 1
    }
    # Saves the pane as $1 through the Save dialog; with a second argument
    # it first chooses the type in that place of the dialog's list of types.
    save_as() {
        xdotool mousemove --window "$window" 85 100 click 1 # Button2: Save
        local dialog
        dialog=$(find_window "Save As") || { echo "no window named \"Save As\" appeared" >&2; exit 1; }
        sleep 0.5
        if [ $# -gt 1 ]; then
            # From the name field to the list of types, its first type, and
            # down to the wanted one; back to the name field.
            xdotool key --window "$dialog" Tab Home
            for _ in $(seq "$2"); do xdotool key --window "$dialog" Down; done
            xdotool key --window "$dialog" shift+Tab
        fi
        xdotool key --window "$dialog" --clearmodifiers ctrl+a
        xdotool type --delay 10 -- "$1"
        xdotool key Return
    }

    "$exe" &
    pid=$!
    window=$(find_window) || { echo "the window did not appear" >&2; exit 1; }
    sleep 1
    # The fields in the order of the options above, by their centres.
    top=194
    for (( index = 1; index < ${#fields[@]}; index += 2 )); do
        type_into 76 "$top" "${fields[index]}"
        top=$((top + 32))
    done
    xdotool mousemove --window "$window" 85 156 click 1 # Button1: Create
    sleep 1
    # Each type with its extension typed (under the preselected "pcb files"),
    # then the footprint types chosen in the list, the names typed bare.
    for name in array.pcb array.kicad_mod array.fp; do
        save_as "$folder/typed/$name"
        wait_for_file "$folder/typed/$name"
    done
    save_as "$folder/chosen/array" 2
    wait_for_file "$folder/chosen/array.kicad_mod"
    save_as "$folder/chosen/array" 3
    wait_for_file "$folder/chosen/array.fp"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
    exit 0
fi

build=${1:-}
bash scripts/install-dependencies.sh kicad pcb-rnd-core pcb-rnd-io-standard xvfb xauth xdotool
if [ -z "$build" ]; then
    bash scripts/install-dependencies.sh --tool
    cmake --preset default
    cmake --build --preset default --target padarray-batch padarray
    build=build/default
fi
batch=$(realpath "$build/src/batch/padarray-batch")
window=$(realpath "$build/src/window/padarray")

scratch=$(mktemp -d "${TMPDIR:-/tmp}/padarray-footprints.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

echo "== the footprints, as KiCad and pcb-rnd read them"
# Debian's own Python, for which the kicad package builds pcbnew.
/usr/bin/python3 scripts/check-footprints.py "$batch" "$scratch/arrays"

echo "== the window's Save and the command"
mkdir -p "$scratch/command" "$scratch/window/typed" "$scratch/window/chosen"
"$batch" "${fields[@]}" --output "$scratch/command/array.pcb" --footprint "$scratch/command/array.kicad_mod"
"$batch" --from "$scratch/command/array.pcb" --footprint "$scratch/command/array.fp"
# The X server: on the display given, or on the first free one, which it
# names on a file descriptor once it is ready for clients. (Started here and
# not through xvfb-run, whose servers started one after another on the same
# display fail every other time.)
server=
trap '[ -z "$server" ] || kill "$server" 2>/dev/null || true; rm -rf "$scratch"' EXIT
if [ -n "${FOOTPRINT_CHECK_DISPLAY:-}" ]; then
    Xvfb ":$FOOTPRINT_CHECK_DISPLAY" -screen 0 1024x768x24 -nolisten tcp 2>"$scratch/xvfb.log" &
    server=$!
    display=":$FOOTPRINT_CHECK_DISPLAY"
else
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
    server=$!
    for _ in $(seq 100); do
        [ -s "$scratch/display" ] && break
        sleep 0.1
    done
    display=":$(cat "$scratch/display")"
fi
ready=
for _ in $(seq 100); do
    if DISPLAY=$display xdotool getdisplaygeometry >/dev/null 2>&1; then
        ready=1
        break
    fi
    sleep 0.1
done
[ -n "$ready" ] || { cat "$scratch/xvfb.log" >&2; echo "the X server did not start on $display" >&2; exit 1; }
mkdir -m 700 "$scratch/runtime"
DISPLAY=$display HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=xcb \
    bash "$0" --inside-x "$window" "$scratch/window"
for saved in typed/array.pcb typed/array.kicad_mod typed/array.fp chosen/array.kicad_mod chosen/array.fp; do
    cmp "$scratch/command/${saved#*/}" "$scratch/window/$saved" ||
        { echo "the window's Save as $saved wrote other bytes than the command" >&2; exit 1; }
    echo "$saved: the command's $(stat -c %s "$scratch/window/$saved") bytes"
done
echo "Footprint check passed: KiCad and pcb-rnd read every pad exactly; the window saves what the command writes."
