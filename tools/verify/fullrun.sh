#!/usr/bin/env bash
# The whole game by the perfect child bot from an empty data folder: every deck, the end of the game, every
# minigame. Prints the bot's line and the saved record; exits non-zero when the bot got stuck or a level fell.
#   tools/verify/fullrun.sh [GAME_BINARY] [SEED]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
game=${1:-$root/build/zumbledoo}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$game" --headless --data-dir "$data" --resources "$root/build/Resources" --seed "${2:-1}" --system-language en \
    --autoplay perfect --autoplay-until end --script - <<<'pref progress'
