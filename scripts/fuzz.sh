#!/usr/bin/env bash
# Builds the libFuzzer programs with clang and runs one of them.
# Usage: scripts/fuzz.sh NAME [SECONDS]   (NAME as in tests/fuzz/NAME.cpp)
set -euo pipefail
cd "$(dirname "$0")/.."
# Lets ccache reuse objects between clones of the repository in other folders.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
name=${1:?usage: scripts/fuzz.sh NAME [SECONDS]}
seconds=${2:-120}
bash scripts/bootstrap.sh
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DRAVLIN_SANITIZE=ON -DRAVLIN_TESTS=ON -DRAVLIN_FUZZ=ON >/dev/null
cmake --build build/fuzz --target "fuzz_$name"
corpus=$(mktemp -d)
cp -r "tests/fuzz/corpus/$name/." "$corpus/" 2>/dev/null || true
exec "build/fuzz/tests/fuzz/fuzz_$name" -max_total_time="$seconds" "$corpus"
