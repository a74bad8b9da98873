#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit tests, the headless match
# replays and the windowed tests (each on its own private Xvfb, tests/windowed/harness.py);
# meanwhile it builds the unit tests and the headless runner again with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan/) and runs the unit tests and shorter replays there,
# and builds the game with ThreadSanitizer (build-tsan/) for a restless minute in a window.
#
# The three run side by side: the windowed tests mostly wait on the game's clock, so they
# share the processors with the replays and the sanitizer build, which run at a lower
# priority so that the game in its window keeps its timing.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
logs=$(mktemp -d /tmp/football-test-XXXXXX)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$logs"' EXIT

bash scripts/build.sh
began=$(date +%s)
stamp() { echo "[$(( $(date +%s) - began )) s] $*"; }

# Under the sanitizers: only what those tests run, as a unity build (a few files that each
# include several, the headers read once), on the data and the icon of the normal build.
# Optimised a little (-O1, as AddressSanitizer advises): a third longer to build than
# unoptimised, and the long matches of its tests run three times as fast, which the suite
# gains back twice over. Its debug notes are the line tables alone, all that a report's
# stack needs.
sanitized() {
    renice -n 10 -p "$BASHPID" >/dev/null
    cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" -DFOOTBALL_SANITIZE=ON -DCMAKE_UNITY_BUILD=ON \
          -DFOOTBALL_TEST_DATA="$PWD/build/data" -DFOOTBALL_GENERATED="$PWD/build/generated" >/dev/null
    cmake --build build-asan -j"$jobs" --target unit_tests app_tests rules_alone football-sim
    stamp "sanitizer build done"
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    # Most of its longest tests wait on the network (the relay's delays, a stall's ten
    # seconds, a guest's return): twice as many at a time as there are processors.
    (cd build-asan && ctest --output-on-failure -j"$((jobs * 2))" -LE windowed)
}

replays() {
    renice -n 5 -p "$BASHPID" >/dev/null
    cd build && ctest --output-on-failure -j"$jobs" -LE windowed
}

# Six at a time: they mostly wait on the game's clock, each on its own display.
windowed() {
    cd build && ctest --output-on-failure -j6 -L windowed
}

# The game's threads under ThreadSanitizer (scripts/tsan.sh: its build at a low priority).
threads() {
    bash scripts/tsan.sh
}

stamp "unit tests and replays, windowed tests and the sanitizer build start side by side"
sanitized >"$logs/asan" 2>&1 &
asan=$!
windowed >"$logs/windowed" 2>&1 &
win=$!
threads >"$logs/tsan" 2>&1 &
tsan=$!
status=0
echo "== unit tests and replays"
( replays ) || status=1
stamp "unit tests and replays done"
wait $win || status=1
echo "== windowed tests"
cat "$logs/windowed"
stamp "windowed tests done"
wait $tsan || status=1
echo "== the game under ThreadSanitizer, a restless minute in a window"
cat "$logs/tsan"
stamp "ThreadSanitizer stage done"
wait $asan || status=1
echo "== the sanitizer build and the tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cat "$logs/asan"
stamp "all done"

[ $status -eq 0 ] || { echo "test: FAILED" >&2; exit 1; }
echo "test: all passed"
