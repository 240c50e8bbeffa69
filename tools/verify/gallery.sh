#!/usr/bin/env bash
# Screenshots of every screen, popup and game state worth looking at, in every language, with an index page.
#   tools/verify/gallery.sh OUT_DIR [GAME_BINARY]
#   ZB_GALLERY_ONLY="23-end-of-game 24-after-end" tools/verify/gallery.sh OUT_DIR   (only the shots named)
# Each picture is one headless run of the game: a prepared data folder (a progress record at the level wanted),
# the child bot (--autoplay) where a deep state is easier to play to than to prepare, and a driver script that
# taps its way to the state and takes the shot. A run that fails is listed on the index page with its error.
set -uo pipefail
out=${1:?usage: tools/verify/gallery.sh OUT_DIR [GAME_BINARY]}
root=$(cd "$(dirname "$0")/../.." && pwd)
game=${2:-$root/build/zumbledoo}
resources=$root/build/Resources
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

Main=UI/World/MainScreen
Progress=UI/World/ProgressScreen/ButtonsPanel
Hud=UI/Cameras/MainCamera/HUD
Popups=$Hud/Popups
Games=$Hud/GamesStage/Games

# prefs.json with a progress record: LEVELS is "L0 L1 ... L12" (a deck's level, 13 = completed), ACTIVE the deck;
# GALLERY_EXTRA (a JSON object) adds keys, such as the device's other children.
prefs() {
    python3 - "$1" "$2" "$3" "${GALLERY_EXTRA:-"{}"}" <<'PY'
import json, sys
levels = [int(x) for x in sys.argv[1].split()]
levels += [1] * (13 - len(levels))
decks = [{"type": t, "level": l, "isCompleted": l >= 13, "completedAt": 0,
          "difficultyRecords": [{"level": max(1, d), "score": 0} for d in range(13)]} for t, l in enumerate(levels)]
progress = json.dumps({"decks": decks, "activeDeckId": int(sys.argv[2])}, separators=(",", ":"))
store = {"progress": progress, "initialLanguageSetup": 1, "language": int(sys.argv[3]), "whatsNew": 1, "rated": 1}
store.update(json.loads(sys.argv[4]))
for key in [k for k in store if k.endswith(".picture")]:  # another child speaks the shot's language too
    store.setdefault(key.replace(".picture", ".language"), store["language"])
print(json.dumps(store))
PY
}

# The languages' codes in the order of their stored value (the table of languages).
languages=$(awk -F'\t' '!/^#/ && $1 != "member" && NF > 1 {print $2}' "$root/assets/languages.tsv" | tr '\n' ' ')

entries=()
# shoot LANG NAME "CAPTION" PREFS_LEVELS|fresh ACTIVE_DECK "SCRIPT" [extra game options...]
shoot() {
    local lang=$1 name=$2 caption=$3 levels=$4 active=$5 script=$6
    shift 6
    if [[ -n ${ZB_GALLERY_ONLY:-} && " $ZB_GALLERY_ONLY " != *" $name "* ]]; then
        return
    fi
    local data=$work/$lang-$name code
    code=$(printf '%s\n' $languages | grep -nx "$lang" | cut -d: -f1)
    code=$((code - 1))
    rm -rf "$data" && mkdir -p "$data"
    if [[ $levels != fresh ]]; then
        prefs "$levels" "$active" "$code" >"$data/prefs.json"
    fi
    printf '%s\nshot %s\nquit\n' "$script" "$out/$lang-$name.png" >"$data/script.txt"
    local status=0
    "$game" --headless --data-dir "$data" --resources "$resources" --seed 7 --system-language "$lang" "$@" \
        --script "$data/script.txt" >"$data/out.txt" 2>"$data/err.txt" || status=$?
    if [[ $status -ne 0 || ! -f $out/$lang-$name.png ]]; then
        entries+=("$lang|$name|$caption|FAILED: $(tail -n 2 "$data/err.txt" "$data/out.txt" | tr '\n<>&' '   ' | cut -c1-300)")
        echo "gallery: $lang-$name failed" >&2
    else
        entries+=("$lang|$name|$caption|")
    fi
}

# Every deck completed but the first, which is at its last level (13 * 12 - 1 = 155 levels won).
last12="12 13 13 13 13 13 13 13 13 13 13 13 13"
for lang in $languages; do
    shoot "$lang" 01-language-popup "first start: the language popup over the title" fresh 0 "frames 90"
    shoot "$lang" 02-title "title screen" "1" 0 "wait 2"
    shoot "$lang" 03-settings "settings popup" "1" 0 "wait 2
tap $Main/TopPanel/BtnSettings
wait 1.5"
    shoot "$lang" 04-info "info popup" "1" 0 "wait 2
tap $Main/TopPanel/BtnInfo
wait 1.5"
    shoot "$lang" 05-parental-gate "parental gate (info, more apps)" "1" 0 "wait 2
tap $Main/TopPanel/BtnInfo
wait 1.5
tap $Popups/PopupInfo/Padding/Menu/MoreApps
wait 1.5"
    shoot "$lang" 06-rate "rate popup" "1" 0 "wait 2
tap $Main/BottomPanel/BtnRate
wait 1.5"
    shoot "$lang" 07-share "share popup" "1" 0 "wait 2
tap $Main/BottomPanel/BtnShare
wait 1.5"
    shoot "$lang" 08-bee-greeting "first level: the bee greets the child" fresh 0 "frames 30
tap $Popups/PopupLanguageSettings/Padding/Close
wait 1
tap $Main/Panels/BtnStart
wait 6"
    shoot "$lang" 09-progress-level1 "progress, level 1 (after the first level the bot won)" fresh 0 "wait 2" \
        --autoplay perfect --autoplay-until levels=1 --autoplay-minutes 10
    shoot "$lang" 10-progress-level5 "progress, level 5" "5" 0 "wait 2
tap $Main/Panels/BtnStart
wait 3"
    shoot "$lang" 11-progress-level13 "progress, deck completed (level 13)" "13" 0 "wait 2
tap $Main/Panels/BtnStart
wait 3"
    shoot "$lang" 12-bee-spell "game screen: the bee mid-spell" "5" 0 "wait 2
tap $Main/Panels/BtnStart
wait 3
tap $Progress/BtnContinue
wait 6"
    shoot "$lang" 13-pairs-mid-game "pairs board mid-game" "5" 0 "wait 2
tap $Main/Panels/BtnStart
wait 3
tap $Progress/BtnContinue
wait 14
tap $Games/PairGame/5/Card0/Back
wait 0.8
tap $Games/PairGame/5/Card1/Back
wait 0.5"
    shoot "$lang" 14-deck-chooser "deck chooser" "5 3" 0 "wait 2
tap $Main/Panels/BtnStart
wait 3
tap $Progress/BtnDecks
wait 1.5"
    shoot "$lang" 15-encyclopedia "encyclopedia" "7" 0 "wait 2
tap $Main/Panels/BtnStart
wait 3
tap $Progress/BtnEncyclopedia
wait 1.5"
    shoot "$lang" 16-minigames "minigames menu" "7" 0 "wait 2
tap $Main/Panels/BtnStart
wait 3
tap $Progress/BtnMinigames
wait 2"
    for q in WhereIs:17-where-is WhoIsIt:18-who-is-it Find:19-find-all; do
        shoot "$lang" "${q#*:}" "question game ${q%%:*} (from the minigames menu)" "7 5" 0 "wait 2
tap $Main/Panels/BtnStart
wait 3
tap $Progress/BtnMinigames
wait 2
tap $Popups/PopupMinigames/Padding/Menu/${q%%:*}
wait 7"
    done
    shoot "$lang" 20-competition-setup "competition set-up" "7" 0 "wait 2
tap $Main/Panels/BtnStart
wait 3
tap $Progress/BtnMinigames
wait 2
tap $Popups/PopupMinigames/Padding/Menu/Competition
wait 1.5"
    shoot "$lang" 21-competition "a competition (level 4)" "4" 0 "wait 2
tap $Main/Panels/BtnStart
wait 3
tap $Progress/BtnContinue
wait 8"
    shoot "$lang" 22-deck-won "deck won: the chooser after the twelfth level" "12" 0 "wait 7" \
        --autoplay perfect --autoplay-until decks=1 --autoplay-minutes 15
    # The last deck's last level, won by the bot (it stops when the record counts 156 levels): the cup, then
    # 10.5 to 12 s later (by the language's cup clip) the bee's ending, cheering with both arms up, then the progress screen again, whose Continue opens the minigames.
    # The bee's spell runs from about 4.5 to 7.5 s after Continue, the won deck's chooser is open from about 5 s.
    shoot "$lang" 23-end-of-game "end of the game: the bee's ending after the last deck" "$last12" 0 "wait 12.3" \
        --autoplay perfect --autoplay-until levels=156 --autoplay-minutes 15
    shoot "$lang" 24-after-end "after the ending: Continue opens the minigames menu" "$last12" 0 "wait 20
tap $Progress/BtnContinue
wait 2" --autoplay perfect --autoplay-until levels=156 --autoplay-minutes 15
    # Calm mode (here through the device's reduced-motion wish, the store never having the setting): the
    # screens stand still at their first pose, no sparkles or shines.
    shoot "$lang" 25-calm-title "calm mode: title screen" "1" 0 "wait 2.8" --reduced-motion
    shoot "$lang" 26-calm-progress "calm mode: progress, level 5" "5" 0 "wait 2
tap $Main/Panels/BtnStart
wait 2.7" --reduced-motion
    shoot "$lang" 27-calm-settings "calm mode: the settings show it on" "1" 0 "wait 2
tap $Main/TopPanel/BtnSettings
wait 1" --reduced-motion
    shoot "$lang" 28-calm-gate "calm mode: its switch asks the parental gate" "1" 0 "wait 2
tap $Main/TopPanel/BtnSettings
wait 1
tap $Popups/PopupSettings/Padding/Menu/Calm/Toggle
wait 1.5" --reduced-motion
    shoot "$lang" 30-calm-competition "calm mode: a competition, a still star on the card whose turn it is" "4" 0 "wait 2
tap $Main/Panels/BtnStart
wait 3
tap $Progress/BtnContinue
wait 8" --reduced-motion
    shoot "$lang" 29-calm-deck-won "calm mode: deck won, no sparkles" "12" 0 "wait 1" \
        --autoplay perfect --autoplay-until decks=1 --autoplay-minutes 15 --reduced-motion
    # Children on one device: their pictures on the title (the one playing aglow with a star).
    GALLERY_EXTRA='{"child2.picture": 2, "child": 2}' \
        shoot "$lang" 33-children-two "two children on the device: the title shows their pictures, the bunny's child playing" "1" 0 "wait 2"
    GALLERY_EXTRA='{"child2.picture": 2, "child3.picture": 3, "child4.picture": 1}' \
        shoot "$lang" 34-children-four "four children: the bee's child playing" "1" 0 "wait 2"
    # The colours deck, whose cards must tell apart for every child: the where-is board shows them all face up,
    # the pairs board the done pairs (tools/content/colour_vision.py shows both as a colour-blind child sees them).
    shoot "$lang" 31-colours-where-is "colours deck: the where-is board, every card face up" "13 7" 1 "wait 2
tap $Main/Panels/BtnStart
wait 3
tap $Progress/BtnMinigames
wait 2
tap $Popups/PopupMinigames/Padding/Menu/WhereIs
wait 7"
    shoot "$lang" 32-colours-pairs "colours deck: a pairs board, three pairs done (seed 7 deals gray, red and green there)" "13 11" 1 "wait 2
tap $Main/Panels/BtnStart
wait 3
tap $Progress/BtnContinue
wait 14
tap $Games/PairGame/10/Card0/Back
wait 0.8
tap $Games/PairGame/10/Card3/Back
wait 1.5
tap $Games/PairGame/10/Card7/Back
wait 0.8
tap $Games/PairGame/10/Card16/Back
wait 1.5
tap $Games/PairGame/10/Card1/Back
wait 0.8
tap $Games/PairGame/10/Card10/Back
wait 1.5
tap $Games/PairGame/10/Card4/Back
wait 1"
done

{
    echo '<!doctype html><meta charset="utf-8"><title>Zumbledoo gallery</title>'
    echo '<style>body{font-family:sans-serif;background:#222;color:#eee}td{vertical-align:top;padding:6px}'
    echo 'img{width:480px;border:1px solid #555}.bad{color:#f88;width:480px}</style>'
    echo "<h1>Zumbledoo screens</h1><p>$(date -u '+%Y-%m-%d %H:%M UTC'), $(cd "$root" && git log --oneline -1 | sed 's/[<>&]/ /g')</p><table>"
    echo "<tr><th>state</th>$(printf '<th>%s</th>' $languages)</tr>"
    names=$(printf '%s\n' "${entries[@]}" | cut -d'|' -f2 | sort -u)
    for name in $names; do
        caption=$(printf '%s\n' "${entries[@]}" | awk -F'|' -v n="$name" '$2==n{print $3; exit}')
        echo "<tr><td>$name<br>$caption</td>"
        for lang in $languages; do
            line=$(printf '%s\n' "${entries[@]}" | awk -F'|' -v n="$name" -v l="$lang" '$1==l && $2==n')
            failure=${line##*|}
            if [[ -n $failure ]]; then
                echo "<td class=bad>$failure</td>"
            else
                echo "<td><a href=\"$lang-$name.png\"><img src=\"$lang-$name.png\"></a></td>"
            fi
        done
        echo '</tr>'
    done
    echo '</table>'
} >"$out/index.html"
failed=$(printf '%s\n' "${entries[@]}" | grep -c 'FAILED' || true)
echo "gallery: $out/index.html, ${#entries[@]} pictures asked, $failed failed"
