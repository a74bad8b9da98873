#!/usr/bin/env bash
# Regenerates the golden traces (tests/golden/*.trace) from their scripts with football-sim.
# Regenerate ONLY for an intended change of the match's behaviour, and name that change and
# why in the commit message: the stored traces are what every other change is checked
# against (ctest -R golden_traces), so a trace that differs is otherwise a fault to fix.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
python3 tests/golden/golden.py --sim build/football-sim --data build/data regenerate
