#!/usr/bin/env bash
# Installs what is missing and builds into build/: everything (the game, its assets, the
# tools and the tests), or only the targets named.
#   bash scripts/build.sh [TARGET ...]      (scripts/run.sh: football assets)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build -j"$(nproc 2>/dev/null || echo 2)" "${targets[@]}"
