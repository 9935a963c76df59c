#!/usr/bin/env bash
# Cross-builds the generation library and its tests for 64-bit ARM Linux
# (aarch64) and runs them under qemu-user: Debian's cross compiler
# (g++-aarch64-linux-gnu), the arm64 GoogleTest, MPFR and GMP through
# multiarch, as install-dependencies.sh --aarch64 installs them.
# The window and saving are not built; their tests run on x86-64.
#
# Arguments go to ctest, e.g. bash scripts/test-aarch64.sh -R SoftExtended
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-dependencies.sh --aarch64

# Every target of tests/generation, as CMake declares them: the test programs
# that ctest finds in that directory and what they link.
cmake --preset aarch64
cmake --build --preset aarch64 --target tests/generation/all
# Each program runs under qemu-aarch64 (the toolchain's emulator), also when
# ctest lists its tests.
ctest --test-dir build/aarch64/tests/generation --output-on-failure -j "$(nproc)" "$@"
