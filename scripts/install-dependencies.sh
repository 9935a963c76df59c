#!/usr/bin/env bash
# Installs, through apt, whatever this project needs and the machine lacks
# (Debian 12). Safe to run again: it installs nothing when all is present.
#
#   install-dependencies.sh            the tool, its tests, benchmarks,
#                                      sanitizers and fuzzing
#   install-dependencies.sh --tool     building and running the tool alone
#   install-dependencies.sh --package  building and checking its Debian package
#   install-dependencies.sh --aarch64  cross-building the generation tests for
#                                      64-bit ARM and running them under qemu
#   install-dependencies.sh NAME...    those packages
#
# The options and names may be combined.
set -euo pipefail

tool=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev fonts-dejavu-core
    # The extended format's sine and cosine: GNU MPFR on GMP.
    libmpfr-dev libgmp-dev)
tests=(libgtest-dev libbenchmark-dev clang-14 libclang-rt-14-dev
    # The file tests: access lists and extended attributes, a small ext2 disk.
    acl attr e2fsprogs
    # The command's tests: the SVG document type and the manual page.
    libxml2-dev w3c-sgml-lib groff-base)
# dpkg-shlibdeps (dpkg-dev) and file work out the package's dependencies;
# the rest checks the package and starts it once installed.
packaging=(dpkg-dev file lintian appstream xvfb xauth xdotool)
# Debian's cross compiler and the arm64 libraries through multiarch (the
# arm64 architecture is added to dpkg when they are installed).
aarch64=(cmake ninja-build g++-aarch64-linux-gnu qemu-user libgtest-dev:arm64 libmpfr-dev:arm64
    libgmp-dev:arm64)

[ $# -gt 0 ] || set -- --tool --tests
packages=()
for argument in "$@"; do
    case "$argument" in
        --tool) packages+=("${tool[@]}") ;;
        --tests) packages+=("${tool[@]}" "${tests[@]}") ;;
        --package) packages+=("${tool[@]}" "${packaging[@]}") ;;
        --aarch64) packages+=("${aarch64[@]}") ;;
        -*) echo "install-dependencies.sh: unknown option $argument" >&2; exit 2 ;;
        *) packages+=("$argument") ;;
    esac
done

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
    if printf '%s\n' "${missing[@]}" | grep -q ':arm64$' &&
        ! dpkg --print-foreign-architectures | grep -qx arm64; then
        echo "Adding the arm64 architecture to dpkg"
        "${sudo_cmd[@]}" dpkg --add-architecture arm64
    fi
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
        -o DPkg::Lock::Timeout=600 "${missing[@]}"
fi
