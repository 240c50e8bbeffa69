#!/usr/bin/env bash
# Kills the playing game N times (default 300) and checks the store after every kill and after the start that
# follows: prefs.json parses, the progress record is in order, no deck's level falls, every key found before is
# still there with a value of its kind (the settings unchanged after the perfect child's runs, one-time flags
# never cleared). A third of the kills fall at any moment, a third while a save is under way, a third right
# after a won level has been saved.
#
#   tools/verify/crash.sh [N] [--build-dir DIR]     (default build/test, the sanitized test build)
#   ZB_CRASH_WORKERS=4 tools/verify/crash.sh 1000    fewer games side by side
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
kills=300
build="$root/build/test"
while [ $# -gt 0 ]; do
    case "$1" in
        --build-dir) build="$2"; shift 2 ;;
        [0-9]*) kills="$1"; shift ;;
        *) echo "crash.sh: unknown argument '$1'" >&2; exit 2 ;;
    esac
done

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DZB_SANITIZE=ON >/dev/null
fi
if ! cmake --build "$build" -j "${JOBS:-$(nproc)}" --target zumbledoo e2e_tests >"$build/verify-build.log" 2>&1; then
    echo "crash.sh: the build failed:" >&2
    grep -E 'error' "$build/verify-build.log" | head -10 >&2 || tail -20 "$build/verify-build.log" >&2
    exit 1
fi
log="$(mktemp)"
status=0
ZB_CRASH_KILLS="$kills" "$build/tests/e2e_tests" --gtest_filter='CrashSafety.*' >"$log" 2>&1 || status=$?
grep -E '^crash safety|FAILED|OK \]|Failure|fault|:[0-9]+: ' "$log" || cat "$log"
rm -f "$log"
exit "$status"
