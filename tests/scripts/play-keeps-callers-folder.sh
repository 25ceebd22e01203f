#!/usr/bin/env bash
# scripts/play.sh run from another folder starts the host in that folder, so the relative paths
# it is given (--screenshot, --data-dir, --script) are the caller's. A copy of the script runs
# beside stand-ins for the installer, cmake and the host, so nothing is built.
set -euo pipefail
source_dir="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/root/scripts" "$tmp/root/build/release/host" "$tmp/bin" "$tmp/caller"
cp "$source_dir/scripts/play.sh" "$tmp/root/scripts/"
printf '#!/bin/sh\nexit 0\n' >"$tmp/root/scripts/install-deps.sh"
printf '#!/bin/sh\nexit 0\n' >"$tmp/bin/cmake"
printf '#!/bin/sh\necho "host in $(pwd) with $*"\n' >"$tmp/root/build/release/host/glimmerfold"
chmod +x "$tmp/bin/cmake" "$tmp/root/build/release/host/glimmerfold"
caller="$(cd "$tmp/caller" && pwd)"
out="$(cd "$caller" && PATH="$tmp/bin:$PATH" bash "$tmp/root/scripts/play.sh" --screenshot shot.png --data-dir saves)"
expected="host in $caller with --screenshot shot.png --data-dir saves"
if [ "$out" != "$expected" ]; then
  printf 'expected: %s\ngot:      %s\n' "$expected" "$out"
  exit 1
fi
