#!/usr/bin/env bash
# Installs what is missing, builds the game and its assets, and starts a match.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc 2>/dev/null || echo 2)"
cd build/data   # the game reads its pictures, sounds and text files from where it runs
exec ../football
