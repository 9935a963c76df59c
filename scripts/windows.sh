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
    sources=/etc/apt/sources.list.d/debian.sources
    if [ -f "$sources" ]; then
        sed 's/^Types: deb$/Types: deb-src/' "$sources" >/etc/apt/sources.list.d/padarray-deb-src.sources
    else
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >/etc/apt/sources.list.d/padarray-deb-src.list
    fi
    DEBIAN_FRONTEND=noninteractive apt-get update -q
fi

# The versions built; a change rebuilds that library.
gmp_version=$(dpkg-query -W -f='${source:Version}' libgmp-dev)
mpfr_version=$(dpkg-query -W -f='${source:Version}' libmpfr-dev)
qt_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
gtest_version=$(dpkg-query -W -f='${Version}' googletest)

# Unpacks Debian's source package $1 at version $2 (its patches applied)
# into $deps/src and prints its folder.
unpack() {
    local package=$1 version=$2
    mkdir -p "$deps/src"
    (
        cd "$deps/src"
        if [ ! -f "$package.$version.unpacked" ]; then
            rm -rf "$package"
            local work
            work=$(mktemp -d "$deps/src/get.XXXXXX")
            (cd "$work" && apt-get source -q "$package=$version" >/dev/null)
            mv "$work"/"$package"-*/ "$package"
            rm -rf "$work"
            touch "$package.$version.unpacked"
        fi
    )
    echo "$deps/src/$package"
}

# Whether library $1 at version $2 is built into the prefix.
built() { [ -f "$prefix/.built-$1-$2" ]; }
mark_built() { touch "$prefix/.built-$1-$2"; }

mkdir -p "$prefix"

if ! built gmp "$gmp_version"; then
    source=$(unpack gmp "$gmp_version")
    # Debian's patch touches configure.ac, and its source has no doc/.
    (cd "$source" && mkdir -p doc && { [ -f doc/Makefile.am ] || printf 'info_TEXINFOS =\n' >doc/Makefile.am; } &&
        autoreconf -fi >/dev/null)
    rm -rf "$deps/build/gmp" && mkdir -p "$deps/build/gmp"
    (cd "$deps/build/gmp" &&
        "$source/configure" -q --host=$host --prefix="$prefix" --enable-shared --disable-static \
            CC=$host-gcc-posix &&
        make -s -j"$jobs" && make -s install)
    mark_built gmp "$gmp_version"
fi

if ! built mpfr "$mpfr_version"; then
    source=$(unpack mpfr4 "$mpfr_version")
    rm -rf "$deps/build/mpfr" && mkdir -p "$deps/build/mpfr"
    (cd "$deps/build/mpfr" &&
        "$source/configure" -q --host=$host --prefix="$prefix" --enable-shared --disable-static \
            --with-gmp="$prefix" CC=$host-gcc-posix &&
        make -s -j"$jobs" && make -s install)
    mark_built mpfr "$mpfr_version"
fi

if ! built googletest "$gtest_version"; then
    rm -rf "$deps/build/googletest"
    cmake -S /usr/src/googletest -B "$deps/build/googletest" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -Dgtest_disable_pthreads=OFF >/dev/null
    cmake --build "$deps/build/googletest" -j "$jobs"
    cmake --install "$deps/build/googletest" >/dev/null
    mark_built googletest "$gtest_version"
fi

if ! built qtbase "$qt_version"; then
    source=$(unpack qt6-base "$qt_version")
    rm -rf "$deps/build/qtbase"
    # Only what the window uses: Core, Gui, Widgets and the Windows platform
    # plugin, drawing with the raster engine (no OpenGL, and no dynamic
    # choice of one: the plugin does not build with either). Debian's source
    # drops the tablet support (src/3rdparty/wintab). Qt's own copies of its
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
        -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
        -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
        -DFEATURE_system_doubleconversion=OFF -DFEATURE_icu=OFF >"$deps/qtbase-configure.log"
    cmake --build "$deps/build/qtbase" -j "$jobs" >"$deps/qtbase-build.log"
    cmake --install "$deps/build/qtbase" >/dev/null
    times_after=$(awk '{print $14+$15+$16+$17}' /proc/$$/stat)
    end=$(date +%s.%N)
    ticks=$(getconf CLK_TCK)
    awk -v start="$start" -v end="$end" -v cpu="$((times_after - times_before))" -v hz="$ticks" \
        'BEGIN { printf "qtbase (shared): %.0f s wall, %.0f s CPU\n", end - start, cpu / hz }' |
        tee "$deps/qtbase-time.txt"
    mark_built qtbase "$qt_version"
fi

echo "Windows libraries ready in $prefix"
