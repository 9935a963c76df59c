#!/usr/bin/env bash
# Installs what building and running the tool needs (compiler, CMake, Ninja,
# Qt) when it is missing, builds the tool alone and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-dependencies.sh --tool
cmake --preset default
cmake --build --preset default --target padarray
exec ./build/default/src/window/padarray "$@"
