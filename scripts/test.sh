#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, with the
# "test" preset or the one named as the argument.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-test}"
bash scripts/install-dependencies.sh
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset"
