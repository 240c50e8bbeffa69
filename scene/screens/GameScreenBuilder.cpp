/*
 * Builds the game screen and the animations of the bee and the big card on it. Build places the
 * scenery in the world around GameX, puts the buttons under the hud, and hands the parts to
 * GameScreenController. The card and the bee each have their own Animator, whose clip events call
 * back into CurrentDeckCard and Bee. The card is built before the bee, which keeps a pointer to
 * it. Clips find their targets by element name, so the names given in BuildBigCard and BuildBee
 * must match the paths in the clip functions.
 */
#include "scene/screens/GameScreenBuilder.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Audio/AudioController.h"
#include "game/Character/Bee.h"
#include "game/Languages.h"
#include "game/UI/CurrentDeckCard.h"
#include "game/UI/Screens/GameScreenController.h"
#include "scene/look/Parts.h"
#include "scene/screens/CameraRigBuilder.h"
#include "scene/screens/ScreenParts.h"

using namespace zb;
using namespace ScreenParts;

namespace {

constexpr float BeeSize = 520.0f;
// Where the bee hovers on her stage, left of the big card.
constexpr float RestX = -470.0f;
// Only the Meet clip moves the bee's own element in height. The bob runs on the "Parts" child, so
// the two movements add up instead of overwriting each other.
constexpr float RestY = 30.0f;

// How long a speech lasts when its voice is missing (Bee::PrepareSpeech).
constexpr float UnheardSpeech = 2.0f;

std::vector<Key> Flap(float length, float from, float to) {
    std::vector<Key> keys;
    const float step = 0.09f;
    int i = 0;
    for (float t = 0; t < length; t += step, ++i) {
        keys.push_back({t, i % 2 == 0 ? from : to});
    }
    keys.push_back({length, from});
    return keys;
}

// Wings beating, the hovering bob and which body shows, shared by every clip of the bee.
Clip& Body(Clip& clip, const char* body, float bob = 14.0f) {
    // Clips shorter than 0.2 still get tracks of that length.
    const float length = std::max(clip.Length, 0.2f);
    // The wings use opposite signs so that they beat as mirror images.
    clip.Track("Parts/WingLeft", ClipProperty::Rotation, Flap(length, 0.0f, -24.0f), Ease::InOutQuad);
    clip.Track("Parts/WingRight", ClipProperty::Rotation, Flap(length, 0.0f, 24.0f), Ease::InOutQuad);
    std::vector<Key> hover;
    // One bob lasts 0.8, with its highest point in the middle; the value is negative because y
    // grows downward. A clip of 1.6 rises at 0.4 and 1.2 and is back at 0 at 0.8 and 1.6.
    for (float t = 0; t < length; t += 0.8f) {
        hover.push_back({t, 0.0f});
        hover.push_back({t + 0.4f, -bob});
    }
    hover.push_back({length, 0.0f});
    clip.Track("Parts", ClipProperty::PositionY, hover, Ease::InOutQuad);
    // Copied to a string so that the comparisons below look at the text and not at pointer
    // addresses. Every clip sets all four bodies and the wand, so nothing stays visible from the
    // clip before; the wand shows only with "BodyCast".
    const std::string which = body;
    clip.Active("Parts/Body", {{0, which == "Body"}})
        .Active("Parts/BodyWave", {{0, which == "BodyWave"}})
        .Active("Parts/BodyCast", {{0, which == "BodyCast"}})
        .Active("Parts/BodyCheer", {{0, which == "BodyCheer"}})
        .Active("Parts/Wand", {{0, which == "BodyCast"}});
    return clip;
}

// A speaking clip: a gentle sway while the voice plays, then the callback. Cheering (the ending) she bobs
// higher and sways wider.
void Speech(Animator& animator, int value, const std::string& name, float length, const char* body,
            std::function<void()> onEnd) {
    // The clip outlasts the voice by 0.3 and the callback fires at its very end, so a voice of 2.0
    // reports back at 2.3.
    Clip& clip = animator.AddState(value, name, length + 0.3f);
    const bool cheer = std::string(body) == "BodyCheer";
    const float sway = cheer ? 8.0f : 3.0f;
    Body(clip, body, cheer ? 30.0f : 14.0f);
    // The sway follows the voice in quarters: for a length of 2.0 she leans to one side at 0.5, to
    // the other at 1.0 and back at 1.5, then straightens by the end of the clip.
    clip.Rotation("Parts", {{0, 0}, {length * 0.25f, -sway}, {length * 0.5f, sway}, {length * 0.75f, -sway}, {length + 0.3f, 0}},
                  Ease::InOutQuad)
        .Scale("Parts", {{0, 1}, {0.2f, 1.04f}, {length + 0.3f, 1}}, Ease::InOutQuad)
        .PositionX("", {{0, RestX}})
        .Event(length + 0.3f, std::move(onEnd));
}

// Adds the idle, arrival, casting and waiting clips at once, but for the speeches only installs
// PrepareSpeech. The spell sounds must already be set on the bee, because their lengths decide
// those of the casting clips.
void AddBeeClips(Animator& animator, Bee* bee) {
    Clip& idle = animator.AddState(Bee::DEFAULT, "Default", 1.6f).Looping();
    Body(idle, "Body").PositionX("", {{0, RestX}});
    // She flies in from 1300 to the right and 300 above her resting place, arrives at 1.1 and
    // reports at 1.3, after a short pause.
    Clip& meet = animator.AddState(Bee::MEET, "Meet", 1.3f);
    Body(meet, "BodyWave")
        .PositionX("", {{0, RestX + 1300}, {1.1f, RestX}}, Ease::OutCubic)
        .PositionY("", {{0, RestY - 300}, {1.1f, RestY}}, Ease::OutQuad)
        .Rotation("Parts", {{0, -18}, {1.1f, 0}}, Ease::OutQuad)
        .Event(1.3f, [bee] { bee->OnMeetEnd(); });

    // What she says, in every language of the table: each its own state name ("GreatingEN") and a length that
    // is its voice's. A speech is built the first time she says it (Bee::PrepareSpeech), fitted to its voice
    // then (the voices of a language need not be there when the scene is built), so the start builds none.
    struct Spoken {
        const char* name;
        const char* body;
        std::function<void()> onEnd;
    };
    // Keyed by the speech without its language. The six new-level speeches differ in name and pose
    // but share one callback.
    const std::map<int, Spoken> spoken{
        {Bee::GREATING, {"Greating", "BodyWave", [bee] { bee->OnGreatingEnd(); }}},
        {Bee::FIRST_DECK, {"FirstDeck", "Body", [bee] { bee->OnFirstDeckGreatingEnd(); }}},
        {Bee::NEW_DECK, {"NewDeck", "BodyWave", [bee] { bee->OnNewDeckEnd(); }}},
        {Bee::NEW_LEVEL_1, {"NewLevel1", "BodyWave", [bee] { bee->OnNewLevelEnd(); }}},
        {Bee::NEW_LEVEL_2, {"NewLevel2", "Body", [bee] { bee->OnNewLevelEnd(); }}},
        {Bee::NEW_LEVEL_3, {"NewLevel3", "BodyWave", [bee] { bee->OnNewLevelEnd(); }}},
        {Bee::NEW_LEVEL_4, {"NewLevel4", "Body", [bee] { bee->OnNewLevelEnd(); }}},
        {Bee::NEW_LEVEL_5, {"NewLevel5", "BodyWave", [bee] { bee->OnNewLevelEnd(); }}},
        {Bee::NEW_LEVEL_6, {"NewLevel6", "Body", [bee] { bee->OnNewLevelEnd(); }}},
        {Bee::END_OF_GAME, {"EndOfGame", "BodyCheer", [bee] { bee->OnEndingEnd(); }}},
    };
    // Every spoken state by its value, with the length it was built with (none: not built yet).
    struct Speaking {
        std::string name;
        const char* body;
        std::function<void()> onEnd;
        std::optional<float> seconds;
    };
    std::map<int, Speaking> speeches;
    for (const auto& [type, s] : spoken) {
        for (const Languages::Language& language : Languages::All) {
            // One entry for each pair of speech and language, so ten speeches in three languages
            // make thirty. An emplace on a taken key does nothing, so LanguageVariant has to give
            // every pair its own value.
            speeches.emplace(Bee::LanguageVariant(type, static_cast<int>(language.Type)),
                             Speaking{std::string(s.name) + language.Suffix, s.body, s.onEnd, std::nullopt});
        }
    }
    // The closure keeps its own copy of the table, since the local one ends with this function,
    // and it is mutable because it records the built lengths. The animator is held by pointer and
    // must outlive the bee's use of this callback.
    bee->PrepareSpeech = [target = &animator, speeches](int value, std::optional<float> voice) mutable {
        // A value that is not a speech is ignored, so other states can be passed in without harm.
        auto found = speeches.find(value);
        if (found == speeches.end()) {
            return;
        }
        Speaking& speaking = found->second;
        // A missing voice leaves a speech as it was, or gives a new one its set length.
        const float seconds = voice ? std::max(*voice, 0.6f) : speaking.seconds.value_or(UnheardSpeech);
        // An empty optional differs from every number, so the first call builds the clip, and
        // later calls build it again only when the length changes. A voice of 0.4 is raised to 0.6
        // and built; a following call without a voice keeps 0.6 and does nothing. A first call
        // without a voice builds 2.0.
        if (seconds != speaking.seconds) {
            speaking.seconds = seconds;
            Speech(*target, value, speaking.name, seconds, speaking.body, speaking.onEnd);
        }
    };

    // The spells: the wand circles toward the big card; the sounds are the clips' own lengths.
    const float casts[4] = {bee->Magic1 ? bee->Magic1->Length() : 1.2f, 1.2f, bee->Magic2 ? bee->Magic2->Length() : 1.2f,
                            bee->Magic3 ? bee->Magic3->Length() : 1.2f};
    // There are four casts but three sounds: the second cast has a fixed length, and Magic2 and
    // Magic3 serve the third and fourth. A sound of 0.5 is raised to 1.0 and gives a clip of 1.2,
    // while one of 1.5 gives 1.7.
    for (int i = 0; i < 4; ++i) {
        const float length = std::max(casts[i], 1.0f) + 0.2f;
        // Adding the index to the first value needs the four MAGIC_CAST values to follow one
        // another.
        Clip& cast = animator.AddState(Bee::MAGIC_CAST_1 + i, "MagicCast" + std::to_string(i + 1), length);
        // The bob is smaller than usual, while the lean grows with each spell: 8, 11, 14 and 17
        // degrees.
        Body(cast, "BodyCast", 8.0f)
            .PositionX("", {{0, RestX}, {length * 0.5f, RestX + 40}, {length, RestX}}, Ease::InOutQuad)
            .Rotation("Parts", {{0, 0}, {length * 0.3f, 8 + 3.0f * i}, {length * 0.7f, -4}, {length, 0}}, Ease::InOutQuad)
            .Rotation("Parts/Wand", {{0, 0}, {length * 0.25f, -35}, {length * 0.5f, 25}, {length * 0.75f, -20}, {length, 0}},
                      Ease::InOutQuad)
            .Event(length, [bee] { bee->OnMagicCastEnd(); });
    }
    // This and the next two clips loop and have no event, so she keeps the pose until another
    // state is set. Their first and last keys agree, which hides the seam.
    Clip& name = animator.AddState(Bee::CARD_NAME, "CardName", 1.6f).Looping();
    Body(name, "BodyWave").Rotation("Parts", {{0, 6}, {0.8f, 2}, {1.6f, 6}}, Ease::InOutQuad).PositionX("", {{0, RestX + 30}});
    Clip& stop = animator.AddState(Bee::STOP_WORD, "StopWord", 1.6f).Looping();
    Body(stop, "Body").Rotation("Parts", {{0, 0}}).PositionX("", {{0, RestX}});
    Clip& go = animator.AddState(Bee::GO_TO_PLAY, "GoToPlay", 1.2f).Looping();
    Body(go, "BodyWave")
        .Rotation("Parts", {{0, -6}, {0.6f, 6}, {1.2f, -6}}, Ease::InOutQuad)
        .Scale("Parts", {{0, 1}, {0.3f, 1.06f}, {0.6f, 1}, {0.9f, 1.06f}, {1.2f, 1}}, Ease::InOutQuad)
        .PositionX("", {{0, RestX}});
}

// Gives the card three looping rests and five spells. The spells report to the card twice, at the
// turn and at the end; the rests report nothing.
void AddBigCardClips(Animator& animator, CurrentDeckCard* card) {
    // Sets both sides together, so a resting card shows exactly one of them.
    auto face = [](Clip& clip, bool front) { clip.Active("Back", {{0, !front}}).Active("Front", {{0, front}}); };
    Clip& idle = animator.AddState(CurrentDeckCard::IDLE, "Idle", 2.4f).Looping();
    face(idle, false);
    idle.PositionY("", {{0, 0}, {1.2f, -16}, {2.4f, 0}}, Ease::InOutQuad).Scale("", {{0, 1}}).Rotation("", {{0, 0}});
    Clip& flipped = animator.AddState(CurrentDeckCard::IDLE_FLIPPED, "IdleFlipped", 2.4f).Looping();
    face(flipped, true);
    flipped.PositionY("", {{0, 0}, {1.2f, -12}, {2.4f, 0}}, Ease::InOutQuad).Scale("", {{0, 1}}).Rotation("", {{0, 0}});
    // Unlike the other two rests, this one breathes in size and has no height track.
    Clip& front = animator.AddState(CurrentDeckCard::IDLE_FRONT, "IdleFront", 2.0f).Looping();
    face(front, true);
    front.Scale("", {{0, 1.04f}, {1.0f, 1.0f}, {2.0f, 1.04f}}, Ease::InOutQuad).Rotation("", {{0, 0}});

    // Five spells: each turns the card over at its middle (the picture appears), then settles.
    struct Spell {
        int value;
        const char* name;
        float spin;   // degrees of rotation while it turns
        float lift;   // how high it rises
        float grow;   // scale at the turn
    };
    // In MAGIC_1 the card does not rotate at all, and in MAGIC_2 it goes once around and ends
    // upright.
    const Spell spells[] = {{CurrentDeckCard::MAGIC_1, "Magic1", 0, 60, 1.15f},
                            {CurrentDeckCard::MAGIC_2, "Magic2", 360, 30, 1.0f},
                            {CurrentDeckCard::MAGIC_3, "Magic3", -20, 90, 1.25f},
                            {CurrentDeckCard::MAGIC_4, "Magic4", 180, 40, 0.85f},
                            {CurrentDeckCard::MAGIC_5, "Magic5", 20, 120, 1.3f}};
    // Every spell has the same timing and differs only by the table. MAGIC_3, for example, rises
    // by 90 and grows to 1.25 at 0.7, and is back at its own height and size at 1.5.
    for (const Spell& s : spells) {
        const float turn = 0.7f, length = 1.5f;
        Clip& clip = animator.AddState(s.value, s.name, length);
        // Both sides are squeezed to 0.02 of their width at the very moment they are swapped, so
        // the change is seen edge-on. Moving the turn in one track alone would make the swap
        // visible.
        clip.Active("Back", {{0, true}, {turn, false}})
            .Active("Front", {{0, false}, {turn, true}})
            .Active("Sparkles", {{0, true}, {length, false}})
            .ScaleX("Back", {{0, 1}, {turn, 0.02f}, {length, 1}}, Ease::InOutQuad)
            .ScaleX("Front", {{0, 1}, {turn, 0.02f}, {length, 1}}, Ease::InOutQuad)
            .Scale("", {{0, 1}, {turn, s.grow}, {length, 1}}, Ease::InOutQuad)
            .PositionY("", {{0, 0}, {turn, -s.lift}, {length, 0}}, Ease::InOutQuad)
            .Rotation("", {{0, 0}, {length, s.spin}}, Ease::InOutCubic)
            .Rotation("Sparkles", {{0, 0}, {length, 180}})
            .Alpha("Sparkles", {{0, 0}, {turn, 1}, {length, 0}})
            .Event(turn, [card] { card->OnImageAppear(); })
            .Event(length, [card] { card->OnFlipEnd(); });
    }
}

} // namespace

// The order of creation is the order of drawing: sparkles at the back, then the two sides. The
// clips address "Sparkles", "Back" and "Front" by name from this element.
CurrentDeckCard* GameScreenBuilder::BuildBigCard(Element& parent) {
    Element* element = Parts::Empty(parent, "BigCard", {330, 10}, {430, 430});
    Element* sparkles = Parts::Empty(*element, "Sparkles", {0, 0}, {700, 700});
    Parts::Picture(*sparkles, "Glow", "UI/Glow", {0, 0}, {700, 700});
    for (int i = 0; i < 6; ++i) {
        // The step is a sixth of a full circle in radians, so the sparkles stand evenly on a ring
        // of radius 300; the second is at about (150, 260).
        const float angle = i * 1.0471976f;
        Parts::Picture(*sparkles, "Sparkle" + std::to_string(i), "UI/Sparkle", {300 * std::cos(angle), 300 * std::sin(angle)},
                {90, 90});
    }
    sparkles->SetActive(false);
    Element* back = Parts::Empty(*element, "Back", {0, 0}, {430, 430});
    Parts::Picture(*back, "Frame", "UI/Hex", {0, 0}, {430, 430});
    Image* backImage = Parts::Picture(*back, "Picture", "", {0, 0}, {330, 330});
    Element* front = Parts::Empty(*element, "Front", {0, 0}, {430, 430});
    // Larger than the frame and created before it, so it shows as a rim of 20 around the hexagon.
    Parts::Picture(*front, "Ring", "UI/HexSelected", {0, 0}, {470, 470});
    Parts::Picture(*front, "Frame", "UI/Hex", {0, 0}, {430, 430});
    Image* frontImage = Parts::Picture(*front, "Picture", "", {0, 0}, {290, 290});
    auto* card = element->AddComponent<CurrentDeckCard>();
    card->imageBack = backImage;
    card->imageFront = frontImage;
    card->onImageShow = Resources::PrepareAudioClip("Audio/Effects/Reveal");
    auto* animator = element->AddComponent<Animator>("AnimState", CurrentDeckCard::IDLE);
    card->animator = animator;
    AddBigCardClips(*animator, card);
    return card;
}

// Builds the bee from layers that all share one square drawing, so they line up at the same place
// and size. The root carries her place on the stage, and "Parts" carries the bob, the lean and the
// stretch.
Bee* GameScreenBuilder::BuildBee(Element& parent, CurrentDeckCard* card) {
    Element* element = Parts::Empty(parent, "Bee", {RestX, RestY}, {BeeSize, BeeSize});
    Element* parts = Parts::Empty(*element, "Parts", {0, 0}, {BeeSize, BeeSize});
    // Turns units of the drawing into units of the screen: 520 / 512 is about 1.016.
    const float s = BeeSize / 512.0f;
    // Wings first (behind the body), turning about their roots on the 512x512 drawing.
    auto wing = [&](const char* name, Vector2 root) {
        // The wing is moved by its root's distance from the drawing's centre, 256, to make up for
        // the pivot set below. For the left wing that is (214 - 256) * 1.016, about -42.7; without
        // it the wing would sit beside its place on the body.
        Image* image = Parts::Picture(*parts, name, std::string("Characters/Bee/") + name, {(root.x - 256) * s, (root.y - 256) * s},
                               {BeeSize, BeeSize});
        image->GetElement()->Pivot = {root.x / 512.0f, root.y / 512.0f};
    };
    wing("WingLeft", {214, 250});
    wing("WingRight", {298, 250});
    // All four bodies lie on top of each other and start active; the running clip chooses the one
    // that shows.
    for (const char* body : {"Body", "BodyWave", "BodyCast", "BodyCheer"}) {
        Parts::Picture(*parts, body, std::string("Characters/Bee/") + body, {0, 0}, {BeeSize, BeeSize});
    }
    Parts::Picture(*parts, "Wand", "Characters/Bee/Wand", {0, 0}, {BeeSize, BeeSize});
    auto* bee = element->AddComponent<Bee>();
    bee->CurrentDeckCard = card;
    // The sounds have to be set before AddBeeClips below, which reads their lengths.
    bee->Magic1 = Resources::PrepareAudioClip("Audio/Effects/Spell1");
    bee->Magic2 = Resources::PrepareAudioClip("Audio/Effects/Spell2");
    bee->Magic3 = Resources::PrepareAudioClip("Audio/Effects/Spell3");
    auto* animator = element->AddComponent<Animator>("AnimState", Bee::DEFAULT);
    bee->animator = animator;
    AddBeeClips(*animator, bee);
    return bee;
}

// Builds everything the screen needs and returns its controller. What belongs to the place goes
// into the world, where the camera travels to it; the buttons go under the hud.
GameScreenController* GameScreenBuilder::Build(Element& world, Element& hud) {
    // The honeycomb reaches past the game's and the competition's views on displays up to 21:9 and through the
    // camera's zoom while it travels (right edge GameX + 1500), and stops short of the progress screen's view
    // (left edge 4400, clear of ProgressX + 960).
    Element* area = Parts::Empty(world, "GameArea", {CameraRigBuilder::GameX - 50, 540}, {3100, 1600});
    Parts::Picture(*area, "Background", "UI/Backgrounds/Honeycomb", {0, 0}, {3100, 1600})->PreserveAspect = false;

    Element* scenery = Parts::Empty(world, "GameScenery", {CameraRigBuilder::GameX, 540});
    Parts::Picture(*scenery, "Background", "UI/Backgrounds/Meadow", {0, 0}, {1920, 1080})->PreserveAspect = false;
    Element* box = Parts::Empty(*scenery, "CurrentDeckBox", {330, 300}, {520, 120});
    Parts::Picture(*box, "Shadow", "UI/Glow", {0, 20}, {600, 160});
    Parts::Picture(*box, "Pedestal", "UI/Buttons/PillOrange", {0, 0}, {520, 120})->PreserveAspect = false;
    Text* deckName = Parts::Label(*box, "Name", "", {0, -4}, {460, 90}, 52, Color::White());
    deckName->BestFit = true;  // "Zwierzęta egzotyczne" fits as well as "Colours"
    // The resting state puts back both the height and the opacity that "Open" changes. Opening
    // slides the box down by 120, its own height, while it fades out.
    auto* boxAnimator = box->AddComponent<Animator>("AnimState", 0);
    boxAnimator->AddState(0, "Idle", 0.0f).PositionY("", {{0, 300}}).Alpha("", {{0, 1}});
    boxAnimator->AddState(2, "Open", 0.8f).PositionY("", {{0, 300}, {0.8f, 420}}, Ease::InQuad).Alpha("", {{0, 1}, {0.8f, 0}});
    CurrentDeckCard* card = BuildBigCard(*scenery);
    Bee* bee = BuildBee(*scenery, card);
    // The scenery and the branch start hidden, while the honeycomb and the floor stay active. The
    // controller gets pointers to all of these but the honeycomb.
    scenery->SetActive(false);

    // The centre is at 24 and the height is 48, so the branch covers 0 to 48, along the top edge
    // of the view.
    Element* branch = Parts::Empty(world, "SharedBranch", {CameraRigBuilder::GameX, 540 - 516}, {2000, 48});
    auto* wood = branch->AddComponent<Image>();
    wood->SetColor(Color::FromHex(0xA8763A));
    wood->RaycastTarget = false;
    // Little honeycombs hanging from the branch.
    for (int i = 0; i < 5; ++i) {
        // The combs hang at -520, -230, 60, 350 and 640, and every second one hangs 18 lower.
        const float x = -520.0f + i * 290.0f;
        Element* comb = Parts::Empty(*branch, "Comb" + std::to_string(i), {x, 52.0f + (i % 2) * 18.0f}, {90, 90});
        // Added before the hexagon, which then covers the string's lower end and hides the joint.
        auto* string = Parts::Empty(*comb, "String", {0, -40}, {6, 40})->AddComponent<Image>();
        string->SetColor(Palette::Brown);
        string->RaycastTarget = false;
        Parts::Picture(*comb, "Hex", "UI/Hex", {0, 0}, {90, 90});
    }
    branch->SetActive(false);
    // Centred on 1020 with a height of 120, the floor covers 960 to 1080, the bottom edge of the
    // view. Its colour is half transparent, so the meadow shows through.
    Element* floor = Parts::Empty(world, "Floor", {CameraRigBuilder::GameX, 540 + 480}, {1920, 120});
    auto* grass = floor->AddComponent<Image>();
    grass->SetColor(Color{0.42f, 0.68f, 0.27f, 0.55f});
    grass->RaycastTarget = false;

    Element* element = Parts::Empty(hud, "GameScreen");
    auto* screen = element->AddComponent<GameScreenController>();
    screen->GameScreen = scenery;
    screen->CurrentDeckBox = boxAnimator;
    screen->CurrentDeckName = deckName;
    screen->SharedBranch = branch;
    screen->Floor = floor;
    screen->Bee = bee;
    // Both buttons sit under this one child, so the screen clips can address them together by the
    // name "Panels".
    Element* panels = Parts::Empty(*element, "Panels");
    screen->BtnBack = Parts::RaisedIconButton(*panels, "BtnBack", "Back", {-810, -330}, Parts::RoundSize(170), [screen] { screen->OnBackClicked(); });
    screen->BtnBack->AnswersBack = true;
    screen->BtnQuestion =
        Parts::RaisedIconButton(*panels, "BtnQuestion", "Question", {810, -330}, Parts::RoundSize(170), [screen] { screen->OnQuestionClicked(); });
    // The animator must be on the same element as the controller's panels' parent, since the path
    // "Panels" is looked up from there.
    auto* animator = element->AddComponent<Animator>("AnimationState", 2);
    AddScreenClips(*animator, {"Panels"}, [screen] { screen->OnShowEnd(); }, [screen] { screen->OnHideEnd(); });
    return screen;
}
