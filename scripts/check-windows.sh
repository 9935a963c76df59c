#!/usr/bin/env bash
# Checks the Windows build under wine, after scripts/windows.sh has made it
# (windows.sh --check runs this):
#   - clang-tidy on the files that only Windows compiles;
#   - the generation, file, command and shared tests, cross-built, under ctest;
#   - padarray-batch.exe against the Linux build's padarray-batch over a
#     table of arrays: the listing and both footprints, byte for byte;
#   - the installer, installed silently and uninstalled again;
#   - the window on a virtual X server: its fields' texts drawn (a picture of
#     it in build/windows/window-under-wine.png), Create, then Save to a .pcb
#     name through the Save dialog, the file checked.
# CI runs it as root on a fresh machine with no display: it starts its own
# X server and makes its own wine prefix (build/wine).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build/windows
version=$(sed -n 's/^project(padarray VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
stage=$build/stage/padarray-$version
export WINEPREFIX=${WINEPREFIX:-$root/build/wine} WINEDEBUG=-all
# No window of wine's own asks to install Mono or Gecko.
export WINEDLLOVERRIDES="mscoree,mshtml="

# One wine server for all that follows (started before anything else starts
# one); the prefix made once.
mkdir -p "$WINEPREFIX"
wineserver -k 2>/dev/null || true
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
wineboot -i >/dev/null 2>&1

bash scripts/lint.sh --windows

echo "== The Windows tests under wine"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

echo "== padarray-batch.exe against the Linux build"
linux_batch=$root/build/test/src/batch/padarray-batch
if [ ! -x "$linux_batch" ]; then
    cmake --preset default >/dev/null
    cmake --build --preset default --target padarray-batch
    linux_batch=$root/build/default/src/batch/padarray-batch
fi
windows_batch=$stage/command/padarray-batch.exe
work=$(mktemp -d "$root/build/windows/compare.XXXXXX")
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
# Angles that are not multiples of 90 degrees, fractional offsets and
# spacings, ties that round to even, and larger arrays.
arrays=(
    ""
    "--columns 8 --rows 2 --angle 45 --pin-spacing 100 --row-spacing 300"
    "--columns 5 --rows 3 --angle 30 --x-offset 0.5 --y-offset 0.5"
    "--columns 7 --rows 4 --angle -112.5 --pin-spacing 98.425"
    "--columns 11 --rows 9 --angle 17.3 --x-offset -1234.5678 --y-offset 0.25 --pin-spacing 50.5 --row-spacing 75.5"
    "--columns 4 --rows 4 --angle 60 --pin-spacing 0.5 --row-spacing 1.5"
    "--columns 6 --rows 5 --angle 135 --pin-spacing 2.5 --row-spacing 3.5 --pad-size 55 --hole-size 33"
    "--columns 3 --rows 3 --angle 1e-7 --x-offset 12345.6789 --y-offset -7.0000005"
    "--columns 200 --rows 150 --angle 33.3333333333 --pin-spacing 39.37 --row-spacing 78.74"
    "--columns 2 --rows 2 --angle 90.0000001 --x-offset 0.0005 --pin-spacing 1e-3"
)
# Each build writes into a folder of its own, under the same names: a
# footprint is named after its file.
mkdir -p "$work/linux" "$work/windows"
compared=0
for index in "${!arrays[@]}"; do
    # shellcheck disable=SC2206
    options=(${arrays[$index]})
    for kind in listing kicad_mod fp; do
        linux_out=$work/linux/array-$index.$kind windows_out=$work/windows/array-$index.$kind
        if [ $kind = listing ]; then
            "$linux_batch" "${options[@]}" >"$linux_out"
            wine "$windows_batch" "${options[@]}" >"$windows_out"
        else
            "$linux_batch" "${options[@]}" --footprint "$linux_out" >/dev/null
            wine "$windows_batch" "${options[@]}" --footprint "Z:$windows_out" >/dev/null
        fi
        if ! cmp -s "$linux_out" "$windows_out"; then
            echo "check-windows.sh: padarray-batch ${options[*]} ($kind) differs from the Linux build's:" >&2
            cmp "$linux_out" "$windows_out" >&2 || true
            exit 1
        fi
        compared=$((compared + 1))
    done
done
echo "$compared outputs of ${#arrays[@]} arrays byte-identical to the Linux build's"

echo "== The installer"
installer=$build/padarray-$version-setup.exe
environment='HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Environment'
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\padarray'
system_path() { wine reg query "$environment" /v Path 2>/dev/null | sed -n 's/.*REG_EXPAND_SZ *//p' | tr -d '\r'; }
path_before=$(system_path)
wine "$installer" /S /PATH '/D=C:\padarray-check'
installed=$WINEPREFIX/drive_c/padarray-check
# The silent installer may return before its work is done.
for _ in $(seq 100); do [ -f "$installed/uninstall.exe" ] && break; sleep 0.2; done
for file in padarray.exe command/padarray-batch.exe platforms/qwindows.dll LICENSE.txt uninstall.exe; do
    [ -f "$installed/$file" ] || { echo "check-windows.sh: the installer did not install $file" >&2; exit 1; }
done
wine reg query "$uninstall_key" /v DisplayName 2>/dev/null | grep -q "padarray $version" ||
    { echo "check-windows.sh: the installer registered no uninstaller" >&2; exit 1; }
[ "$(system_path)" = "$path_before;C:\padarray-check\command" ] ||
    { echo "check-windows.sh: the installer did not put padarray-batch on the PATH: $(system_path)" >&2; exit 1; }
# Found on the PATH by its name alone, as a script calls it.
wine cmd /c padarray-batch >"$work/installed.listing"
cmp -s "$work/installed.listing" "$work/linux/array-0.listing" ||
    { echo "check-windows.sh: padarray-batch on the PATH does not write the listing" >&2; exit 1; }
wine 'C:\padarray-check\uninstall.exe' /S
# The uninstaller runs as a copy of itself, which ends after it.
for _ in $(seq 100); do [ ! -e "$installed" ] && break; sleep 0.2; done
[ ! -e "$installed" ] || { echo "check-windows.sh: the uninstaller left $(ls "$installed")" >&2; exit 1; }
if wine reg query "$uninstall_key" >/dev/null 2>&1; then
    echo "check-windows.sh: the uninstaller left its registry key" >&2
    exit 1
fi
[ "$(system_path)" = "$path_before" ] ||
    { echo "check-windows.sh: the uninstaller left the PATH as $(system_path)" >&2; exit 1; }
echo "installed with padarray-batch on the PATH, ran, and uninstalled"

echo "== The window"
# Wine's desktop process belongs to its server and has no display so far: the
# window starts under a server of its own, on the virtual display.
wineserver -k
wineserver -w
bash scripts/check-windows-window.sh "$stage/padarray.exe" "$linux_batch"
