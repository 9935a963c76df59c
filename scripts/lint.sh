#!/usr/bin/env bash
# The project's habits, checked: every C++ file formatted as .clang-format
# says, and clang-tidy (.clang-tidy: bugprone, performance and modernize
# checks) with no finding on src/. Fails on the first file that differs or
# any finding. With --fix it formats the files in place instead of checking.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-dependencies.sh --tests clang-format-14 clang-tidy-14

mapfile -t sources < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' \
    'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h')
if [ "${1:-}" = "--fix" ]; then
    clang-format-14 -i "${sources[@]}"
    exit 0
fi

echo "== clang-format"
clang-format-14 --dry-run --Werror "${sources[@]}"

echo "== clang-tidy"
# The test build's compile commands cover every target of src/.
cmake --preset test >/dev/null
mapfile -t units < <(git ls-files -- 'src/*.cpp')
printf '%s\n' "${units[@]}" |
    xargs -P "$(nproc)" -n 1 clang-tidy-14 -p build/test --quiet 2>/dev/null
echo "Lint passed: formatted, and clang-tidy found nothing."
