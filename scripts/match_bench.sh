#!/usr/bin/env bash
# What the match as a value costs: one step, one copy of it (its size in bytes beside), and
# eight steps again after a snapshot is put back (tools/match_bench.cpp, Google Benchmark).
# Arguments go to Google Benchmark, e.g. --benchmark_repetitions=3.
#   bash scripts/match_bench.sh [--benchmark_...]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build -j2 --target match_bench assets >/dev/null
build/match_bench build/data "$@"
