#!/usr/bin/env bash
# The balance of the levels, measured with football-sim's built-in home players: for each
# level and bot, timed matches of MINUTES minutes over the seeds 1 to SEEDS, and the goals
# for (home) and against (away) per match of 10 minutes, as a Markdown table.
#   bash scripts/balance.sh [SEEDS] [MINUTES]     (defaults: 5 seeds, 10 minutes)
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=${1:-5}
minutes=${2:-10}
bash scripts/build.sh >/dev/null

echo "| level | bot | goals for | goals against | per 10 minutes, for - against | matches (for-against) |"
echo "| --- | --- | --- | --- | --- | --- |"
for level in beginner easy normal; do
    for bot in idle chaser; do
        home=0 away=0 each=""
        for seed in $(seq 1 "$seeds"); do
            # The score stands in the last restart or frame line, before the whistle and the end.
            last=$(build/football-sim --seed "$seed" --data build/data --bot "$bot" --level "$level" \
                       --minutes "$minutes" | tail -n 8 | grep '"state"' | tail -n 1)
            h=$(grep -o '"goals_home":[0-9]*' <<<"$last" | cut -d: -f2)
            a=$(grep -o '"goals_away":[0-9]*' <<<"$last" | cut -d: -f2)
            home=$((home + h)) away=$((away + a)) each="$each $h-$a"
        done
        awk -v l="$level" -v b="$bot" -v h="$home" -v a="$away" -v n="$seeds" -v m="$minutes" -v e="$each" 'BEGIN {
            per = 10 / (n * m)
            printf "| %s | %s | %d | %d | %.1f - %.1f |%s |\n", l, b, h, a, h * per, a * per, e }'
    done
done
