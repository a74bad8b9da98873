#!/usr/bin/env bash
# Measures, from outside the game, the delay from a key press sent with xdotool to the first
# frame drawn after it, on a private Xvfb display (tools/key_latency.cpp times it: the key
# press as delivered to the window, the drawing as reported by the X server's DAMAGE
# extension). Each run starts the game and measures
#   - the kick-off's wait for S: the set-up picture stays still until S, and the first frame
#     of play is drawn as soon as S is seen, so the first drawing is the frame acting on it;
#   - arrows during play, pressed at random moments between frames: the next frame drawn,
#     which reads the keys as it starts.
#   bash scripts/latency.sh [RUNS] [DEPTH] [PRESSES]   (default 5 runs, 16 bits, 10 presses)
# The display is the first free one from :140 (DISPLAY_FROM=N to start elsewhere).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
depth=${2:-16}
presses=${3:-10}
source scripts/private_display.sh
start_display "$depth"

probe="$root/build/key_latency"
echo "display $DISPLAY, ${depth}-bit, $runs runs"
for run in $(seq 1 "$runs"); do
    start_program "$root/build/football"
    # The kick-off picture is drawn once; nothing is drawn for 0.5 s: the game waits for S.
    echo "waiting-for-S $("$probe" "$window" s 500)" >> "$work/figures"
    sleep 0.5
    for i in $(seq 1 "$presses"); do
        key=Right; [ $((i % 2)) = 0 ] && key=Left
        figure=$("$probe" "$window" "$key" 0)
        # A restart of the home team waits for S: take it; this press is not counted.
        if [ "$figure" = still ]; then xdotool key s; else echo "in-play $figure" >> "$work/figures"; fi
        sleep 0.2
    done
    end_game
    stop_program
done

# Per kind: the lowest, median and highest delay from the key reaching the window to the
# frame, the same by the X server's clock, and from starting xdotool.
awk '$2 == "none" { missed[$1]++; next }
     { n[$1]++; k[$1, n[$1]] = $2; s[$1, n[$1]] = $3; x[$1, n[$1]] = $4 }
     function stats(a, kind, count,   i, j, t, v) {
         for (i = 1; i <= count; i++) v[i] = a[kind, i]
         for (i = 2; i <= count; i++) for (j = i; j > 1 && v[j - 1] > v[j]; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
         return sprintf("%.1f / %.1f / %.1f", v[1], v[int((count + 1) / 2)], v[count])
     }
     END {
         for (kind in n) {
             printf "%s, %d presses: key to frame %s ms (min / median / max), by the X server clock %s ms, from starting xdotool %s ms\n",
                 kind, n[kind], stats(k, kind, n[kind]), stats(s, kind, n[kind]), stats(x, kind, n[kind])
         }
         # In play that is a home restart that began just before the press and waits for S;
         # at the kick-off it is the game not acting on S at all.
         for (kind in missed)
             printf "%s: %d presses with no frame within 3 s%s, not counted\n", kind, missed[kind],
                 kind == "in-play" ? " (the match stopped to wait for S at a home restart)" : ""
     }' "$work/figures"
