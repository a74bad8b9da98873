#!/usr/bin/env bash
# Measures the processor time the game takes while a match is played (in the plain window,
# at --scale 2 and with --fullscreen), beside an Allegro window that does nothing, on one
# private 1920x1080 24-bit Xvfb display with the sound sent to /dev/null. The X server's own
# time is shown beside each: what the game sends it to draw.
#   bash scripts/cpu_scales.sh [SECONDS]      (default 20 seconds each)
# scripts/cpu.sh gives the plain window's ratio to the idle window over repeated runs.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
source scripts/private_display.sh
start_display 24 1920x1080

# Runs PROGRAM [ARGS] in build/data for SECONDS; with "play", S is pressed now and then so
# that every kick-off is taken and the match keeps going. Prints the percentage of one core
# that the program took, and that the X server took meanwhile.
measure() {
    local mode=$1 program=$2
    shift 2
    start_program "$program" "$@"
    sleep 1
    local before after x_before x_after
    before=$(cpu_ticks "$pid")
    x_before=$(cpu_ticks "$xvfb")
    for _ in $(seq 1 "$seconds"); do
        [ "$mode" = play ] && xdotool keydown s && sleep 0.1 && xdotool keyup s
        sleep 1
    done
    after=$(cpu_ticks "$pid")
    x_after=$(cpu_ticks "$xvfb")
    end_game
    stop_program
    awk -v t=$((after - before)) -v x=$((x_after - x_before)) -v hz="$hz" -v s="$seconds" \
        'BEGIN { printf "%.2f %.2f", 100 * t / hz / s, 100 * x / hz / s }'
}

report() { # NAME "GAME XSERVER"
    set -- "$1" $2
    printf "%-28s %6s%% of one core   (X server %6s%%)\n" "$1:" "$2" "$3"
}
idle=$(measure idle "$root/build/idle_window")
plain=$(measure play "$root/build/football")
scale2=$(measure play "$root/build/football" --scale 2)
full=$(measure play "$root/build/football" --fullscreen)
report "idle Allegro window" "$idle"
report "football, 640x480 window" "$plain"
report "football --scale 2" "$scale2"
report "football --fullscreen" "$full"
