#!/usr/bin/env bash
# Measures the processor time the game takes while a match is played, beside two Allegro
# windows that do nothing running at the same time, on one private Xvfb display with the
# sound sent to /dev/null: one as Allegro makes it, one with the game's quieter background
# thread (app/system/background.cpp). Prints, for each run, the three and the game's main thread
# (the match and its drawing), the ratio of the game to the plain idle window, and the ratio
# to the idle window on the same background thread; then the lowest and highest ratios.
#   bash scripts/cpu.sh [SECONDS] [DEPTH] [RUNS]   (default 20 seconds each, 16 bits, 1 run)
# The display is the first free one from :140 (DISPLAY_FROM=N to start elsewhere).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
depth=${2:-16}
runs=${3:-1}
source scripts/private_display.sh
start_display "$depth"

# Esc to an idle window, then waits for it to end.
stop_idle() {
    xdotool windowfocus --sync "$2" keydown Escape; sleep 0.2; xdotool keyup Escape
    pid=$1
    stop_program
}

# One run: the idle windows and the game side by side for SECONDS, the game's window in
# front with S pressed now and then so that every kick-off is taken and the match keeps
# going; all are measured over the same seconds, so the machine's other load weighs on
# all alike. Prints four percentages of one core: the idle window, the idle window on the
# quieter background thread, the game, and the game's main thread.
measure() {
    start_program "$root/build/idle_window"
    local idle_pid=$pid idle_window=$window
    title=idle_window_quiet_background start_program "$root/build/idle_window" --quiet-background
    local quiet_pid=$pid quiet_window=$window
    start_program "$root/build/football"
    sleep 1
    local idle_before quiet_before game_before main_before
    idle_before=$(cpu_ticks "$idle_pid")
    quiet_before=$(cpu_ticks "$quiet_pid")
    game_before=$(cpu_ticks "$pid")
    main_before=$(thread_ticks "$pid")
    for _ in $(seq 1 "$seconds"); do
        xdotool keydown s && sleep 0.1 && xdotool keyup s
        sleep 1
    done
    local idle_used=$(($(cpu_ticks "$idle_pid") - idle_before))
    local quiet_used=$(($(cpu_ticks "$quiet_pid") - quiet_before))
    local game_used=$(($(cpu_ticks "$pid") - game_before)) main_used=$(($(thread_ticks "$pid") - main_before))
    end_game
    stop_program
    stop_idle "$idle_pid" "$idle_window"
    stop_idle "$quiet_pid" "$quiet_window"
    awk -v i="$idle_used" -v q="$quiet_used" -v g="$game_used" -v m="$main_used" -v hz="$hz" -v s="$seconds" \
        'BEGIN { f = 100 / hz / s; printf "%.2f %.2f %.2f %.2f\n", i * f, q * f, g * f, m * f }'
}

ratio() { awk -v g="$1" -v i="$2" 'BEGIN { if (i > 0) printf "%.2f", g / i; else print "-" }'; }

# "ratio over N runs: LOW to HIGH" of the words given after the name.
spread() {
    local name=$1
    shift
    echo "$*" | awk -v name="$name" '{ if (NF == 0) { print name ": the idle window took no measurable time"; exit }
        lo = hi = $1; for (i = 2; i <= NF; i++) { if ($i < lo) lo = $i; if ($i > hi) hi = $i }
        printf "%s over %d runs: %.2f to %.2f\n", name, NF, lo, hi }'
}

echo "display $DISPLAY, ${depth}-bit, ${seconds} s a measurement"
ratios="" quiet_ratios=""
for run in $(seq 1 "$runs"); do
    read -r idle quiet game main < <(measure)
    r=$(ratio "$game" "$idle") rq=$(ratio "$game" "$quiet")
    echo "run $run: idle Allegro window ${idle}% of one core (on the quieter background thread ${quiet}%)," \
        "football playing ${game}% (its main thread ${main}%), ratio game/idle: $r (to the quieter idle window: $rq)"
    [ "$r" != - ] && ratios="$ratios $r"
    [ "$rq" != - ] && quiet_ratios="$quiet_ratios $rq"
done
spread "ratio game/idle" $ratios
spread "ratio game/idle on the same background thread" $quiet_ratios
