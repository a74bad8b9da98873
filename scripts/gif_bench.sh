#!/usr/bin/env bash
# The GIF export's speed and size: a headless match's first SECONDS (default 10) written as a
# GIF by tools/gif_bench, three runs; prints the time, the processor time and the file's size.
#   bash scripts/gif_bench.sh [SECONDS] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build -j2 --target gif_bench assets >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for run in 1 2 3; do
    line=$(build/gif_bench build/data "$out/clip.gif" "${1:-10}" "${2:-1}")
    echo "run $run: $line, $(stat -c %s "$out/clip.gif") bytes"
done
