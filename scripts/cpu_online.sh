#!/usr/bin/env bash
# Measures the processor time of the host's game in an online match against the game alone:
# on one private Xvfb display, side by side, the game alone against the computer, and the
# host's game with the guest's joined to it (straight on 127.0.0.1, or through the relay of
# tests/sim/online_side.py holding each datagram for half of RTT_MS). Both play with rollback
# as the window always does online. Every second S is pressed in each of the three windows in
# turn, so that every kick-off and restart is taken and both matches keep going (the guest
# presses nothing else; his restarts wait for his S). All are measured over the same seconds,
# so the machine's other load weighs on all alike. Prints, for each run, the percentages of
# one core of the game alone, the host and the guest, and the main threads (the match and its
# drawing), the ratio host / alone and the main threads' wake-ups a second (alone, the host);
# then the lowest, median and highest ratios.
#   bash scripts/cpu_online.sh [SECONDS] [RUNS] [RTT_MS] [DEPTH]
#                                          (default 20 seconds each, 3 runs, 0 ms, 16 bits)
# The display is the first free one from :140 (DISPLAY_FROM=N to start elsewhere).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
runs=${2:-3}
rtt=${3:-0}
depth=${4:-16}
source scripts/private_display.sh
start_display "$depth" 1980x520

online_pids=""
trap 'for p in $online_pids; do kill "$p" 2>/dev/null || true; done; cleanup' EXIT

# The first visible window titled "football" that is none of the given ones.
other_football_window() {
    local w
    for _ in $(seq 1 300); do
        for w in $(xdotool search --onlyvisible --name '^football$' 2>/dev/null); do
            case " $* " in *" $w "*) ;; *) echo "$w"; return ;; esac
        done
        sleep 0.1
    done
    echo "no second football window" >&2
    exit 1
}

# Starts the host and the guest; sets host_pid, host_window, guest_pid, guest_window.
start_online() {
    (cd build/data && exec "$root/build/football" --host 0 2>"$work/host.err" >/dev/null) & host_pid=$!
    host_window=$(xdotool search --sync --onlyvisible --name '^football - waiting for the other player$' | head -1)
    local port="" relay_port
    for _ in $(seq 1 300); do
        port=$(sed -n 's/.*hosting on port \([0-9]*\).*/\1/p' "$work/host.err" | head -1)
        [ -n "$port" ] && break
        sleep 0.1
    done
    [ -n "$port" ] || { echo "the host named no port" >&2; exit 1; }
    relay_port=$port
    if [ "$rtt" != 0 ]; then
        python3 -c "
import sys
sys.path.insert(0, 'tests/sim')
from online_side import Relay
relay = Relay($port, delay=$rtt / 2000.0)
relay.start()
print(relay.port, flush=True)
relay.join()" > "$work/relay.port" & online_pids="$online_pids $!"
        for _ in $(seq 1 100); do relay_port=$(cat "$work/relay.port"); [ -n "$relay_port" ] && break; sleep 0.1; done
    fi
    (cd build/data && exec "$root/build/football" --join "127.0.0.1:$relay_port" 2>/dev/null >/dev/null) & guest_pid=$!
    online_pids="$online_pids $host_pid $guest_pid"
    for _ in $(seq 1 300); do
        [ "$(xdotool getwindowname "$host_window")" = football ] && break
        sleep 0.1
    done
    guest_window=$(other_football_window "$alone_window" "$host_window")
    xdotool windowmove "$host_window" 660 0 windowmove "$guest_window" 1320 0
}

# The times a thread of PID has gone to sleep of itself: its wake-ups.
wake_ups() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$1/task/$1/status"; }

# One run: prints six percentages of one core: the game alone, the host, the guest, and
# their main threads; then the main threads' wake-ups a second, alone and the host's.
measure() {
    start_program "$root/build/football"
    local alone_pid=$pid
    alone_window=$window
    start_online
    sleep 1
    local p before=() after=() w
    for p in "$alone_pid" "$host_pid" "$guest_pid"; do before+=("$(cpu_ticks "$p")" "$(thread_ticks "$p")"); done
    before+=("$(wake_ups "$alone_pid")" "$(wake_ups "$host_pid")")
    for _ in $(seq 1 "$seconds"); do
        for w in "$alone_window" "$host_window" "$guest_window"; do
            xdotool windowfocus --sync "$w" keydown s && sleep 0.1 && xdotool keyup s
        done
        sleep 0.7
    done
    for p in "$alone_pid" "$host_pid" "$guest_pid"; do after+=("$(cpu_ticks "$p")" "$(thread_ticks "$p")"); done
    after+=("$(wake_ups "$alone_pid")" "$(wake_ups "$host_pid")")
    xdotool windowfocus --sync "$host_window"
    end_game # Esc on the host ends the guest's match too
    xdotool windowfocus --sync "$alone_window"
    end_game
    stop_program
    for p in "$host_pid" "$guest_pid"; do
        for _ in $(seq 1 50); do kill -0 "$p" 2>/dev/null || break; sleep 0.1; done
        kill "$p" 2>/dev/null || true
        wait "$p" 2>/dev/null || true
    done
    online_pids=""
    local used=() i
    for i in 0 1 2 3 4 5 6 7; do used+=($((after[i] - before[i]))); done
    awk -v hz="$hz" -v s="$seconds" -v u="${used[*]}" \
        'BEGIN { split(u, t, " "); f = 100 / hz / s; for (i = 1; i <= 6; i++) printf "%.2f ", t[i] * f
                 printf "%.0f %.0f\n", t[7] / s, t[8] / s }'
}

echo "display $DISPLAY, ${depth}-bit, ${seconds} s a measurement, round trip ${rtt} ms," \
    "load average $(cut -d' ' -f1-3 /proc/loadavg)"
ratios=""
for run in $(seq 1 "$runs"); do
    read -r alone alone_main host host_main guest guest_main alone_wakes host_wakes < <(measure)
    r=$(awk -v h="$host" -v a="$alone" 'BEGIN { if (a > 0) printf "%.2f", h / a; else print "-" }')
    echo "run $run: the game alone ${alone}% of one core (main thread ${alone_main}%)," \
        "the host ${host}% (${host_main}%), the guest ${guest}% (${guest_main}%), ratio host / alone: $r;" \
        "main thread wake-ups a second: alone $alone_wakes, the host $host_wakes"
    [ "$r" != - ] && ratios="$ratios $r"
done
echo "$ratios" | tr ' ' '\n' | sort -n | awk 'NF { v[++n] = $1 }
    END { if (n) printf "ratio host / alone over %d runs: %.2f / %.2f / %.2f (min / median / max)\n", n, v[1], v[int((n + 1) / 2)], v[n] }'
echo "load average at the end $(cut -d' ' -f1-3 /proc/loadavg)"
