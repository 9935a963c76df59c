#!/usr/bin/env bash
# Cross-builds the generation library and its tests for 64-bit ARM Linux
# (aarch64) and runs them under qemu-user: Debian's cross compiler
# (g++-aarch64-linux-gnu), the arm64 GoogleTest, MPFR and GMP through
# multiarch (the arm64 architecture is added to dpkg if it is not there yet).
# The window and saving are not built; their tests run on x86-64.
#
# Arguments go to ctest, e.g. bash scripts/test-aarch64.sh -R SoftExtended
set -euo pipefail
cd "$(dirname "$0")/.."

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    echo "Adding the arm64 architecture to dpkg"
    "${sudo_cmd[@]}" dpkg --add-architecture arm64
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
fi
bash scripts/install-dependencies.sh cmake ninja-build g++-aarch64-linux-gnu qemu-user \
    libgtest-dev:arm64 libmpfr-dev:arm64 libgmp-dev:arm64

# The test programs of tests/generation, the only ones that ctest finds in
# that directory.
targets=(generation_tests reference_tests extended_tests)

cmake --preset aarch64
cmake --build --preset aarch64 --target "${targets[@]}"
# Each program runs under qemu-aarch64 (the toolchain's emulator), also when
# ctest lists its tests.
ctest --test-dir build/aarch64/tests/generation --output-on-failure -j "$(nproc)" "$@"
