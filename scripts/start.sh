#!/usr/bin/env bash
# Installs what is missing, builds the tool and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-dependencies.sh
cmake --preset default
cmake --build --preset default --target padarray
exec ./build/default/src/window/padarray "$@"
