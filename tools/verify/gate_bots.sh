#!/usr/bin/env bash
# How often a child tapping anything gets past the parental gate: the random child bot plays one simulated
# hour per seed from a fresh data folder, and every link it opens and every picture it shares (each one needs
# the gate passed) is counted from the game's log. Prints a line per seed and the total; a figure, not a test.
#   tools/verify/gate_bots.sh [--seeds "1 2 ... 10"] [--minutes 60] [--parallel 4] [GAME_BINARY]
# Use the Release game (make build).
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seeds=$(seq 1 10)
minutes=60
parallel=4
game=$root/build/zumbledoo
while [ $# -gt 0 ]; do
    case "$1" in
        --seeds) seeds=$2; shift 2 ;;
        --minutes) minutes=$2; shift 2 ;;
        --parallel) parallel=$2; shift 2 ;;
        -*) echo "gate_bots.sh: unknown option $1" >&2; exit 2 ;;
        *) game=$1; shift ;;
    esac
done
if [ ! -x "$game" ]; then
    echo "gate_bots.sh: no game at $game (make build)" >&2
    exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {
    local seed=$1
    mkdir -p "$work/$seed/data"
    # The driver's `log` after the bot's hour prints every diagnostic line of the run.
    "$game" --headless --data-dir "$work/$seed/data" --resources "$root/build/Resources" --seed "$seed" \
        --system-language en --autoplay random --autoplay-minutes "$minutes" --script - <<<'log' \
        >"$work/$seed/out.txt" 2>"$work/$seed/err.txt"
    echo $? >"$work/$seed/status"
}

running=0
for seed in $seeds; do
    run "$seed" &
    running=$((running + 1))
    if [ "$running" -ge "$parallel" ]; then
        wait -n
        running=$((running - 1))
    fi
done
wait

total_links=0
total_shares=0
hours=0
failed=0
for seed in $seeds; do
    out=$work/$seed/out.txt
    links=$(grep -c '^info: link opened: ' "$out")
    shares=$(grep -c '^info: share: ' "$out")
    status=$(cat "$work/$seed/status")
    note=""
    if [ "$status" -ne 0 ]; then
        note=" (exit status $status: $(tail -n 1 "$work/$seed/err.txt"))"
        failed=1
    fi
    # The log keeps its newest 10000 lines while nobody reads it: more than that and lines were lost.
    if [ "$(grep -c '^[a-z]*: ' "$out")" -ge 5000 ]; then
        note="$note (the log overflowed: counts may be low)"
        failed=1
    fi
    printf 'seed %-3s links %-3s shares %-3s %s%s\n' "$seed" "$links" "$shares" "$(head -n 1 "$out")" "$note"
    grep -E '^info: (link opened|share): ' "$out" | sed 's/^/    /'
    total_links=$((total_links + links))
    total_shares=$((total_shares + shares))
    hours=$((hours + 1))
done
echo "gate passed $((total_links + total_shares)) times in $hours random-bot runs of $minutes simulated minutes" \
    "($total_links links, $total_shares shares)"
exit $failed
