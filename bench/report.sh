#!/usr/bin/env bash
# Builds the benchmarks in Release and prints their figures as one table.
#   bench/report.sh            (uses xvfb-run for the window figures when there is no display)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZB_TESTS=OFF -DZB_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target zumbledoo startup frame_cost idle_cpu allocations >/dev/null

window=()
if [[ -z "${DISPLAY:-}" ]]; then
    window=(xvfb-run -a)
fi
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

figures=$(mktemp)
trap 'rm -f "$figures"' EXIT
"$build/bench/startup" headless >>"$figures"
"${window[@]}" "$build/bench/startup" window >>"$figures" 2>/dev/null || echo "startup_window_first_present	-	(no window)" >>"$figures"
"$build/bench/frame_cost" >>"$figures"
"${window[@]}" "$build/bench/idle_cpu" 10 >>"$figures" 2>/dev/null || echo "idle_cpu_share_of_one_core	-	(no window)" >>"$figures"
"$build/bench/allocations" >>"$figures"

# The whole process, from exec to exit, for one headless frame.
data=$(mktemp -d)
t0=$(date +%s%N)
"$build/zumbledoo" --headless --data-dir "$data" --frames 1
t1=$(date +%s%N)
rm -rf "$data"
printf 'process_headless_one_frame_wall\t%d.%03d\tms\n' $(((t1 - t0) / 1000000)) $(((t1 - t0) / 1000 % 1000)) >>"$figures"

printf '%-44s %12s  %s\n' "figure" "value" "unit"
printf '%-44s %12s  %s\n' "--------------------------------------------" "------------" "------"
while IFS=$'\t' read -r name value unit; do
    printf '%-44s %12s  %s\n' "$name" "$value" "$unit"
done <"$figures"
