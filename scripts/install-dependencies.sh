#!/usr/bin/env bash
# Installs, through apt, whatever this project needs and the machine lacks
# (Debian 12). Safe to run again: it installs nothing when all is present.
# Given package names, it sees to those instead.
set -euo pipefail

packages=("$@")
[ ${#packages[@]} -gt 0 ] || packages=(
    cmake ninja-build g++ pkg-config
    libgtest-dev libbenchmark-dev
    qt6-base-dev libgl-dev fonts-dejavu-core
    clang-14 libclang-rt-14-dev
    # The file tests: access lists and extended attributes, a small ext2 disk.
    acl attr e2fsprogs
    # The command's tests: the SVG document type and the manual page.
    libxml2-dev w3c-sgml-lib groff-base
)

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
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
