#!/usr/bin/env bash
# Installs what is missing, builds the game and its assets, and starts a match.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
cd build/data   # the game reads its pictures, sounds and text files from where it runs
exec ../football
