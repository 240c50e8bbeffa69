#!/usr/bin/env bash
# Builds the benchmarks in Release and prints one table: each line a figure of the game beside the same figure
# of the floor (bench/floor/floor.cpp, a bare SDL2 program with the same window, renderer, mixer and font),
# both measured in this run, their ratio and the goal. The machine may be shared and noisy: only same-run
# ratios count. The raw figures follow the table.
#   bench/report.sh            (runs itself under xvfb-run, 1920 x 1080, when there is no display)
# Window figures run under the GL renderer (SDL_RENDER_DRIVER=opengl) and the software one
# (SDL_RENDER_DRIVER=software); "headless" is the game's --headless backend and the floor's drawing surface.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -z "${DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
build=${ZB_BENCH_BUILD:-build-bench}
# -Wno-restrict: GCC 12 reports a false overlap in string concatenations at -O2/-O3.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZB_TESTS=OFF -DZB_BENCH=ON -DCMAKE_CXX_FLAGS=-Wno-restrict >/dev/null
cmake --build "$build" -j "$(nproc)" --target zumbledoo content floor startup frame_cost game_frames idle_cpu \
    window_frames allocations voice_load >/dev/null

export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export ZB_RESOURCES="${ZB_RESOURCES:-$PWD/build/Resources}"
bin=$build/bench
figures=$(mktemp)
scratch=$(mktemp -d)
trap 'rm -rf "$figures" "$scratch"' EXIT

# fig NAME VALUE UNIT: one raw figure.
fig() { printf '%s\t%s\t%s\n' "$1" "$2" "$3" >>"$figures"; }
# run NAME_IF_FAILED COMMAND...: a benchmark program's figures, or a dash when it failed.
run() {
    local failed=$1
    shift
    "$@" >>"$figures" 2>>"$scratch/errors" || fig "$failed" - "(failed: $*)"
}
# in_renderer RENDERER SUFFIX COMMAND...: the command's figures under the GL or the software renderer, each
# name given _gl or _sw.
in_renderer() {
    local renderer=$1 suffix=$2
    shift 2
    SDL_RENDER_DRIVER=$renderer "$@" 2>>"$scratch/errors" | sed "s/^\([^\t]*\)\t/\1_$suffix\t/"
}
under() { in_renderer "$@" >>"$figures" || fig "failed_$2" - "(failed: ${*:3})"; }

# First frame and memory then, per mode: the floor and the game in turns, nine times each
# (ZB_BENCH_FIRST_FRAME_RUNS), and the median of each figure, so that one start slowed by another program on a
# shared machine does not decide the row.
first_frame_runs=${ZB_BENCH_FIRST_FRAME_RUNS:-9}
turns=$scratch/first-frame-turns
# medians FILE: one line per figure named in FILE, with the median of its values (the lower middle one).
medians() {
    awk -F'\t' '
        { n = ++count[$1]; value[$1, n] = $2 + 0; unit[$1] = $3 }
        END {
            for (name in count) {
                n = count[name]
                for (i = 1; i <= n; ++i) { sorted[i] = value[name, i] }
                for (i = 2; i <= n; ++i) {
                    v = sorted[i]
                    for (j = i - 1; j >= 1 && sorted[j] > v; --j) { sorted[j + 1] = sorted[j] }
                    sorted[j + 1] = v
                }
                printf "%s\t%s\t%s\n", name, sorted[int((n + 1) / 2)], unit[name]
            }
        }' "$1"
}
for ((i = 0; i < first_frame_runs; ++i)); do
    "$bin/floor" first-frame headless >>"$turns" 2>>"$scratch/errors" || true
    "$bin/startup" headless >>"$turns" 2>>"$scratch/errors" || true
    for r in opengl:gl software:sw; do
        in_renderer "${r%%:*}" "${r##*:}" "$bin/floor" first-frame window >>"$turns" || true
        in_renderer "${r%%:*}" "${r##*:}" "$bin/startup" window >>"$turns" || true
    done
done
medians "$turns" >>"$figures"
# The game run on for 10 s (600 frames headless): its worst frame over its neighbours (its first frame is
# counted above).
worst_frame() { "$@" | grep _worst_frame_; }
run startup_headless_worst_frame_excess_10s worst_frame "$bin/startup" headless 10s
for r in opengl:gl software:sw; do
    under "${r%%:*}" "${r##*:}" worst_frame "$bin/startup" window 10s
done

# CPU at rest, per screen and renderer (10 s each).
seconds=${ZB_BENCH_REST_SECONDS:-10}
for r in opengl:gl software:sw; do
    under "${r%%:*}" "${r##*:}" "$bin/floor" rest "$seconds"
    for screen in title progress board title-paused progress-paused; do
        under "${r%%:*}" "${r##*:}" "$bin/idle_cpu" "$seconds" "$screen"
    done
done

# The busiest board: the floor's 40 rotated sprites against the pairs board of eleven pairs, 1920 x 1080.
run floor_40_sprites_1080p_headless_p50 "$bin/floor" sprites headless
run frame_failed "$bin/game_frames" draw
under opengl gl "$bin/floor" sprites window
under opengl gl "$bin/window_frames"

# A voice clip ready to play.
run floor_voice_clip_load_mean "$bin/floor" voices
run voice_clip_load_at_play_mean "$bin/voice_load"

# Quit: from SIGTERM to the process's exit, a window on the title screen, the median of three.
quit_ms() {
    local times=() t0 t1 pid
    for _ in 1 2 3; do
        "$@" >/dev/null 2>&1 &
        pid=$!
        sleep 4
        t0=$(date +%s%N)
        kill -TERM "$pid"
        wait "$pid" || true
        t1=$(date +%s%N)
        times+=($(((t1 - t0) / 1000)))
    done
    printf '%s\n' "${times[@]}" | sort -n | sed -n 2p | awk '{printf "%.1f", $1 / 1000}'
}
fig floor_quit "$(quit_ms "$bin/floor" quit)" ms
mkdir -p "$scratch/quit"
fig game_quit "$(quit_ms "$build/zumbledoo" --data-dir "$scratch/quit")" ms

# Peak memory over the whole game played by the perfect child bot (13 decks, every minigame), headless.
line=$( { /usr/bin/time -f 'peak_kb %M' "$build/zumbledoo" --headless --data-dir "$scratch" --seed 1 \
          --autoplay perfect --autoplay-until end 2>&1 >"$scratch/run"; } | grep peak_kb || true)
fig memory_peak_perfect_run "$(awk '{printf "%.1f", $2 / 1024}' <<<"$line")" MiB
fig autoplay_perfect_run_real "$(sed -n 's/.*real \([0-9.]*\) s.*/\1/p' "$scratch/run")" "s ($(tail -n 1 "$scratch/run"))"

# Other figures of the game alone.
run frame_failed "$bin/frame_cost"
run frame_failed "$bin/game_frames" logic
run decks_failed "$bin/game_frames" decks
run allocations_failed "$bin/allocations"

# Sizes: the binary as `make build` ships it (stripped) and the generated content, in bytes of the files
# (what a download or a package holds, not the disk blocks they take here), in MB of 10^6 bytes. The content
# builder's own bookkeeping (dot files such as .stamps.json) is not content: no package carries it.
strip -o "$scratch/zumbledoo" "$build/zumbledoo"
binary_bytes=$(stat -c %s "$scratch/zumbledoo")
content_bytes=$(find "$ZB_RESOURCES" -type f -not -name '.*' -printf '%s\n' | awk '{s += $1} END {print s + 0}')
mb() { awk -v b="$1" 'BEGIN{printf "%.2f", b / 1e6}'; }
fig size_binary_stripped "$(mb "$binary_bytes")" MB
fig size_content "$(mb "$content_bytes")" MB
fig size_binary_and_content "$(mb $((binary_bytes + content_bytes)))" MB

# The web page (make web): its download, gzipped, and its first picture in headless chromium from this
# computer's own server, on first visits; its CPU at rest beside a bare page's in the same browser
# (bench/web_floor/: a canvas changing a small square at the ambient rate, or drawn once; a tone, or silence).
if [[ -f build/web/index.html ]]; then
    run web_download_failed python3 tools/web/package_page.py --resources "$ZB_RESOURCES" --page platform/web/page \
        --out build/web --sizes --figures-only
    run web_first_picture_failed node bench/web_first_picture.js 5
    run web_idle_failed node bench/web_idle_cpu.js 10
else
    fig web_first_picture_localhost - "(no page: make web)"
fi

# The table. Each row: label | floor figure | game figure | unit | goal, where the goal is "ratio X" (game at
# most X times the floor), "plus X" (at most the floor + X), or "max X" (at most X); "-" is no floor figure.
rows=$(cat <<'ROWS'
first frame, headless|floor_first_present_headless|startup_headless_first_present|ms|ratio 1.3
first frame, window GL|floor_first_present_window_gl|startup_window_first_present_gl|ms|ratio 1.3
first frame, window software|floor_first_present_window_sw|startup_window_first_present_sw|ms|ratio 1.3
worst frame of the first 10 s, headless|-|startup_headless_worst_frame_excess_10s|ms|max 4
worst frame of the first 10 s, GL|-|startup_window_worst_frame_excess_10s_gl|ms|max 4
worst frame of the first 10 s, software|-|startup_window_worst_frame_excess_10s_sw|ms|max 4
memory at first frame, headless|floor_memory_first_frame_headless|memory_first_frame_headless|MiB|plus 40
memory at first frame, window GL|floor_memory_first_frame_window_gl|memory_first_frame_window_gl|MiB|plus 40
memory at first frame, window software|floor_memory_first_frame_window_sw|memory_first_frame_window_sw|MiB|plus 40
peak memory, 13-deck perfect-bot run|floor_memory_peak_headless|memory_peak_perfect_run|MiB|plus 40
CPU at rest, title, GL|floor_rest_share_of_one_core_gl|idle_cpu_title_share_of_one_core_gl|%|max 10
CPU at rest, title, software|floor_rest_share_of_one_core_sw|idle_cpu_title_share_of_one_core_sw|%|max 10
CPU at rest, progress, GL|floor_rest_share_of_one_core_gl|idle_cpu_progress_share_of_one_core_gl|%|max 10
CPU at rest, progress, software|floor_rest_share_of_one_core_sw|idle_cpu_progress_share_of_one_core_sw|%|max 10
CPU at rest, title 2 min alone, GL|floor_rest_share_of_one_core_gl|idle_cpu_title-paused_share_of_one_core_gl|%|max 0.5
CPU at rest, title 2 min alone, software|floor_rest_share_of_one_core_sw|idle_cpu_title-paused_share_of_one_core_sw|%|max 0.5
CPU at rest, progress 2 min alone, GL|floor_rest_share_of_one_core_gl|idle_cpu_progress-paused_share_of_one_core_gl|%|max 0.5
CPU at rest, progress 2 min alone, software|floor_rest_share_of_one_core_sw|idle_cpu_progress-paused_share_of_one_core_sw|%|max 0.5
CPU at rest, still board, GL|floor_rest_share_of_one_core_gl|idle_cpu_board_share_of_one_core_gl|%|max 0.5
CPU at rest, still board, software|floor_rest_share_of_one_core_sw|idle_cpu_board_share_of_one_core_sw|%|max 0.5
busiest board 1080p, software|floor_40_sprites_1080p_headless_p50|frame_pairs_board_11_pairs_software_1080p_p50|ms|ratio 1.2
busiest board 1080p, GL|floor_40_sprites_1080p_window_p50_gl|window_pairs_board_11_pairs_1080p_p50_gl|ms|ratio 1.2
voice clip ready, mean|floor_voice_clip_load_mean|voice_clip_load_at_play_mean|ms|max 2
voice clip ready, max|floor_voice_clip_load_max|voice_clip_load_at_play_max|ms|max 5
quit, SIGTERM to exit|floor_quit|game_quit|ms|max 60
binary (stripped) + content|-|size_binary_and_content|MB|max 12
web page download, gzipped, all|-|web_download_all_gzipped|MB|max 10
web page first picture, localhost|-|web_first_picture_localhost|ms|max 1500
web page CPU at rest, title|web_idle_cpu_floor_ambient|web_idle_cpu_title|%|plus 10
web page CPU at rest, still board|web_idle_cpu_floor_sound|web_idle_cpu_board|%|plus 0.5
web page CPU at rest, board, melody off|web_idle_cpu_floor_still|web_idle_cpu_quiet_board|%|plus 0.5
ROWS
)
awk -F'\t' -v rows="$rows" '
    FNR == NR { value[$1] = $2; next }
    END {
        printf "%-44s %10s %10s %-4s %8s  %-14s %s\n", "figure", "floor", "game", "", "ratio", "goal", "met"
        n = split(rows, lines, "\n")
        for (i = 1; i <= n; ++i) {
            split(lines[i], f, "|")
            floor = (f[2] in value) ? value[f[2]] : "-"
            game = (f[3] in value) ? value[f[3]] : "-"
            split(f[5], goal, " ")
            ratio = (floor != "-" && game != "-" && floor + 0 > 0) ? sprintf("%.2fx", game / floor) : "-"
            if (goal[1] == "ratio") { text = "<= " goal[2] "x floor"; limit = floor * goal[2] }
            else if (goal[1] == "plus") { text = "<= floor+" goal[2]; limit = floor + goal[2] }
            else { text = "<= " goal[2] " " f[4]; limit = goal[2] }
            met = game == "-" || (goal[1] != "max" && floor == "-") ? "-" : (game + 0 <= limit + 0 ? "yes" : "no")
            printf "%-44s %10s %10s %-4s %8s  %-14s %s\n", f[1], floor, game, f[4], ratio, text, met
        }
    }' "$figures"

echo
printf '%-52s %12s  %s\n' "raw figure" "value" "unit"
while IFS=$'\t' read -r name value unit; do
    printf '%-52s %12s  %s\n' "$name" "$value" "$unit"
done <"$figures"
if [[ -s $scratch/errors ]] && grep -qi "error\|fail\|cannot" "$scratch/errors"; then
    echo
    echo "messages from the benchmark programs:"
    grep -i "error\|fail\|cannot" "$scratch/errors" | sort | uniq -c | head -n 20
fi
