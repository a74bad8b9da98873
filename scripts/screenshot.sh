#!/usr/bin/env bash
# The README's screenshot, made headless: football-sim plays the start of a match from a
# fixed script and seed and saves every picture it draws; one of them becomes
# docs/screenshot.png.
#   bash scripts/screenshot.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The kick-off taken, then a run to the right with the ball toward the away half.
printf '1 S\n25 RIGHT\n10 RIGHT UP\n' > "$work/script.txt"
build/football-sim --seed 3 --data build/data --script "$work/script.txt" --trace /dev/null --pictures "$work/pics"
last=$(ls "$work/pics" | tail -1)
mkdir -p docs
convert "$work/pics/$last" -strip docs/screenshot.png
echo "docs/screenshot.png: picture $last of the scripted match"
