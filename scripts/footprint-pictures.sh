#!/usr/bin/env bash
# Makes the README's pictures of four of KiCad's library parts as
# padarray-batch writes them (docs/DIP-16_W7.62mm.svg and the three pin
# headers): the README's commands write each footprint, and
# scripts/footprint-picture.py draws it as KiCad's Python module reads it
# (installing Debian's kicad when it is missing).
#
#   bash scripts/footprint-pictures.sh [path/to/padarray-batch]
#
# Without a path it builds the command with the default preset first.
set -euo pipefail
cd "$(dirname "$0")/.."

exe=${1:-}
bash scripts/install-dependencies.sh kicad
if [ -z "$exe" ]; then
    bash scripts/install-dependencies.sh --tool
    cmake --preset default
    cmake --build --preset default --target padarray-batch
    exe=build/default/src/batch/padarray-batch
fi

scratch="$(mktemp -d "${TMPDIR:-/tmp}/padarray-footprints.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/Pads.pretty"
# The README's commands, each writing its footprint into the library.
while read -r name arguments; do
    # shellcheck disable=SC2086 # the options, split as the shell splits them
    "$exe" $arguments --footprint "$scratch/Pads.pretty/$name.kicad_mod" >/dev/null
    /usr/bin/python3 scripts/footprint-picture.py "$scratch/Pads.pretty" "$name" "docs/$name.svg"
done <<'PARTS'
DIP-16_W7.62mm --columns 8 --rows 2 --row-spacing 300 --angle 180 --pad-size 63 --hole-size 31 --numbering around
PinHeader_2x20_P2.54mm_Vertical --columns 2 --rows 20 --angle 90 --pad-size 67 --hole-size 39
PinHeader_1x10_P2.54mm_Vertical --rows 10 --angle 90 --pad-size 67 --hole-size 39
PinHeader_2x10_P1.27mm_Vertical --columns 2 --rows 10 --angle 90 --pin-spacing 50 --row-spacing 50 --pad-size 39 --hole-size 26
PARTS
