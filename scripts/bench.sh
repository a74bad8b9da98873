#!/usr/bin/env bash
# The match code's benchmark: football-sim plays a long scripted match (500,000 ticks of
# runs, passes, shots and tackles from a seeded script) with its trace written to a file,
# and the frames it played are divided by the wall-clock time it took.
#   bash scripts/bench.sh [TICKS] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
ticks=${1:-500000}
seed=${2:-1}
bash scripts/build.sh >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 -c "
import sys; sys.path.insert(0, 'tests/sim')
import simcheck
open('$work/script.txt', 'w').write(simcheck.varied_script($seed, $ticks))"

start=$(date +%s.%N)
build/football-sim --seed "$seed" --data build/data --script "$work/script.txt" --trace "$work/trace.jsonl"
end=$(date +%s.%N)
frames=$(grep -c '"ev":"frame"' "$work/trace.jsonl" || true)
size=$(du -h "$work/trace.jsonl" | cut -f1)
awk -v f="$frames" -v a="$start" -v b="$end" -v s="$size" 'BEGIN {
    t = b - a
    printf "%d frames in %.2f s: %.0f frames per second (%.4f ms a frame), trace %s\n", f, t, f / t, 1000 * t / f, s }'
