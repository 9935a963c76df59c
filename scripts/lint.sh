#!/usr/bin/env bash
# The project's habits, checked: every C++ file formatted as .clang-format
# says, and clang-tidy (.clang-tidy: bugprone, performance and modernize
# checks) with no finding on src/. Fails on the first file that differs or
# any finding. With --fix it formats the files in place instead of checking.
# With --windows it runs clang-tidy on the files of src/ that the Windows
# build compiles, with that build's compile commands (scripts/windows.sh
# makes it), instead of the Linux ones.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-dependencies.sh --tests clang-format-14 clang-tidy-14

mapfile -t sources < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' \
    'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h')
if [ "${1:-}" = "--fix" ]; then
    clang-format-14 -i "${sources[@]}"
    exit 0
fi

# The files of src/ that the build in folder $1 compiles, as its compile
# commands name them.
units_of() {
    local compiled
    compiled=$(sed -n 's|.*"file": "\(.*\)".*|\1|p' "$1/compile_commands.json")
    git ls-files -- 'src/*.cpp' | while read -r unit; do
        if grep -qxF "$PWD/$unit" <<<"$compiled"; then echo "$unit"; fi
    done
}

if [ "${1:-}" = "--windows" ]; then
    echo "== clang-tidy, Windows build"
    # clang finds the mingw-w64 compiler's C++ headers only when told.
    headers=/usr/lib/gcc/x86_64-w64-mingw32/12-posix/include/c++
    # The files that only Windows compiles: the others are checked on Linux.
    cmake --preset test >/dev/null
    comm -23 <(units_of build/windows | sort) <(units_of build/test | sort) |
        xargs -P "$(nproc)" -n 1 clang-tidy-14 -p build/windows --quiet \
        --extra-arg=-isystem$headers --extra-arg=-isystem$headers/x86_64-w64-mingw32 \
        --extra-arg=-isystem$headers/backward 2>/dev/null
    echo "Lint passed: clang-tidy found nothing in the Windows build."
    exit 0
fi

echo "== clang-format"
clang-format-14 --dry-run --Werror "${sources[@]}"

echo "== clang-tidy"
# The test build's compile commands cover every target of src/ that Linux
# builds; the Windows files are checked with --windows.
cmake --preset test >/dev/null
units_of build/test | xargs -P "$(nproc)" -n 1 clang-tidy-14 -p build/test --quiet 2>/dev/null
echo "Lint passed: formatted, and clang-tidy found nothing."
