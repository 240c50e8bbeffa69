/*
 * Plays the game without a person, by looking at the scene, queueing at most one tap a turn and
 * running frames until the next look. It learns the state from outside: the text components give
 * in DumpState, sprite paths, the sounds played and the stored progress. Each turn of the main
 * loop takes in the new sounds first, since two of the question games are answered from what was
 * spoken, then acts, advances the simulated time and checks the record for an end or a stall. What
 * was heard, seen and found is kept between turns and has to be forgotten when cards are dealt
 * anew, or the bot would tap from stale memory.
 */
#include "app/ChildBot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <regex>
#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/Element.h"
#include "engine/core/SceneTree.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/assets/Sprite.h"
#include "game/Decks/DeckTypes.h"
#include "game/Profiles.h"
#include "platform/common/EngineHost.h"
#include "platform/common/Options.h"
#include "platform/headless/AutomationDriver.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/StopRequest.h"

using namespace zb;

namespace {

const std::string Hud = "UI/Cameras/MainCamera/HUD";
const std::string Games = Hud + "/GamesStage/Games";
// These serve as button names in the minigames menu, as the order of play, and, by their number,
// as the condition for a finished run.
const char* const Minigames[] = {"WhereIs", "WhoIsIt", "Find", "Competition"};
constexpr int AllDecks = DeckTypesCount;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The element counts as under itself, and a null element is under nothing. Walking up from a hit
// lets a touch on a button's inner picture count for the button.
bool IsUnder(const Element* element, const Element& ancestor) {
    for (; element != nullptr; element = element->GetParent()) {
        if (element == &ancestor) {
            return true;
        }
    }
    return false;
}

// Rounds to whole seconds before choosing the form, so 59.6 gives "1m00s" and not "60s". From an
// hour up the seconds are dropped: 3725 gives "1h02m".
std::string Duration(double seconds) {
    long total = std::lround(seconds);
    char text[32];
    if (total >= 3600) {
        std::snprintf(text, sizeof text, "%ldh%02ldm", total / 3600, total / 60 % 60);
    } else if (total >= 60) {
        std::snprintf(text, sizeof text, "%ldm%02lds", total / 60, total % 60);
    } else {
        std::snprintf(text, sizeof text, "%lds", total);
    }
    return text;
}

} // namespace

// Without a seed the bot's own generator starts from 1, so its choices repeat from run to run as
// long as the game shows it the same things.
ChildBot::ChildBot(SceneTree& tree, EngineHost& host, HeadlessPlatform& platform, AutomationDriver& driver,
                   const Options& options)
    : tree(tree), host(host), platform(platform), driver(driver), options(options),
      random(options.seed ? *options.seed : 1u) {
    // Any word other than random or toddler gives the perfect child; nothing is rejected here.
    mode = options.autoplay == "random" ? Mode::Random : options.autoplay == "toddler" ? Mode::Toddler : Mode::Perfect;
    // Zero stands for no limit; ShouldStop looks at the time only when this is above zero.
    minuteLimit = options.autoplayMinutes.value_or(0.0);
    // The presence of the variable is what counts: it turns the trace on even when set to an empty
    // value.
    trace = std::getenv("ZB_AUTOPLAY_TRACE") != nullptr;
    statsEveryMinute = std::getenv("ZB_AUTOPLAY_STATS") != nullptr;
    bool limited = options.autoplayMinutes || options.autoplayUntilDecks || options.autoplayUntilLevels ||
                   options.autoplayUntilEnd;
    if (mode != Mode::Perfect && !limited) {
        minuteLimit = 10.0;  // a child who never wins needs an end
    }
}

// ---- what is on the screen ----

bool ChildBot::Touchable(const Element& element) const { return TouchPoint(element).has_value(); }

// Where a finger would reach the element: its centre, or else a point near it. A card picture takes touches
// only on its drawn pixels, and the centre of a cherry pair or a ring is empty.
std::optional<Vector2> ChildBot::TouchPoint(const Element& element) const {
    if (!element.IsActiveInHierarchy()) {
        return std::nullopt;
    }
    Vector2 centre = host.Input().ScreenPointOf(element);
    Vector2 screen = platform.ScreenSize();
    // The probes are spaced by the screen height, so they scale with it: at 800 pixels high the
    // step is 20 and the outer ring lies 60 pixels out along each axis.
    const float step = screen.y / 40;
    for (float radius : {0.0f, 1.0f, 2.0f, 3.0f}) {
        for (Vector2 direction : {Vector2{0, 0}, Vector2{1, 0}, Vector2{-1, 0}, Vector2{0, 1}, Vector2{0, -1},
                                  Vector2{1, 1}, Vector2{-1, 1}, Vector2{1, -1}, Vector2{-1, -1}}) {
            // Radius zero goes with the zero direction and no other, so the centre is tried once
            // and each ring has eight points: 25 raycasts at most, nearest ring first.
            if ((radius == 0) != (direction.x == 0 && direction.y == 0)) {
                continue;
            }
            Vector2 at{centre.x + direction.x * radius * step, centre.y + direction.y * radius * step};
            if (at.x < 0 || at.y < 0 || at.x >= screen.x || at.y >= screen.y) {
                continue;
            }
            // Being active is not enough. The raycast tells what would take the touch at this
            // point, so an element covered by something else is refused here.
            InputSystem::Hit hit = host.Input().Raycast(tree, at);
            if (IsUnder(hit.element, element)) {
                return at;
            }
        }
    }
    return std::nullopt;
}

// A panel of a carousel: the carousel itself takes the touch on it and glides to the panel.
bool ChildBot::TouchableIn(const Element& element, const Element& carousel) const {
    if (!element.IsActiveInHierarchy()) {
        return false;
    }
    // Only the centre is tried, unlike in TouchPoint: a panel whose centre has slid off the screen
    // does not count as visible.
    Vector2 at = host.Input().ScreenPointOf(element);
    Vector2 screen = platform.ScreenSize();
    if (at.x < 0 || at.y < 0 || at.x >= screen.x || at.y >= screen.y) {
        return false;
    }
    InputSystem::Hit hit = host.Input().Raycast(tree, at);
    return hit.element == &carousel || IsUnder(hit.element, element);
}

// The two cheap flags are tested before Touchable, which may cost many raycasts for each button.
std::vector<Element*> ChildBot::TouchableButtons(const Element& under) const {
    std::vector<Element*> found;
    for (Button* button : under.GetComponentsInChildren<Button>()) {
        if (button->IsEnabled() && button->Interactable && Touchable(*button->GetElement())) {
            found.push_back(button->GetElement());
        }
    }
    return found;
}

// Returns the first component dump that starts with the prefix; this is how the bot tells
// components apart without their classes. No match gives an empty text, in which the callers'
// searches for a flag then fail, so a missing component reads as "not so".
std::string ChildBot::StateOf(const Element& element, const std::string& prefix) {
    for (const auto& component : element.GetComponents()) {
        std::string state = component->DumpState();
        if (state.rfind(prefix, 0) == 0) {
            return state;
        }
    }
    return "";
}

std::string ChildBot::SpriteOf(const Element* element) {
    if (element == nullptr || !element->IsActiveInHierarchy()) {
        return "";
    }
    auto* image = element->GetComponent<Image>();
    return image && image->GetSprite() ? image->GetSprite()->Path() : "";
}

std::string ChildBot::PictureOn(const Element* card) {
    if (card == nullptr) {
        return "";
    }
    // The question games draw the picture on the card's back, the pairs board on its front once turned.
    for (const char* side : {"Front", "Back"}) {
        const Element* element = card->Find(side);
        auto* image = element ? element->GetComponent<Image>() : nullptr;
        // Only a sprite from a deck counts as a picture; one from elsewhere is passed over, so a
        // card without a visible deck picture gives an empty text. The front wins when both sides
        // qualify.
        if (image && image->IsEnabled() && element->IsActiveInHierarchy() && image->GetSprite() &&
            image->GetSprite()->Path().rfind("Decks/", 0) == 0) {
            return image->GetSprite()->Path();
        }
    }
    return "";
}

Element* ChildBot::Find(const std::string& path) const { return tree.Root().Find(path); }

Element* ChildBot::ShownPopup() const {
    Element* popups = Find(Hud + "/Popups");
    if (popups == nullptr) {
        return nullptr;
    }
    Element* shown = nullptr;  // the last one shown is drawn on top
    for (size_t i = 0; i < popups->ChildCount(); ++i) {
        Element* popup = popups->GetChild(i);
        // An active popup is not enough, its own state has to say it is shown. Going through all
        // the children without stopping leaves the last match as the answer.
        if (popup->IsActiveInHierarchy() && Contains(StateOf(*popup, "Popup shown="), "shown=1")) {
            shown = popup;
        }
    }
    return shown;
}

void ChildBot::Listen() {
    // The language ending is optional and the number must close the text: "Decks/Farm/AudioEN/7"
    // gives the deck "Farm" and the number "7". A title ends in a word, so it cannot match here.
    static const std::regex cardName(R"(Decks/(\w+)/Audio(?:EN|PL)?/(\d+)$)");
    static const std::regex deckTitle(R"(Decks/(\w+)/Audio(?:EN|PL)?/Title$)");
    for (const std::string& play : platform.Audio().TakePlays()) {
        std::smatch m;
        // Later plays overwrite earlier ones, so after the loop the fields hold the newest card
        // and the newest title.
        if (std::regex_search(play, m, cardName)) {
            lastCardDeck = m[1];
            lastCardNumber = m[2];
        } else if (std::regex_search(play, m, deckTitle)) {
            // A title of another deck means a new search, so the places already found are dropped.
            // The same title spoken again leaves them, or the bot would tap found cards a second
            // time.
            if (lastTitleDeck != m[1]) {
                foundThisRound.clear();
            }
            lastTitleDeck = m[1];
        } else if (Contains(play, "CharacterAS ") && play.size() > 7 && play.compare(play.size() - 7, 7, "/Ending") == 0) {
            endOfGameSeen = true;
        }
    }
}

ChildBot::Record ChildBot::ReadRecord() const {
    Record record;
    // The last argument turns exceptions off: text that is no JSON comes back as discarded, and
    // the caller gets an empty record with valid left unset. The key is asked for on each read
    // because it follows the current profile.
    auto json = nlohmann::json::parse(Prefs::Describe(Profiles::Key("progress")), nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("decks") || !json["decks"].is_array()) {
        return record;
    }
    record.valid = true;
    for (const auto& deck : json["decks"]) {
        int type = deck.value("type", -1);
        int level = deck.value("level", 1);
        record.levels[type] = level;
        // A deck at level 1 has nothing won yet, so level 5 adds 4 wins. The clamp keeps a deck
        // between 0 and 12 wins, whatever number is stored.
        record.levelsWon += std::clamp(level, 1, 13) - 1;
        record.completedDecks += deck.value("isCompleted", false) ? 1 : 0;
    }
    return record;
}

// ---- touching ----

bool ChildBot::Tap(const Element* element) {
    // Callers hand over the result of a search without checking it; null means no tap, and the
    // turn counts as idle.
    if (element == nullptr) {
        return false;
    }
    // The tap is only queued here and reaches the game when Advance runs frames. If no probed
    // point reaches the element, its centre is tapped all the same.
    driver.QueueTap(TouchPoint(*element).value_or(host.Input().ScreenPointOf(*element)));
    ++taps;
    if (trace) {
        std::fprintf(stderr, "autoplay %s: tap %s\n", Duration(SimulatedMinutes() * 60).c_str(), element->GetPath().c_str());
    }
    return true;
}

// At least one frame runs, so the main loop moves on even for a tiny pause. The frames added here
// are the bot's clock: simulated time, the pauses and the stall limits are all counted from them.
void ChildBot::Advance(double seconds) {
    long long count = std::max(1LL, std::llround(seconds / HeadlessPlatform::FrameStep));
    driver.RunFrames(count);
    frames += count;
}

double ChildBot::SimulatedMinutes() const { return static_cast<double>(frames) * HeadlessPlatform::FrameStep / 60.0; }

// ---- the perfect child ----

bool ChildBot::ActPerfect() {
    // The order matters. A shown popup is dealt with first, and when it offers nothing to tap the
    // bot waits instead of reaching for what lies behind it. Then come the running games, and the
    // screen buttons last.
    if (Element* popup = ShownPopup()) {
        return ActOnPopup(*popup);
    }
    if (ActOnGames()) {
        return true;
    }
    // The child has to be chosen before the start button below is tapped, as the pictures are on
    // the title screen. A missing child returns false with the flag set, and Play ends the run on
    // that flag.
    if (ChooseChild() || childMissing) {
        return !childMissing;
    }
    for (const char* path : {"UI/World/ProgressScreen/ButtonsPanel/BtnContinue", "UI/World/MainScreen/Panels/BtnStart"}) {
        Element* button = Find(path);
        if (button && Touchable(*button) && Contains(StateOf(*button, "Button"), "interactable=1")) {
            return Tap(button);
        }
    }
    return false;
}

bool ChildBot::ChooseChild() {
    if (!options.autoplayChild) {
        return false;
    }
    Element* start = Find("UI/World/MainScreen/Panels/BtnStart");
    if (!start || !Touchable(*start)) {
        return false;  // not on the title screen
    }
    // The option counts children from 1 and the scene from 0: child 2 is the element "Child1".
    const int place = *options.autoplayChild - 1;
    const std::string child = "UI/World/MainScreen/Panels/Children/Child" + std::to_string(place);
    Element* picture = Find(child + "/Picture");
    if (!picture || !Touchable(*picture)) {
        // One child shows no pictures at all: that child is the first.
        childMissing = place > 0;
        return false;
    }
    // Returning false for a child already marked lets ActPerfect go on to the start button; a tap
    // on the picture each turn would keep the bot on the title screen.
    Element* mark = Find(child + "/Mark");
    if (mark && mark->IsActiveSelf()) {
        return false;  // chosen already
    }
    return Tap(picture);
}

bool ChildBot::ActOnPopup(Element& popup) {
    if (popup.Name == "PopupDecks") {
        return ActOnDeckChooser(popup);
    }
    if (popup.Name == "PopupMinigames") {
        return ActOnMinigamesMenu(popup);
    }
    if (popup.Name == "PopupCompetition") {
        // Against the computer: the character button.
        for (Element* button : TouchableButtons(popup)) {
            if (button->Name == "Character") {
                return Tap(button);
            }
        }
        return false;
    }
    // Every other popup (the first-start language choice, the rating request, a parental gate): close it.
    std::vector<Element*> buttons = TouchableButtons(popup);
    for (Element* button : buttons) {
        if (button->Name == "Close" || button->Name == "BtnClose") {
            return Tap(button);
        }
    }
    // No close button can be reached at the moment: no tap, and the next turn looks again.
    return false;
}

// Takes several turns to choose a deck, one tap in each: cards are tapped until the wanted one is
// centred, then Select. With no deck left to win it closes the popup.
bool ChildBot::ActOnDeckChooser(Element& popup) {
    Element* scroll = popup.Find("Padding/Scroll");
    Element* slider = popup.Find("Padding/Scroll/Slider");
    if (scroll == nullptr || slider == nullptr) {
        return false;
    }
    static const std::regex centredRe(R"(centred=(-?\d+))");
    std::smatch m;
    std::string scrollState = StateOf(*scroll, "ScrollSnap");
    // With no number in the state this stays -1, which equals no deck id, so Select is not tapped
    // by mistake.
    int centred = std::regex_search(scrollState, m, centredRe) ? std::stoi(m[1]) : -1;
    // The first deck in the carousel that is neither the current one nor won.
    int target = -1;
    std::vector<std::pair<int, Element*>> cards;
    for (size_t i = 0; i < slider->ChildCount(); ++i) {
        Element* card = slider->GetChild(i);
        std::string state = StateOf(*card, "DeckCard");
        static const std::regex idRe(R"(id=(\d+))");
        if (!std::regex_search(state, m, idRe)) {
            continue;
        }
        int id = std::stoi(m[1]);
        cards.emplace_back(id, card);
        // The test for a target still unset keeps the first fitting card. The leading blanks make
        // the flags match as words of their own in the card's state.
        if (target < 0 && !Contains(state, " current") && !Contains(state, " cup")) {
            target = id;
        }
    }
    std::vector<Element*> buttons = TouchableButtons(popup);
    // Gives null for a button that is absent or not touchable yet, which Tap turns into an idle
    // turn.
    auto touchable = [&](const std::string& name) -> Element* {
        for (Element* button : buttons) {
            if (button->Name == name) {
                return button;
            }
        }
        return nullptr;
    };
    // With nothing left to win the popup is closed even during a drag; with a target, the bot
    // waits for the drag to end.
    if (target < 0 || Contains(scrollState, "dragging")) {
        return target < 0 ? Tap(touchable("Close")) : false;
    }
    if (centred == target) {
        return Tap(touchable("Select"));
    }
    // Tap the visible deck card nearest the one wanted; the carousel glides to it.
    Element* best = nullptr;
    int bestDistance = 1000;
    for (auto& [id, card] : cards) {
        // Nearness is measured in deck ids, and the centred card is left out because it is already
        // in place. With 2 centred, 9 wanted and 1, 2 and 3 visible, the distances of 1 and 3 are
        // 8 and 6, so 3 is tapped and later turns go on from there.
        if (id != centred && TouchableIn(*card, *scroll) && std::abs(id - target) < bestDistance) {
            best = card;
            bestDistance = std::abs(id - target);
        }
    }
    return Tap(best);
}

bool ChildBot::ActOnMinigamesMenu(Element& popup) {
    std::vector<Element*> buttons = TouchableButtons(popup);
    // While the locker is active no minigame is tried: the menu is closed so that play can go on.
    if (popup.Find("Padding/Locker") && popup.Find("Padding/Locker")->IsActiveInHierarchy()) {
        for (Element* button : buttons) {
            if (button->Name == "Close") {
                return Tap(button);
            }
        }
        return false;
    }
    // The first name not yet played decides the turn. If its button cannot be reached the bot
    // waits for it and does not skip to the next, so the order stays fixed.
    for (const char* name : Minigames) {
        if (minigamesPlayed.count(name)) {
            continue;
        }
        for (Element* button : buttons) {
            if (button->Name == name) {
                // Marked when it is started, not when it is won, so the menu leads to the next one
                // when it comes back.
                minigamesPlayed.insert(name);
                return Tap(button);
            }
        }
        return false;  // not touchable yet (the menu is still opening)
    }
    return false;  // all played: the run is over
}

bool ChildBot::ActOnGames() {
    Element* games = Find(Games);
    if (games == nullptr || !games->IsActiveInHierarchy()) {
        return false;
    }
    // A find-all game deals its cards anew each time it starts, often of the same deck again: the places found in
    // the last one count no more.
    Element* findAll = games->Find("FindAllGame");
    if (findAll == nullptr || !findAll->IsActiveInHierarchy() ||
        !Contains(StateOf(*findAll, "FindAllGameController"), "finished=0")) {
        foundThisRound.clear();
    }
    // A pairs board is dealt anew for every level and match, on the same places: faces seen before count no more.
    bool pairsRunning = false;
    for (const char* name : {"PairGame", "CompetitionGame"}) {
        Element* board = games->Find(name);
        pairsRunning = pairsRunning || (board && board->IsActiveInHierarchy() &&
                                        (Contains(StateOf(*board, "PairGameController"), "finished=0") ||
                                         Contains(StateOf(*board, "CompetitionGameController"), "finished=0")));
    }
    // This clearing and the one for found places come before any game is played below, so no tap
    // in this turn can rest on an earlier deal.
    if (!pairsRunning) {
        seenFaces.clear();
    }
    // Turns true with the first tap and ends the loops, which keeps a turn to one tap even when
    // more than one game is active.
    bool any = false;
    for (size_t i = 0; i < games->ChildCount() && !any; ++i) {
        Element* game = games->GetChild(i);
        if (!game->IsActiveInHierarchy()) {
            continue;
        }
        std::string state;
        for (const auto& component : game->GetComponents()) {
            std::string s = component->DumpState();
            // The dumps of all the game controllers share this ending after their own first word,
            // so one search finds a running game of any kind; the start of the text then tells
            // which.
            if (Contains(s, "GameController finished=0")) {
                state = s;
            }
        }
        if (state.empty()) {
            continue;
        }
        if (state.rfind("PairGameController", 0) == 0 || state.rfind("CompetitionGameController", 0) == 0) {
            // Only the second side in a match that is not against a friend is left to the game.
            // With " friend" in the state the bot plays both sides.
            bool myTurn = !Contains(state, "turn=second") || Contains(state, " friend");
            // The pairs game holds its layouts; a competition holds its own board, and the layouts under it.
            Element* layouts = game;
            if (state.rfind("CompetitionGameController", 0) == 0) {
                layouts = game->Find("Board");
                if (layouts == nullptr || !layouts->IsActiveInHierarchy()) {
                    continue;
                }
            }
            for (size_t b = 0; b < layouts->ChildCount() && !any; ++b) {
                if (layouts->GetChild(b)->IsActiveInHierarchy()) {
                    any = PlayPairs(*layouts->GetChild(b), myTurn);
                }
            }
        } else if (state.rfind("WhereIsGameController", 0) == 0) {
            any = PlayWhereIs(*game);
        } else if (state.rfind("WhoIsItGameController", 0) == 0) {
            any = PlayWhoIsIt(*game);
        } else if (state.rfind("FindAllGameController", 0) == 0) {
            any = PlayFindAll(*game);
        }
    }
    return any;
}

// First reads the whole board and brings the memory up to date, then chooses: the partner of the
// card turned up, a known pair, a card never seen, or any card at all.
bool ChildBot::PlayPairs(Element& board, bool myTurn) {
    struct Seen {
        Element* card;
        std::string path;
        std::string face;  // remembered picture, empty when never seen
        bool up;
        bool touchable;
    };
    std::vector<Seen> cards;
    for (size_t i = 0; i < board.ChildCount(); ++i) {
        Element* card = board.GetChild(i);
        std::string state = StateOf(*card, "Card id=");
        if (state.empty() || !card->IsActiveInHierarchy() || Contains(state, " done")) {
            continue;
        }
        // The path stands for the place on the board and is the key of the memory. That is why
        // seenFaces has to be emptied for each new deal on the same places.
        std::string path = card->GetPath();
        bool up = Contains(state, " up");
        if (up) {
            std::string face = PictureOn(card);
            if (!face.empty()) {
                seenFaces[path] = face;
            }
        }
        // The touch goes to the back of the card, so that element is kept for the tap. A card
        // already up, or one with its button off, is listed but not touchable.
        Element* back = card->Find("Back");
        bool touchable = !up && Contains(state, "button=on") && back && Touchable(*back);
        cards.push_back({back, path, seenFaces.count(path) ? seenFaces[path] : "", up, touchable});
    }
    // This comes after the reading loop on purpose: faces the other side turns up are remembered
    // even though the bot may not tap now.
    if (!myTurn || cards.empty()) {
        return false;
    }
    int upCount = 0;
    std::string upFace;
    for (const Seen& c : cards) {
        if (c.up) {
            ++upCount;
            upFace = c.face;
        }
    }
    if (upCount >= 2) {
        return false;  // a mismatch on show
    }
    // The draw is from 0 to 99, so the toddler taps at random in 40 of 100 turns on average and
    // otherwise plays like the perfect child.
    if (mode == Mode::Toddler && std::uniform_int_distribution<int>(0, 99)(random) < 40) {
        return TapWrongOrRandom();
    }
    // The card that is up is not touchable, so it cannot be found as its own partner. An
    // unreadable face is empty and must not match the cards never seen, which are empty too.
    if (upCount == 1) {
        for (const Seen& c : cards) {
            if (c.touchable && !upFace.empty() && c.face == upFace) {
                return Tap(c.card);
            }
        }
    } else {
        // With no card up, both places of a pair have to be known already. This turns the first;
        // the branch above finds the second in a later turn.
        for (const Seen& a : cards) {
            for (const Seen& b : cards) {
                if (&a != &b && a.touchable && b.touchable && !a.face.empty() && a.face == b.face) {
                    return Tap(a.card);
                }
            }
        }
    }
    // Also reached with one card up and no known partner: turning an unseen card may complete the
    // pair and in any case adds a face to the memory.
    for (const Seen& c : cards) {
        if (c.touchable && c.face.empty()) {
            return Tap(c.card);
        }
    }
    // Every touchable card has been seen and no match is known: turning any of them keeps the game
    // moving.
    for (const Seen& c : cards) {
        if (c.touchable) {
            return Tap(c.card);
        }
    }
    return false;
}

bool ChildBot::PlayWhereIs(Element& game) {
    const std::string question = StateOf(game, "WhereIsGameController");
    if (lastCardDeck.empty() && !whereIsAnswer.first.empty() && question == whereIsQuestion &&
        (frames - whereIsTapFrame) * HeadlessPlatform::FrameStep > 3.0) {
        // The question is still the one answered: that touch came while the cards were being dealt anew and
        // was lost. Answer again.
        std::tie(lastCardDeck, lastCardNumber) = whereIsAnswer;
    }
    // Empty both before a card has been spoken and after the answer was given, so each question
    // gets one tap unless the retry above fills the name in again.
    if (lastCardDeck.empty()) {
        return false;
    }
    if (mode == Mode::Toddler && std::uniform_int_distribution<int>(0, 99)(random) < 40) {
        return TapWrongOrRandom();
    }
    // The sound and the picture of a card share their number: sound 7 of a deck asks for the
    // picture "Images/7" of that deck.
    const std::string wanted = "Decks/" + lastCardDeck + "/Images/" + lastCardNumber;
    for (size_t i = 0; i < game.ChildCount(); ++i) {
        Element* card = game.GetChild(i)->Find("Card");
        if (card && PictureOn(card) == wanted && Touchable(*card->Find("Back"))) {
            // The answer, the question and the time are kept before the name is cleared below; the
            // retry needs all three.
            whereIsAnswer = {lastCardDeck, lastCardNumber};
            whereIsQuestion = question;
            whereIsTapFrame = frames;
            lastCardDeck.clear();
            return Tap(card->Find("Back"));
        }
    }
    return false;
}

bool ChildBot::PlayWhoIsIt(Element& game) {
    std::string face = PictureOn(game.Find("Picture/Card"));
    // No picture on show gives an empty text without a slash, and the bot waits.
    size_t slash = face.rfind('/');
    if (slash == std::string::npos) {
        return false;
    }
    if (mode == Mode::Toddler && std::uniform_int_distribution<int>(0, 99)(random) < 40) {
        return TapWrongOrRandom();
    }
    const std::string number = face.substr(slash + 1);
    static const std::regex idRe(R"(AnswerButton id=(\d+))");
    for (Element* button : TouchableButtons(game)) {
        std::string state = StateOf(*button, "AnswerButton");
        std::smatch m;
        // Button ids count from 0 and pictures from 1: the picture ".../5" is answered by the
        // button with id=4.
        if (std::regex_search(state, m, idRe) && std::to_string(std::stoi(m[1]) + 1) == number) {
            return Tap(button);
        }
    }
    return false;
}

bool ChildBot::PlayFindAll(Element& game) {
    // The title says which deck to look for, so nothing is tapped before one has been heard.
    if (lastTitleDeck.empty()) {
        return false;
    }
    if (mode == Mode::Toddler && std::uniform_int_distribution<int>(0, 99)(random) < 40) {
        return TapWrongOrRandom();
    }
    // A new question (a further deck asked in the minigame, or the same one again) deals the cards anew.
    static const std::regex questionRe(R"(questions=(\d+).* asked=(\d+))");
    std::smatch m;
    std::string controller = StateOf(game, "FindAllGameController");
    // The two counters make a key for the question: questions=3 and asked=1 give "3/1". A changed
    // key means a new deal even when the same deck is asked again, which the title alone would not
    // show.
    std::string question = std::regex_search(controller, m, questionRe) ? m[1].str() + "/" + m[2].str() : "";
    if (question != findAllQuestion) {
        foundThisRound.clear();
        findAllQuestion = question;
    }
    const std::string wanted = "Decks/" + lastTitleDeck + "/Images/";
    for (size_t i = 0; i < game.ChildCount(); ++i) {
        Element* card = game.GetChild(i)->Find("Card");
        if (card == nullptr) {
            continue;
        }
        std::string path = card->GetPath();
        std::string state = StateOf(*card, "Card id=");
        const std::string picture = PictureOn(card);
        auto found = foundThisRound.find(path);
        if (found != foundThisRound.end() && found->second != picture) {
            foundThisRound.erase(found);  // dealt anew on this place
        }
        // Any card of the wanted deck will do, so only the start of the path is compared. The
        // slash after "Images" closes the folder name, and the number is left open.
        if (picture.rfind(wanted, 0) == 0 && !foundThisRound.count(path) &&
            !Contains(state, " done") && Contains(state, "button=on") && Touchable(*card->Find("Back"))) {
            // Noted before the tap, so that the next turn goes on to another card even if this one
            // still looks untouched.
            foundThisRound[path] = picture;
            return Tap(card->Find("Back"));
        }
    }
    return false;
}

// ---- the other children ----

bool ChildBot::TapWrongOrRandom() {
    Element* games = Find(Games);
    std::vector<Element*> buttons = games ? TouchableButtons(*games) : std::vector<Element*>{};
    if (buttons.empty()) {
        return false;
    }
    return Tap(buttons[std::uniform_int_distribution<size_t>(0, buttons.size() - 1)(random)]);
}

bool ChildBot::TapAnything() {
    // Half the turns aim at a button, the rest at a bare point. With no button on the screen the
    // first half falls through to the point too, so this always taps.
    if (std::uniform_int_distribution<int>(0, 1)(random) == 0) {
        std::vector<Element*> buttons = TouchableButtons(tree.Root());
        if (!buttons.empty()) {
            return Tap(buttons[std::uniform_int_distribution<size_t>(0, buttons.size() - 1)(random)]);
        }
    }
    Vector2 screen = platform.ScreenSize();
    // The points stay inside the screen, and the braces fix the order of the two draws, x before
    // y, so a seed repeats the same points. The tap goes to the driver directly and not through
    // Tap, so it has to be counted here and does not appear in the trace.
    driver.QueueTap({std::uniform_real_distribution<float>(0, screen.x - 1)(random),
                     std::uniform_real_distribution<float>(0, screen.y - 1)(random)});
    ++taps;
    return true;
}

// ---- the run ----

bool ChildBot::ShouldStop(const Record& record) const {
    // Asked once a turn, after the frames have run, so a run may pass its time limit by up to one
    // pause.
    if (StopRequest::Requested()) {
        return true;
    }
    if (minuteLimit > 0 && SimulatedMinutes() >= minuteLimit) {
        return true;
    }
    if (options.autoplayUntilDecks && record.completedDecks >= *options.autoplayUntilDecks) {
        return true;
    }
    if (options.autoplayUntilLevels && record.levelsWon >= *options.autoplayUntilLevels) {
        return true;
    }
    return false;
}

ChildBot::Result ChildBot::Play() {
    auto realStart = std::chrono::steady_clock::now();
    Result result;
    bool finished = false;
    std::string stuck;
    Record record = ReadRecord();
    Record lastChange = record;
    long long lastChangeFrame = 0;
    // A perfect child with no limit given plays to the end of the game; the option asks for that
    // in any mode.
    bool untilEnd = mode == Mode::Perfect && !options.autoplayMinutes && !options.autoplayUntilDecks &&
                    !options.autoplayUntilLevels;
    untilEnd = untilEnd || options.autoplayUntilEnd;
    int recordOf = Profiles::Current();
    while (true) {
        Listen();
        bool tapped = false;
        if (mode == Mode::Random) {
            tapped = TapAnything();
        } else {
            // In about 3 of 100 turns the toddler leaves the screen by its back or home button, if
            // one can be reached; otherwise the turn goes on as usual.
            if (mode == Mode::Toddler && std::uniform_int_distribution<int>(0, 99)(random) < 3) {
                for (const char* path : {"UI/Cameras/MainCamera/HUD/GameScreen/Panels/BtnBack",
                                         "UI/World/ProgressScreen/ButtonsPanel/BtnHome"}) {
                    Element* button = Find(path);
                    if (!tapped && button && Touchable(*button)) {
                        tapped = Tap(button);
                    }
                }
            }
            tapped = tapped || ActPerfect();
        }
        // A child waits a moment after each touch; the perfect one is quick, the toddler slow.
        double pause = 0.25;
        if (mode == Mode::Random) {
            pause = std::uniform_int_distribution<int>(1, 20)(random) * HeadlessPlatform::FrameStep;
        } else if (tapped) {
            pause = mode == Mode::Toddler ? std::uniform_real_distribution<double>(1.0, 3.5)(random) : 0.7;
        }
        Advance(pause);
        if (statsEveryMinute && frames >= nextStatsFrame) {
            // The soak watches these counts along the whole play, not only at its ends.
            driver.Stats();
            nextStatsFrame = frames + std::llround(60.0 / HeadlessPlatform::FrameStep);
        }

        // This has to come before the comparison below: another child's lower levels would
        // otherwise read as a deck's level having fallen.
        if (Profiles::Current() != recordOf) {
            // Another child was chosen on the title screen: from now on the record is that child's.
            recordOf = Profiles::Current();
            record = ReadRecord();
            lastChange = record;
            lastChangeFrame = frames;
        }
        if (childMissing) {
            stuck = "the title screen shows no child " + std::to_string(*options.autoplayChild);
            break;
        }
        // The record is parsed after each tap, and on idle turns only in the first 16 frames of
        // each 60. Were a frame 1/60 s, the idle pause of 0.25 s would be 15 frames, too short to
        // jump over that window.
        if (frames % 60 < 16 || tapped) {
            record = ReadRecord();
            // Compared before lastChange is replaced, or a fall would be taken over unseen. The
            // run goes on after a fall; the flag fails it at the end.
            for (auto& [type, level] : record.levels) {
                if (lastChange.levels.count(type) && level < lastChange.levels[type]) {
                    levelFell = true;
                }
            }
            if (record.levelsWon != lastChange.levelsWon || record.completedDecks != lastChange.completedDecks) {
                lastChange = record;
                lastChangeFrame = frames;
            } else if (mode == Mode::Perfect) {
                // A level can rise while the number of wins stands still, as 13 and 14 both count
                // as 12 wins. Keeping the highest value seen lets a later fall from it show.
                for (auto& [type, level] : record.levels) {
                    lastChange.levels[type] = std::max(lastChange.levels[type], level);
                }
            }
        }
        if (ShouldStop(record)) {
            break;
        }
        // The end needs all three: the ending was heard, each minigame was started, and the menu
        // is back on top, which shows that the last of them has been left.
        if (untilEnd && endOfGameSeen && minigamesPlayed.size() == std::size(Minigames)) {
            Element* popup = ShownPopup();
            if (popup && popup->Name == "PopupMinigames") {
                finished = true;
                break;
            }
        }
        // The perfect child wins a level every few minutes; twenty minutes without a change is a stuck game.
        if (mode == Mode::Perfect && (frames - lastChangeFrame) * HeadlessPlatform::FrameStep > 20 * 60 &&
            !(record.completedDecks == AllDecks)) {
            stuck = "stuck";
            break;
        }
        // With the last deck won, the ending and the minigames leave the deck record as it is, so
        // the limit is twice as long here.
        if (mode == Mode::Perfect && record.completedDecks == AllDecks &&
            (frames - lastChangeFrame) * HeadlessPlatform::FrameStep > 40 * 60) {
            stuck = "stuck after the last deck";
            break;
        }
    }
    double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count();
    char realText[32];
    std::snprintf(realText, sizeof realText, "%.1f s", real);
    // A full line reads like "autoplay perfect: 3 decks, 40 levels, 512 taps, simulated 1h05m,
    // real 12.3 s", with the ending, the minigames and any failure added where they apply.
    std::string line = "autoplay " + options.autoplay + ": " + std::to_string(record.completedDecks) + " decks, " +
                       std::to_string(record.levelsWon) + " levels";
    if (endOfGameSeen) {
        line += ", end of game";
    }
    if (!minigamesPlayed.empty()) {
        line += ", " + std::to_string(minigamesPlayed.size()) + " minigames";
    }
    line += ", " + std::to_string(taps) + " taps, simulated " + Duration(SimulatedMinutes() * 60) + ", real " + realText;
    // The reason goes into the line and ok becomes false, which RunHeadless turns into exit status
    // 1 unless a stop was requested.
    if (!stuck.empty()) {
        line += " (" + stuck + ")";
        result.ok = false;
    }
    if (levelFell) {
        line += " (a deck's level fell)";
        result.ok = false;
    }
    if (untilEnd && !finished && stuck.empty() && mode == Mode::Perfect && !ShouldStop(record)) {
        result.ok = false;
    }
    result.line = line;
    return result;
}
