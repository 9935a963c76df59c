#!/usr/bin/env bash
# Makes docs/preview.png: padarray-batch draws the README's example array
# (2 rows of 8 columns at 45 degrees, pin spacing 100, row spacing 300, the
# array of the window's screenshot) as an SVG picture, and rsvg-convert
# renders it.
#
#   bash scripts/preview.sh [path/to/padarray-batch] [output.png]
#
# Without a path it builds the command with the default preset first.
set -euo pipefail
cd "$(dirname "$0")/.."

exe=${1:-}
out=${2:-docs/preview.png}

# The renderer, beyond the build.
bash scripts/install-dependencies.sh librsvg2-bin

if [ -z "$exe" ]; then
    bash scripts/install-dependencies.sh
    cmake --preset default
    cmake --build --preset default --target padarray-batch
    exe=build/default/src/batch/padarray-batch
fi

scratch="$(mktemp -d "${TMPDIR:-/tmp}/padarray-preview.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
"$exe" --columns 8 --rows 2 --angle 45 --pin-spacing 100 --row-spacing 300 \
    --output "$scratch/array.pcb" --svg "$scratch/array.svg"
mkdir -p "$(dirname "$out")"
rsvg-convert --width 480 --keep-aspect-ratio --output "$out" "$scratch/array.svg"
echo "wrote $out"
