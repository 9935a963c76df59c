#!/usr/bin/env bash
# Builds the libFuzzer targets (the "fuzz" preset) and runs each for a bounded
# time, starting from a scratch copy of its seed corpus so that the repository
# stays as it is. Fails on any finding: a crash, a sanitizer report, a leak, a
# timeout, an out-of-memory or a violated property.
#
# FUZZ_SECONDS sets the time per target (default 30).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-dependencies.sh
cmake --preset fuzz
cmake --build --preset fuzz

seconds="${FUZZ_SECONDS:-30}"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/padarray-fuzz.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT

# Every target that fuzz/CMakeLists.txt adds, as the configuration lists them.
mapfile -t targets <build/fuzz/fuzz/fuzz-targets.txt
if [ ${#targets[@]} -eq 0 ]; then
    echo "No fuzz targets listed in build/fuzz/fuzz/fuzz-targets.txt"
    exit 1
fi
failed=()
for target in "${targets[@]}"; do
    binary="build/fuzz/fuzz/$target"
    if [ ! -x "$binary" ]; then
        echo "== $target: not built"
        failed+=("$target (not built)")
        continue
    fi
    corpus="$scratch/corpus/$target"
    artifacts="$scratch/artifacts/$target"
    mkdir -p "$corpus" "$artifacts"
    if [ -d "fuzz/corpus/$target" ]; then cp -r "fuzz/corpus/$target/." "$corpus/"; fi
    log="$scratch/$target.log"
    echo "== $target: fuzzing for $seconds s"
    status=0
    "$binary" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$artifacts/" "$corpus" >"$log" 2>&1 || status=$?
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
    rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")"
    echo "   executions: ${runs:-?}, per second: ${rate:-?}"
    if [ "$status" -ne 0 ] || ls "$artifacts"/* >/dev/null 2>&1; then
        echo "== $target: FINDING (exit status $status)"
        tail -n 60 "$log"
        for artifact in "$artifacts"/*; do
            [ -e "$artifact" ] || continue
            echo "-- $(basename "$artifact") (base64):"
            base64 "$artifact" | head -c 4000
            echo
        done
        failed+=("$target")
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "Fuzzing failed for: ${failed[*]}"
    exit 1
fi
echo "Fuzzing found nothing."
