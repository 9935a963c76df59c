#!/usr/bin/env bash
# Installs what building and running the tool needs (compiler, CMake, Ninja,
# Qt) when it is missing, builds both programs (without the tests), says
# where each is, and starts the window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-dependencies.sh --tool
cmake --preset default
cmake --build --preset default --target padarray padarray-batch
echo "The window:  build/default/src/window/padarray"
echo "The command: build/default/src/batch/padarray-batch (padarray-batch --help)"
exec ./build/default/src/window/padarray "$@"
