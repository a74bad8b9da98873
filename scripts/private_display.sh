# Sourced by the benchmark scripts (cpu.sh, cpu_online.sh, cpu_scales.sh, latency.sh): a private Xvfb
# display with the sound sent to /dev/null, the game started in build/data, and its ending.
# Sourcing from the project's folder builds the game first and sets $root to that folder.
#   start_display DEPTH [WxH]     the first free display from :140 (DISPLAY_FROM=N to start
#                                 elsewhere), 1024x768 unless WxH is given
#   start_program PROGRAM [ARGS]  runs PROGRAM in build/data, focuses its window (titled
#                                 $title if set, else PROGRAM's name); sets $pid, $window
#   end_game               Esc while the match runs, and at a kick-off, which waits for S
#   stop_program           ends $pid if it is still running
#   cpu_ticks PID          the processor time PID has taken, in ticks of $hz a second
#   thread_ticks PID       the same for its main thread alone
# Sourcing sets a trap that stops the program and the display and removes $work on exit.

root=$(pwd)
bash scripts/build.sh >/dev/null

hz=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
thread_ticks() { awk '{print $14 + $15}' "/proc/$1/task/$1/stat"; }

work=$(mktemp -d)
xvfb=""
pid=""
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

start_display() {
    local depth=$1 size=${2:-1024x768} from=${DISPLAY_FROM:-140} n display=""
    for n in $(seq "$from" $((from + 40))); do
        if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
    done
    [ -n "$display" ] || { echo "no free X display number from :$from" >&2; exit 1; }
    # -noreset: a server that resets when its last client leaves (one program ended, the
    # next not yet started) now and then refuses the next, which then cannot start Allegro.
    Xvfb "$display" -screen 0 "${size}x$depth" -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb=$!
    export DISPLAY=$display HOME=$work
    # Sound goes to /dev/null; the mixer and MIDI point at a card that is not there, so that
    # Allegro's probes fail quietly.
    cat > "$work/.asoundrc" <<'ASOUND'
pcm.!default { type file; slave.pcm "null"; file "/dev/null"; format "raw" }
ctl.!default { type hw; card 31 }
rawmidi.!default { type hw; card 31 }
ASOUND
    for _ in $(seq 1 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
}

start_program() {
    local program=$1
    shift
    (cd build/data && exec "$program" "$@") & pid=$!
    window=$(xdotool search --sync --onlyvisible --name "^${title:-$(basename "$program")}\$" | head -1)
    xdotool windowfocus --sync "$window"
}

# Esc is not looked at while a kick-off waits for S: hold Esc, press S, then let go.
end_game() {
    xdotool keydown Escape; sleep 0.2; xdotool keydown s; sleep 0.2; xdotool keyup s
    sleep 0.3; xdotool keyup Escape
}

stop_program() {
    for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill "$pid" 2>/dev/null || true
    wait "$pid" || true
    pid=""
}
