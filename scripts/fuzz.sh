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
# FUZZ_RUNS bounds each target by a count of inputs from a fixed seed instead of by time, so a
# run (CI's) is the same run on every machine: what it finds, it finds every time.
limit=(-max_total_time="$seconds")
if [ -n "${FUZZ_RUNS:-}" ]; then limit=(-runs="$FUZZ_RUNS" -seed=1); fi
build=build/fuzz
# Optimised with the sanitizers on, so more inputs fit the time.
CC=clang-16 CXX=clang++-16 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGF_SANITIZE=ON \
  -DGF_FUZZ=ON -DGF_BUILD_TESTS=OFF -DGF_BUILD_BENCHMARKS=OFF >/dev/null
# Each target with its seed corpus in tests/fixtures/fuzz/<target>/ (and a dictionary beside it
# where one helps).
targets=(layout inventory_block player_block state_block tile_map save_slot embedded_save shop_block png)
cmake --build "$build" $(printf -- '--target fuzz_%s ' "${targets[@]}") -j"${GF_JOBS:-6}"

# The layout reader also starts from every layout file we ship.
mkdir -p "$build/corpus/layout"
find assets tests/fixtures/layouts -name '*.layout' -exec cp {} "$build/corpus/layout/" \;

# New inputs go to a scratch corpus; the seeds stay as they are. Standard output (the game log
# and the XML error reports of damaged inputs) is closed; findings report on standard error
# and are left in build/fuzz/findings/ (build/fuzz/fuzz/fuzz_<target> FILE replays one).
mkdir -p "$build/findings"
for t in "${targets[@]}"; do
  echo "fuzzing $t (${limit[*]})"
  mkdir -p "$build/corpus/$t"
  extra=()
  [ -f "tests/fixtures/fuzz/$t.dict" ] && extra+=("-dict=tests/fixtures/fuzz/$t.dict")
  # An input slower than a minute counts as a hang: the formats' limits keep honest inputs far below.
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$build/fuzz/fuzz_$t" "${extra[@]}" "${limit[@]}" -max_len=6144 -timeout=60 \
    -rss_limit_mb=2560 -close_fd_mask=1 -artifact_prefix="$build/findings/$t-" \
    "$build/corpus/$t" "tests/fixtures/fuzz/$t"
done
