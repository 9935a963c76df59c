#!/usr/bin/env bash
# Cross-builds padarray.exe and padarray-batch.exe for 64-bit Windows on
# Debian 12 and makes what a Windows user downloads: the installer
# (build/windows/padarray-<version>-setup.exe, made with makensis) and the
# same files as a zip (build/windows/padarray-<version>-windows.zip).
#
#   windows.sh            build and package
#   windows.sh --check    also run the tests under wine: the generation, file
#                         and command tests, the command's bytes against the
#                         Linux build's, the window on a virtual X server
#
# Everything comes from Debian: the compiler (g++-mingw-w64-x86-64-posix),
# wine, nsis, and the sources of GMP, MPFR, GoogleTest and qtbase (the same
# version as Debian's Qt, whose host tools the cross-build uses). Those four
# are built once into build/windows-deps/prefix; later runs reuse them.
# Qt, GMP and MPFR are shipped as DLLs beside the programs, so that a user
# can replace them. PADARRAY_JOBS sets the build's parallelism (default:
# every core).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

check=false
for argument in "$@"; do
    case "$argument" in
        --check) check=true ;;
        *) echo "windows.sh: unknown argument $argument" >&2; exit 2 ;;
    esac
done

jobs=${PADARRAY_JOBS:-$(nproc)}
deps=$root/build/windows-deps
prefix=$deps/prefix
host=x86_64-w64-mingw32
toolchain=$root/cmake/$host.cmake

# The cross compiler, wine, the installer maker; the host Qt whose tools
# (moc, rcc, uic) the Qt cross-build and the project's build run; what GMP's
# sources need to regenerate their build files; and, for the checks, the
# virtual X server and what drives the window.
bash scripts/install-dependencies.sh --tool g++-mingw-w64-x86-64-posix wine wine64 nsis zip \
    autoconf automake libtool m4 dpkg-dev qt6-base-dev-tools googletest \
    xvfb xauth xdotool imagemagick

# apt-get source needs the deb-src lines of the archive and suites that the
# machine installs from.
if ! apt-get source --print-uris qt6-base >/dev/null 2>&1; then
    as_root=()
    if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi
    sources=/etc/apt/sources.list.d/debian.sources
    if [ -f "$sources" ]; then
        sed 's/^Types: deb$/Types: deb-src/' "$sources" |
            "${as_root[@]}" tee /etc/apt/sources.list.d/padarray-deb-src.sources >/dev/null
    else
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
            "${as_root[@]}" tee /etc/apt/sources.list.d/padarray-deb-src.list >/dev/null
    fi
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
fi

# The versions built; a change rebuilds that library.
gmp_version=$(dpkg-query -W -f='${source:Version}\n' libgmp-dev | head -1)
mpfr_version=$(dpkg-query -W -f='${source:Version}\n' libmpfr-dev | head -1)
qt_version=$(dpkg-query -W -f='${source:Version}\n' qt6-base-dev | head -1)
gtest_version=$(dpkg-query -W -f='${Version}\n' googletest | head -1)

# Unpacks Debian's source package $1 at version $2 (its patches applied)
# into $deps/src and prints its folder.
unpack() {
    local package=$1 version=$2
    mkdir -p "$deps/src"
    (
        cd "$deps/src"
        if [ ! -f "$package.$version.unpacked" ] || [ ! -d "$package" ]; then
            local work
            work=$(mktemp -d "$deps/src/get.XXXXXX")
            (cd "$work" && apt-get source -q "$package=$version" >/dev/null)
            rm -rf "$package" "$package".*.unpacked
            mv "$work"/"$package"-*/ "$package"
            rm -rf "$work"
            touch "$package.$version.unpacked"
        fi
    )
    echo "$deps/src/$package"
}

# Runs the rest of the line with its output in the log $1, shown should it
# fail.
logged() {
    local log=$1
    shift
    "$@" >"$log" 2>&1 || { tail -40 "$log" >&2; echo "windows.sh: failed, see $log" >&2; exit 1; }
}

# Whether library $1 at version $2 is built into the prefix.
built() { [ -f "$prefix/.built-$1-$2" ]; }
mark_built() { touch "$prefix/.built-$1-$2"; }

mkdir -p "$prefix"

if ! built gmp "$gmp_version"; then
    source=$(unpack gmp "$gmp_version")
    # Debian's patch touches configure.ac, and its source has no doc/.
    (cd "$source" && mkdir -p doc && { [ -f doc/Makefile.am ] || printf 'info_TEXINFOS =\n' >doc/Makefile.am; })
    logged "$deps/gmp.log" bash -c "cd '$source' && autoreconf -fi"
    rm -rf "$deps/build/gmp" && mkdir -p "$deps/build/gmp"
    logged "$deps/gmp.log" bash -c "cd '$deps/build/gmp' &&
        '$source/configure' --host=$host --prefix='$prefix' --enable-shared --disable-static CC=$host-gcc-posix &&
        make -j$jobs && make install"
    mark_built gmp "$gmp_version"
fi

if ! built mpfr "$mpfr_version"; then
    source=$(unpack mpfr4 "$mpfr_version")
    rm -rf "$deps/build/mpfr" && mkdir -p "$deps/build/mpfr"
    logged "$deps/mpfr.log" bash -c "cd '$deps/build/mpfr' &&
        '$source/configure' --host=$host --prefix='$prefix' --enable-shared --disable-static \
            --with-gmp='$prefix' CC=$host-gcc-posix &&
        make -j$jobs && make install"
    mark_built mpfr "$mpfr_version"
fi

if ! built googletest "$gtest_version"; then
    rm -rf "$deps/build/googletest"
    logged "$deps/googletest.log" cmake -S /usr/src/googletest -B "$deps/build/googletest" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
    logged "$deps/googletest.log" cmake --build "$deps/build/googletest" -j "$jobs"
    logged "$deps/googletest.log" cmake --install "$deps/build/googletest"
    mark_built googletest "$gtest_version"
fi

if ! built qtbase "$qt_version"; then
    source=$(unpack qt6-base "$qt_version")
    rm -rf "$deps/build/qtbase"
    # Only what the window uses: Core, Gui, Widgets and the Windows platform
    # plugin, drawing with the raster engine (no OpenGL, and no dynamic
    # choice of one: the plugin does not build with either; no image format
    # plugins; Direct2D stays, as the plugin's DirectWrite font database
    # needs it). Debian's source drops the tablet support
    # (src/3rdparty/wintab). Qt's own copies of its
    # third-party libraries, none of the build machine's.
    start=$(date +%s.%N)
    times_before=$(awk '{print $14+$15+$16+$17}' /proc/$$/stat)
    cmake -S "$source" -B "$deps/build/qtbase" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=ON \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF \
        -DFEATURE_dynamicgl=OFF -DFEATURE_vulkan=OFF -DFEATURE_printsupport=OFF -DFEATURE_testlib=OFF \
        -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_tabletevent=OFF \
        -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
        -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
        -DFEATURE_system_doubleconversion=OFF -DFEATURE_icu=OFF >"$deps/qtbase-configure.log" 2>&1 ||
        { tail -40 "$deps/qtbase-configure.log" >&2; exit 1; }
    logged "$deps/qtbase-build.log" cmake --build "$deps/build/qtbase" -j "$jobs"
    logged "$deps/qtbase-install.log" cmake --install "$deps/build/qtbase"
    times_after=$(awk '{print $14+$15+$16+$17}' /proc/$$/stat)
    end=$(date +%s.%N)
    ticks=$(getconf CLK_TCK)
    awk -v start="$start" -v end="$end" -v cpu="$((times_after - times_before))" -v hz="$ticks" \
        'BEGIN { printf "qtbase (shared): %.0f s wall, %.0f s CPU\n", end - start, cpu / hz }' |
        tee "$deps/qtbase-time.txt"
    mark_built qtbase "$qt_version"
fi

echo "Windows libraries ready in $prefix"

# The programs and the tests.
export WINEPREFIX=${WINEPREFIX:-$root/build/wine} WINEDEBUG=${WINEDEBUG:--all}
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"

version=$(sed -n 's/^project(padarray VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
build=$root/build/windows
stage=$build/stage/padarray-$version

# The folder that the installer installs and the zip holds: the window with
# the DLLs it imports that are not Windows' own, Qt's Windows platform plugin
# and style, and the licences; and in command\ the command, which has the
# C++ runtime linked in, with the few DLLs it needs (MPFR, GMP and the C
# runtime under them), so that putting that folder on the PATH puts neither
# Qt nor a C++ runtime there for other programs to pick up. Both programs are stripped of
# their debugging information.
rm -rf "$build/stage" && mkdir -p "$stage/platforms" "$stage/styles" "$stage/licences" "$stage/command"
strip=$host-strip
$strip -o "$stage/padarray.exe" "$build/src/window/padarray.exe"
$strip -o "$stage/command/padarray-batch.exe" "$build/src/batch/padarray-batch.exe"
cp "$prefix/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$prefix/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"

# Where the DLLs that ship come from: the libraries built here and the
# compiler's runtime (libstdc++, libgcc, winpthread).
dll_sources=("$prefix/bin" /usr/lib/gcc/$host/12-posix /usr/$host/lib)
# Windows' own DLLs, which every Windows that Qt 6 runs on (10 and later)
# has: nothing else may be imported without shipping it.
windows_dlls=(advapi32 api-ms-win-core-synch-l1-2-0 api-ms-win-core-winrt-l1-1-0
    api-ms-win-core-winrt-string-l1-1-0 authz comctl32 comdlg32 d3d11 d3d9 dwmapi dwrite dxgi gdi32 imm32
    kernel32 mpr msvcrt netapi32 ole32 oleaut32 setupapi shcore shell32 shlwapi user32 userenv uxtheme
    version winmm ws2_32 wtsapi32)
is_windows_dll() {
    local name=${1,,} own
    for own in "${windows_dlls[@]}"; do [ "$own.dll" = "$name" ] && return 0; done
    return 1
}
# Copies into the folder $1 every DLL that the files after it import, and
# those that they import in turn; fails on a DLL that is neither Windows'
# own nor found.
ship_imports() {
    local into=$1 file dll folder found
    shift
    local pending=("$@")
    while [ ${#pending[@]} -gt 0 ]; do
        file=${pending[0]}
        pending=("${pending[@]:1}")
        for dll in $($host-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p'); do
            is_windows_dll "$dll" && continue
            [ -f "$into/$dll" ] && continue
            found=
            for folder in "${dll_sources[@]}"; do
                if [ -f "$folder/$dll" ]; then found=$folder/$dll; break; fi
            done
            if [ -z "$found" ]; then
                echo "windows.sh: $(basename "$file") imports $dll, which is neither Windows' own nor built here" >&2
                exit 1
            fi
            cp "$found" "$into/"
            pending+=("$into/$dll")
        done
    done
}
ship_imports "$stage" "$stage/padarray.exe" "$stage/platforms/qwindows.dll" "$stage/styles/qwindowsvistastyle.dll"
ship_imports "$stage/command" "$stage/command/padarray-batch.exe"
$strip "$stage"/*.dll "$stage"/*/*.dll
# Windows' own tools want CR LF.
text() { sed 's/$/\r/' "$1" >"$2"; }
text LICENSE "$stage/LICENSE.txt"
qt_source=$(unpack qt6-base "$qt_version")
text "$qt_source/LICENSES/LGPL-3.0-only.txt" "$stage/licences/Qt-LGPL-3.0.txt"
text "$qt_source/LICENSES/GPL-3.0-only.txt" "$stage/licences/GPL-3.0.txt"
text "$(unpack gmp "$gmp_version")/COPYING.LESSERv3" "$stage/licences/GMP-LGPL-3.0.txt"
text "$(unpack mpfr4 "$mpfr_version")/COPYING.LESSER" "$stage/licences/MPFR-LGPL-3.0.txt"
text /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licences/GCC-runtime.txt"
text /usr/share/doc/mingw-w64-common/copyright "$stage/licences/mingw-w64-winpthread.txt"
text packaging/windows/README.txt "$stage/README.txt"

# The zip, for those who do not install, and the installer.
zip_file=$build/padarray-$version-windows.zip
rm -f "$zip_file"
(cd "$build/stage" && zip -qr -X "$zip_file" "padarray-$version")
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DOUTFILE="$build/padarray-$version-setup.exe" \
    packaging/windows/padarray.nsi
echo "Made $build/padarray-$version-setup.exe and $zip_file"

$check || exit 0
bash scripts/check-windows.sh
