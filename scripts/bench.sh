#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks (release with debug info,
# the test preset) and runs every benchmark program in build/test/bench one
# after the other. Arguments go to each program, e.g.
#   bash scripts/bench.sh --benchmark_filter=GeneratePadListing
# Each program prints its own summary of ratios and memory at the end. The
# window benchmark runs offscreen, and again on a virtual X server (xvfb-run)
# when one is installed, where the clipboard is a real one between programs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-dependencies.sh

# Every target of bench/, as CMake declares them: a new benchmark program is
# built and run without a change here.
cmake --preset test
cmake --build --preset test --target bench/all

status=0
for program in build/test/bench/*_bench; do
    [ -x "$program" ] || continue
    echo "=== $program"
    "$program" "$@" || status=$?
done
if command -v xvfb-run >/dev/null; then
    echo "=== build/test/bench/window_bench on X (xvfb-run)"
    QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
        build/test/bench/window_bench "$@" || status=$?
fi
exit "$status"
