#!/usr/bin/env bash
# Installs what is missing, builds the game and its assets (not the tests and tools), and
# starts the title menu; arguments, when given, go to the game instead (bash scripts/run.sh
# --scale 2 starts a match at scale 2).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh football assets
cd build/data   # the game reads its pictures, sounds and text files from where it runs
if [ "$#" -eq 0 ]; then exec ../football --menu; fi
exec ../football "$@"
