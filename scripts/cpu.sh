#!/usr/bin/env bash
# Measures the processor time the game takes while a match is played, beside an Allegro
# window that does nothing running at the same time, on one private Xvfb display with the
# sound sent to /dev/null, and prints the ratio of the two for each run, then the lowest and
# highest.
#   bash scripts/cpu.sh [SECONDS] [DEPTH] [RUNS]   (default 20 seconds each, 16 bits, 1 run)
# The display is the first free one from :140 (DISPLAY_FROM=N to start elsewhere).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
depth=${2:-16}
runs=${3:-1}
source scripts/private_display.sh
start_display "$depth"

# One run: the idle window and the game side by side for SECONDS, the game's window in
# front with S pressed now and then so that every kick-off is taken and the match keeps
# going; both are measured over the same seconds, so the machine's other load weighs on
# both alike. Prints the two percentages of one core.
measure() {
    start_program "$root/build/idle_window"
    local idle_pid=$pid idle_window=$window
    start_program "$root/build/football"
    sleep 1
    local idle_before game_before
    idle_before=$(cpu_ticks "$idle_pid")
    game_before=$(cpu_ticks "$pid")
    for _ in $(seq 1 "$seconds"); do
        xdotool keydown s && sleep 0.1 && xdotool keyup s
        sleep 1
    done
    local idle_used=$(($(cpu_ticks "$idle_pid") - idle_before)) game_used=$(($(cpu_ticks "$pid") - game_before))
    end_game
    stop_program
    xdotool windowfocus --sync "$idle_window" keydown Escape; sleep 0.2; xdotool keyup Escape
    pid=$idle_pid
    stop_program
    awk -v i="$idle_used" -v g="$game_used" -v hz="$hz" -v s="$seconds" \
        'BEGIN { printf "%.2f %.2f\n", 100 * i / hz / s, 100 * g / hz / s }'
}

echo "display $DISPLAY, ${depth}-bit, ${seconds} s a measurement"
ratios=""
for run in $(seq 1 "$runs"); do
    read -r idle game < <(measure)
    ratio=$(awk -v g="$game" -v i="$idle" 'BEGIN { if (i > 0) printf "%.2f", g / i; else print "-" }')
    echo "run $run: idle Allegro window ${idle}%, football playing ${game}% of one core, ratio game/idle: $ratio"
    [ "$ratio" != - ] && ratios="$ratios $ratio"
done
echo "$ratios" | awk '{ if (NF == 0) { print "ratio game/idle: the idle window took no measurable time"; exit }
    lo = hi = $1; for (i = 2; i <= NF; i++) { if ($i < lo) lo = $i; if ($i > hi) hi = $i }
    printf "ratio game/idle over %d runs: %.2f to %.2f\n", NF, lo, hi }'
