#!/usr/bin/env bash
# Builds the benchmarks in Release and prints their figures as one table.
#   bench/report.sh            (uses xvfb-run for the window figures when there is no display)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ZB_BENCH_BUILD:-build-bench}
# -Wno-restrict: GCC 12 reports a false overlap in string concatenations at -O2/-O3.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZB_TESTS=OFF -DZB_BENCH=ON -DCMAKE_CXX_FLAGS=-Wno-restrict >/dev/null
cmake --build "$build" -j "$(nproc)" --target zumbledoo startup frame_cost game_frames idle_cpu allocations voice_load >/dev/null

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
# The real game on the headless platform: title, progress and a pairs board of eleven pairs, drawn in
# software at 1920 x 1080 and as logic alone, its memory there, and the Decks button's latency.
"$build/bench/game_frames" logic >>"$figures" || echo "frame_game_logic_only	-	(failed)" >>"$figures"
"$build/bench/game_frames" draw >>"$figures" || echo "frame_game_software_1080p	-	(failed)" >>"$figures"
"$build/bench/game_frames" decks >>"$figures" || echo "decks_tap_to_chooser	-	(failed)" >>"$figures"
for screen in title progress; do
    "${window[@]}" "$build/bench/idle_cpu" 10 "$screen" >>"$figures" 2>/dev/null ||
        echo "idle_cpu_${screen}_share_of_one_core	-	(no window)" >>"$figures"
done
"$build/bench/allocations" >>"$figures"
"$build/bench/voice_load" >>"$figures" 2>/dev/null || echo "voice_clip_load_at_play	-	(failed)" >>"$figures"

# The whole process, from exec to exit, for one headless frame.
data=$(mktemp -d)
t0=$(date +%s%N)
"$build/zumbledoo" --headless --data-dir "$data" --frames 1
t1=$(date +%s%N)
rm -rf "$data"
printf 'process_headless_one_frame_wall\t%d.%03d\tms\n' $(((t1 - t0) / 1000000)) $(((t1 - t0) / 1000 % 1000)) >>"$figures"

# Cold and warm start of the whole process: the first run after the page cache lost the binary and content
# (only when we may drop caches), then the same run again.
ms() { printf '%d.%03d' $((($2 - $1) / 1000000)) $((($2 - $1) / 1000 % 1000)); }
data=$(mktemp -d)
if [[ -w /proc/sys/vm/drop_caches ]]; then
    sync && echo 3 >/proc/sys/vm/drop_caches
    t0=$(date +%s%N); "$build/zumbledoo" --headless --data-dir "$data" --frames 1; t1=$(date +%s%N)
    printf 'process_headless_first_frame_cold\t%s\tms\n' "$(ms "$t0" "$t1")" >>"$figures"
else
    echo "process_headless_first_frame_cold	-	(cannot drop caches)" >>"$figures"
fi
t0=$(date +%s%N); "$build/zumbledoo" --headless --data-dir "$data" --frames 1; t1=$(date +%s%N)
printf 'process_headless_first_frame_warm\t%s\tms\n' "$(ms "$t0" "$t1")" >>"$figures"
rm -rf "$data"

# The game's logic alone over a long perfect run (the child bot, headless, nothing drawn): real time per
# simulated frame, and the process's peak memory; steady memory is the peak of a short run on the title screen.
data=$(mktemp -d)
minutes=${ZB_BENCH_AUTOPLAY_MINUTES:-60}
line=$( { /usr/bin/time -f 'peak_kb %M' "$build/zumbledoo" --headless --data-dir "$data" --seed 1 \
          --autoplay perfect --autoplay-minutes "$minutes" 2>&1 >/dev/null | grep peak_kb; } || true)
rm -rf "$data" && mkdir -p "$data"
run=$("$build/zumbledoo" --headless --data-dir "$data" --seed 1 --autoplay perfect --autoplay-minutes "$minutes" | tail -n 1 || true)
real=$(sed -n 's/.*real \([0-9.]*\) s.*/\1/p' <<<"$run")
printf 'autoplay_perfect_run\t%s\t(%s)\n' "$minutes" "min simulated: $run" >>"$figures"
if [[ -n $real ]]; then
    printf 'headless_logic_frame_cost\t%s\tus per frame (perfect bot)\n' \
        "$(sed -n 's/.*simulated \([0-9hms]*\),.*/\1/p' <<<"$run" | awk -v r="$real" '{s=0; n=""; for(i=1;i<=length($0);i++){c=substr($0,i,1); if(c~/[0-9]/){n=n c} else {s+= n*(c=="h"?3600:c=="m"?60:1); n=""}} printf "%.1f", r*1e6/(s*60)}')" >>"$figures"
fi
printf 'memory_peak_perfect_run\t%s\tMiB\n' "$(awk '{printf "%.1f", $2/1024}' <<<"$line")" >>"$figures"
steady=$( { /usr/bin/time -f '%M' "$build/zumbledoo" --headless --data-dir "$data" --frames 600 ; } 2>&1 | tail -n 1)
printf 'memory_peak_title_10s\t%s\tMiB\n' "$(awk -v k="$steady" 'BEGIN{printf "%.1f", k/1024}')" >>"$figures"
rm -rf "$data"

# Sizes of the build and of the generated content.
printf 'size_game_binary\t%s\tMiB\n' "$(du -m "$build/zumbledoo" | cut -f1)" >>"$figures"
printf 'size_generated_content\t%s\tMiB\n' "$(du -sm build/Resources 2>/dev/null | cut -f1)" >>"$figures"
printf 'count_generated_files\t%s\tfiles\n' "$(find build/Resources -type f 2>/dev/null | wc -l)" >>"$figures"

printf '%-44s %12s  %s\n' "figure" "value" "unit"
printf '%-44s %12s  %s\n' "--------------------------------------------" "------------" "------"
while IFS=$'\t' read -r name value unit; do
    printf '%-44s %12s  %s\n' "$name" "$value" "$unit"
done <"$figures"
