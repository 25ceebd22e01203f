#!/usr/bin/env bash
# Builds the fuzz targets with clang (sanitizers on) and runs each for a bounded time from its
# seed corpus in tests/fixtures/fuzz/. FUZZ_SECONDS sets the time per target (default 60).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# The game is C++20 (aggregates built with parentheses among it): clang 16 or later.
clang_packages=(clang-16 libclang-rt-16-dev)
missing=()
for p in "${clang_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
seconds="${FUZZ_SECONDS:-60}"
build=build/fuzz
CC=clang-16 CXX=clang++-16 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGF_SANITIZE=ON -DGF_FUZZ=ON \
  -DGF_BUILD_TESTS=OFF -DGF_BUILD_BENCHMARKS=OFF >/dev/null
# Each target with its seed corpus under tests/fixtures/fuzz/.
targets=(inventory_block tile_map player_block state_block save_slot)
cmake --build "$build" $(printf -- '--target fuzz_%s ' "${targets[@]}") -j6
# New inputs go to a scratch corpus; the seeds stay as they are. Standard output (the XML
# error reports of damaged inputs) is closed; crashes still report on standard error.
for t in "${targets[@]}"; do
  echo "fuzzing $t for ${seconds} s"
  mkdir -p "$build/corpus/$t"
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -close_fd_mask=1 -artifact_prefix="$build/$t-" \
    "$build/corpus/$t" "tests/fixtures/fuzz/$t"
done
