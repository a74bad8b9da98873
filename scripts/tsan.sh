#!/usr/bin/env bash
# Builds the game with ThreadSanitizer (build-tsan/, unoptimised, a unity build with the line
# tables alone for debug notes, on the data and the icon of the normal build, which must be
# there) and plays a restless minute with it
# on a private Xvfb: switches, pauses, focus changes, then Esc, the close button and SIGTERM
# (tests/windowed/tsan_test.py). Any ThreadSanitizer report fails it. scripts/test.sh runs
# it beside the other tests.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DFOOTBALL_TSAN=ON -DCMAKE_UNITY_BUILD=ON \
      -DFOOTBALL_GENERATED="$PWD/build/generated" >/dev/null
nice -n 10 cmake --build build-tsan -j"$(nproc 2>/dev/null || echo 2)" --target football
echo "ThreadSanitizer build done"
mkdir -p build-tsan/shots
python3 tests/windowed/tsan_test.py restless_minute --game "$PWD/build-tsan/football" \
    --data "$PWD/build/data" --shots "$PWD/build-tsan/shots" --screen 1024x768x24
