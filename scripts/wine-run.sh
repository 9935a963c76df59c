#!/usr/bin/env bash
# Runs a Windows program of the cross-build under wine, as the toolchain's
# emulator (cmake/x86_64-w64-mingw32.cmake): in the project's own wine prefix
# (build/wine, unless WINEPREFIX names another), quietly, with the DLLs that
# the programs ship with (GMP, MPFR, Qt and the compiler's own) on the path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$root/build/wine}
export WINEDEBUG=${WINEDEBUG:--all}
# Wine's drive Z: is the root of the file system.
export WINEPATH="Z:$root/build/windows-deps/prefix/bin;Z:/usr/lib/gcc/x86_64-w64-mingw32/12-posix;Z:/usr/x86_64-w64-mingw32/lib"
exec wine "$@"
