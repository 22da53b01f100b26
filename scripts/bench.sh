#!/usr/bin/env bash
# Builds the optimised benchmarks and runs them (not part of the tests).
set -euo pipefail
cd "$(dirname "$0")/.."
# Lets ccache reuse objects between clones of the repository in other folders.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
bash scripts/bootstrap.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DRAVLIN_BENCH=ON >/dev/null
cmake --build build/bench -j "$(nproc)"
for program in build/bench/bench/bench_*; do
  [ -x "$program" ] && "$program" "$@"
done
