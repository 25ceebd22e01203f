#!/usr/bin/env bash
# Builds the layout reader's fuzz target with clang and runs it for a bounded time (seconds,
# 25 by default) over a corpus seeded from every layout file in assets/, the test fixtures and
# fuzz/seeds/.
# Exits non-zero when the fuzzer finds a crash, a leak or undefined behaviour; the input that
# did it is left in build/fuzz-layout/findings/; build/fuzz-layout/fuzz/fuzz_layout FILE replays it
# with the log. The build is optimised, so more inputs fit the time (scripts/fuzz.sh keeps its own).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-25}"

# clang and its libFuzzer runtime, only for this build (the version scripts/fuzz.sh uses).
need=()
for p in clang-16 libclang-rt-16-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

build=build/fuzz-layout
CC=clang-16 CXX=clang++-16 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGF_SANITIZE=ON \
  -DGF_FUZZ=ON -DGF_BUILD_TESTS=OFF -DGF_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target fuzz_layout -j"${GF_JOBS:-6}"

corpus="$build/corpus"
findings="$build/findings"
mkdir -p "$corpus" "$findings"
find assets tests/fixtures/layouts fuzz/seeds -name '*.layout' -exec cp {} "$corpus/" \;

# An input slower than a minute counts as a hang: every limit of the format keeps honest inputs
# far below that, even a screen of the largest particle systems under the sanitizers.
echo "Fuzzing the layout reader for ${seconds} s"
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  "$build/fuzz/fuzz_layout" "$corpus" -dict=fuzz/layout.dict -max_total_time="$seconds" -max_len=6144 \
  -timeout=60 -rss_limit_mb=2560 -artifact_prefix="$findings/" -print_final_stats=1 \
  -close_fd_mask=1  # the game log (standard output) is off; findings go to standard error
