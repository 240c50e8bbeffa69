#!/usr/bin/env bash
# Fuzzes the preferences store and the progress loader with libFuzzer (clang, in a build of its own).
#
#   tools/verify/fuzz.sh [SECONDS]          each fuzzer for SECONDS (default 60), corpus kept in BUILD/corpus
#   tools/verify/fuzz.sh --runs N           each fuzzer for N inputs from a fresh corpus, fixed seed (make test)
#   options: --build-dir DIR (default build/fuzz), --only progress|prefs (any other name: a line, exit 2)
#
# Exit status: 0 when no fuzzer found a fault, 1 when one did (the input is in BUILD/findings/NAME/; copy it
# into tests/fuzz/corpus/NAME/ so the corpus replay keeps it), 77 when clang or libFuzzer is not installed.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
seconds=60
runs=""
build="$root/build/fuzz"
only=""
only_given=0
while [ $# -gt 0 ]; do
    case "$1" in
        --runs) runs="$2"; shift 2 ;;
        --build-dir) build="$2"; shift 2 ;;
        --only) only="${2-}"; only_given=1; shift $(( $# > 1 ? 2 : 1 )) ;;
        [0-9]*) seconds="$1"; shift ;;
        *) echo "fuzz.sh: unknown argument '$1'" >&2; exit 2 ;;
    esac
done

fuzzers=(progress prefs)
if [ "$only_given" -eq 1 ] && [[ " ${fuzzers[*]} " != *" $only "* ]]; then
    echo "fuzz.sh: no fuzzer named '$only' (there are: ${fuzzers[*]})" >&2
    exit 2
fi

if ! command -v clang++ >/dev/null 2>&1; then
    echo "fuzz.sh: clang++ is not installed; fuzzing skipped"
    exit 77
fi
if [ ! -f "$(clang++ -print-resource-dir)/lib/linux/libclang_rt.fuzzer-x86_64.a" ]; then
    echo "fuzz.sh: libFuzzer (libclang-rt-14-dev) is not installed; fuzzing skipped"
    exit 77
fi

mkdir -p "$build"
if ! { cmake -S "$root/tests/fuzz/targets" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug &&
       cmake --build "$build" -j "${JOBS:-$(nproc)}"; } >"$build/build.log" 2>&1; then
    echo "fuzz.sh: the fuzzers do not build (clang++); the end of $build/build.log:" >&2
    grep -E 'error' "$build/build.log" | head -10 >&2 || tail -20 "$build/build.log" >&2
    exit 1
fi

# The fuzzers write a data folder per input: keep it in memory when we can.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi

status=0
for name in "${fuzzers[@]}"; do
    [ -n "$only" ] && [ "$only" != "$name" ] && continue
    case "$name" in
        progress) binary="$build/ProgressFuzzer" ;;
        prefs) binary="$build/PrefsFuzzer" ;;
    esac
    findings="$build/findings/$name"
    mkdir -p "$findings"
    if [ -n "$runs" ]; then
        corpus="$(mktemp -d "${TMPDIR:-/tmp}/zb-fuzz-$name-XXXXXX")"
        limit=(-runs="$runs" -seed=1)
    else
        corpus="$build/corpus/$name"
        mkdir -p "$corpus"
        limit=(-max_total_time="$seconds")
    fi
    log="$build/$name.log"
    set +e
    "$binary" "${limit[@]}" -error_exitcode=3 -timeout=10 -rss_limit_mb=2048 -max_len=8192 -print_final_stats=1 \
        -artifact_prefix="$findings/" "$corpus" "$root/tests/fuzz/corpus/$name" >"$log" 2>&1
    result=$?
    set -e
    [ -n "$runs" ] && rm -rf "$corpus"
    done_line="$(grep -a -E '^Done [0-9]+ runs' "$log" | tail -1 || true)"
    if [ "$result" -eq 0 ]; then
        echo "fuzz $name: ${done_line:-finished}, no fault"
    else
        status=1
        echo "fuzz $name: FAULT (exit $result); the input is in $findings/, the log in $log"
        grep -a -E 'fault:|ERROR:|SUMMARY:|Test unit written' "$log" | head -5 || true
    fi
done
exit $status
