#!/usr/bin/env bash
# Measures the processor time the game takes while a match is played, beside an Allegro
# window that does nothing, on one private Xvfb display with the sound sent to a file, and
# prints the ratio of the two for each run, then the lowest and highest.
#   bash scripts/cpu.sh [SECONDS] [DEPTH] [RUNS]   (default 20 seconds each, 16 bits, 1 run)
# The display is the first free one from :140 (DISPLAY_FROM=N to start elsewhere).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${1:-20}
depth=${2:-16}
runs=${3:-1}
bash scripts/build.sh >/dev/null

work=$(mktemp -d)
display=""
from=${DISPLAY_FROM:-140}
for n in $(seq "$from" $((from + 40))); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "cpu: no free X display number" >&2; exit 1; }
Xvfb "$display" -screen 0 "1024x768x$depth" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
pid=""
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; kill $xvfb 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
export DISPLAY=$display HOME=$work
# Sound goes to /dev/null; the mixer and MIDI point at a card that is not there, so that
# Allegro's probes fail quietly.
cat > "$work/.asoundrc" <<'ASOUND'
pcm.!default { type file; slave.pcm "null"; file "/dev/null"; format "raw" }
ctl.!default { type hw; card 31 }
rawmidi.!default { type hw; card 31 }
ASOUND
for _ in $(seq 1 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done

hz=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# Runs PROGRAM in build/data for SECONDS; with "play", S is pressed now and then so that
# every kick-off is taken and the match keeps going. Prints the percentage of one core.
measure() {
    local program=$1 mode=$2
    (cd build/data && exec "$program") & pid=$!
    local window
    window=$(xdotool search --sync --onlyvisible --name "^$(basename "$program")\$" | head -1)
    xdotool windowfocus --sync "$window"
    sleep 1
    local before after
    before=$(cpu_ticks "$pid")
    for _ in $(seq 1 "$seconds"); do
        [ "$mode" = play ] && xdotool keydown s && sleep 0.1 && xdotool keyup s
        sleep 1
    done
    after=$(cpu_ticks "$pid")
    # Esc is not looked at while a kick-off waits for S: hold Esc, press S, then let go.
    xdotool keydown Escape; sleep 0.2; xdotool keydown s; sleep 0.2; xdotool keyup s
    sleep 0.3; xdotool keyup Escape
    for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill "$pid" 2>/dev/null || true
    wait "$pid" || true
    pid=""
    awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * t / hz / s }'
}

echo "display $display, ${depth}-bit, ${seconds} s a measurement"
ratios=""
for run in $(seq 1 "$runs"); do
    idle=$(measure "$root/build/idle_window" idle)
    game=$(measure "$root/build/football" play)
    ratio=$(awk -v g="$game" -v i="$idle" 'BEGIN { if (i > 0) printf "%.2f", g / i; else print "-" }')
    echo "run $run: idle Allegro window ${idle}%, football playing ${game}% of one core, ratio game/idle: $ratio"
    [ "$ratio" != - ] && ratios="$ratios $ratio"
done
echo "$ratios" | awk '{ if (NF == 0) { print "ratio game/idle: the idle window took no measurable time"; exit }
    lo = hi = $1; for (i = 2; i <= NF; i++) { if ($i < lo) lo = $i; if ($i > hi) hi = $i }
    printf "ratio game/idle over %d runs: %.2f to %.2f\n", NF, lo, hi }'
