#!/usr/bin/env bash
# Builds the optimised benchmarks and runs them. Extra arguments go to Google Benchmark.
# Only the table is printed: the build speaks only when it fails, and the game's log goes to
# build/release/bench/gf_bench.log.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
if ! build_output=$(cmake --build --preset release --target gf_bench 2>&1); then
    printf '%s\n' "$build_output" >&2
    exit 1
fi
export GF_BENCH_LOG="$PWD/build/release/bench/gf_bench.log"
: >"$GF_BENCH_LOG"
exec build/release/bench/gf_bench "$@"
