#!/usr/bin/env bash
# Installs what is missing, builds the optimised program and runs it. Arguments
# are passed to the program (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh
cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/run -j "$(nproc)" --target ravlin
exec build/run/ravlin --content content "$@"
