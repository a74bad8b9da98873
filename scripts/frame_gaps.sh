#!/usr/bin/env bash
# Measures, from outside the game, how evenly its pictures reach the X server during play:
# the gaps between the window's DAMAGE reports (tools/frame_gaps.cpp) over SECONDS of play,
# on a private 1920x1080 Xvfb of DEPTH bits, the game started with the ARGS given (none:
# the plain window; --scale 2, --fullscreen). The player runs right and left and presses S
# now and then, so the view pans and the home restarts go on. Gaps over 100 ms are the
# match standing still (a restart's pause, a wait for S), not frames of play: counted apart.
#   bash scripts/frame_gaps.sh [SECONDS] [DEPTH] [ARGS...]   (default 20 s, 16 bits)
# The display is the first free one from :140 (DISPLAY_FROM=N to start elsewhere).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
depth=${2:-16}
shift $(( $# < 2 ? $# : 2 ))
source scripts/private_display.sh
start_display "$depth" 1920x1080

start_program "$root/build/football" "$@"
xdotool key s
sleep 0.5
(   # the player: keys on the game's window while the probe measures
    end=$(( $(date +%s) + seconds + 1 ))
    while [ "$(date +%s)" -lt "$end" ]; do
        xdotool keydown Right; sleep 0.8; xdotool keyup Right key s
        xdotool keydown Left; sleep 0.5; xdotool keyup Left key s
    done
) & player=$!
"$root/build/frame_gaps" "$window" "$seconds" > "$work/gaps"
wait "$player" || true
end_game
stop_program

# The gaps of play: how many, the lowest, median, 5th and 95th percentile and highest, the
# 95th percentile of the distance from 35 ms, and the share within 2 ms of 35 ms.
python3 - "$work/gaps" "${depth}-bit${*:+ $*}" <<'STATS'
import sys
gaps = [float(line) for line in open(sys.argv[1])]
play = sorted(g for g in gaps if g <= 100)
if not play:
    sys.exit("%s: no frames of play" % sys.argv[2])
off = sorted(abs(g - 35) for g in play)
pct = lambda a, p: a[int((len(a) - 1) * p / 100)]
print("%s: %d gaps of play, min %.1f / p5 %.1f / median %.1f / p95 %.1f / max %.1f ms; 95%% within %.1f ms "
      "of 35 ms; %.1f%% within 2 ms; %d stills over 100 ms"
      % (sys.argv[2], len(play), play[0], pct(play, 5), pct(play, 50), pct(play, 95), play[-1], pct(off, 95),
         100.0 * sum(d <= 2 for d in off) / len(off), len(gaps) - len(play)))
STATS
