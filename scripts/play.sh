#!/usr/bin/env bash
# Builds the game and starts the desktop host. Extra arguments go to the host (see --help);
# relative paths in them (--script, --screenshot, --data-dir, ...) are from the caller's folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
(
  cd "$root"
  bash scripts/install-deps.sh
  cmake --preset release >/dev/null
  cmake --build --preset release --target glimmerfold
)
exec "$root/build/release/host/glimmerfold" "$@"
