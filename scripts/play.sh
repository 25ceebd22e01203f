#!/usr/bin/env bash
# Builds the game and starts the desktop host. Extra arguments go to the host (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target glimmerfold
exec build/release/host/glimmerfold "$@"
