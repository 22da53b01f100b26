#!/usr/bin/env bash
# Installs what is missing, builds the optimised program and runs it. Arguments
# are passed to the program (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
# Lets ccache reuse objects between clones of the repository in other folders.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
bash scripts/bootstrap.sh
cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/run -j "$(nproc)" --target ravlin
exec build/run/ravlin --content content "$@"
