#!/usr/bin/env bash
# Builds the optimised benchmarks and runs them. Extra arguments go to Google Benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target gf_bench
exec build/release/bench/gf_bench "$@"
