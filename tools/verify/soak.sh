#!/usr/bin/env bash
# The game under AddressSanitizer and UBSan (the test build) playing for MINUTES simulated minutes, its
# memory, its element and sequence counts (every simulated minute, in every mode) and its store watched over
# time; a count that rises all along or ends well above its median fails (see soak.py).
#
#   tools/verify/soak.sh MODE MINUTES [--build-dir DIR] [--seed N] [--keep DIR]
#   MODE: random | toddler | perfect (the child bot), taps (random taps with counts every simulated minute)
#   tools/verify/soak.sh random 60 && tools/verify/soak.sh toddler 60 && tools/verify/soak.sh taps 60
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
if [ $# -lt 2 ]; then
    echo "usage: soak.sh MODE MINUTES [--build-dir DIR] [--seed N] [--keep DIR]" >&2
    exit 2
fi
mode="$1"
minutes="$2"
shift 2
build="$root/build/test"
rest=()
while [ $# -gt 0 ]; do
    case "$1" in
        --build-dir) build="$2"; shift 2 ;;
        *) rest+=("$1"); shift ;;
    esac
done

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DZB_SANITIZE=ON >/dev/null
fi
if ! cmake --build "$build" -j "${JOBS:-$(nproc)}" --target zumbledoo >"$build/verify-build.log" 2>&1; then
    echo "soak.sh: the build failed:" >&2
    grep -E 'error' "$build/verify-build.log" | head -10 >&2 || tail -20 "$build/verify-build.log" >&2
    exit 1
fi
exec /usr/bin/python3 "$root/tools/verify/soak.py" "$mode" "$minutes" --binary "$build/zumbledoo" \
    --resources "$root/build/Resources" "${rest[@]+"${rest[@]}"}"
