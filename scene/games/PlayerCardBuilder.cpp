/*
 * Builds a player's card as a small element tree and writes the motions that bring it in, let it
 * idle, celebrate and leave. Build makes the frame, sparkle and avatars first, then puts a
 * CharacterCard and an Animator on the same element and hands both to AddClips. The clips find
 * their targets by path from that element, "" being the card itself, and their end events call
 * back into the CharacterCard, which is how a motion's end reaches the game.
 */
#include "scene/games/PlayerCardBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Element.h"
#include "engine/ui/Image.h"
#include "game/Games/Competition/CharacterCard.h"
#include "game/UI/CalmMark.h"
#include "scene/games/AvatarBuilder.h"
#include "scene/look/Parts.h"

using namespace zb;

namespace {

constexpr float slide = 520.0f;  // how far beside its place a card enters and leaves
constexpr const char* avatarNames[] = {"Bee", "Kid", "Bunny", "Chick"};

// The emitter's rectangle is 5% larger than the card, 346.5 units against 330, so sparkles also
// start just outside its edge.
void BuildSparkle(Element& card) {
    Element* particle = Parts::Empty(card, "Particle", {0, 0}, {PlayerCardBuilder::CardSize, PlayerCardBuilder::CardSize});
    Element* system = Parts::Empty(*particle, "ParticleSystem", {0, 0},
                                         {PlayerCardBuilder::CardSize * 1.05f, PlayerCardBuilder::CardSize * 1.05f});
    auto* sparkle = system->AddComponent<ParticleEmitter>();
    sparkle->SetSprite("UI/Sparkle");
    sparkle->RaycastTarget = false;
    sparkle->EmitOverRect = true;
    sparkle->Rate = 16.0f;
    sparkle->Lifetime = 1.1f;
    sparkle->SpeedMin = 20.0f;
    sparkle->SpeedMax = 70.0f;
    sparkle->DirectionDegrees = -90.0f;
    sparkle->SpreadDegrees = 120.0f;
    sparkle->StartSize = 44.0f;
    sparkle->EndSize = 10.0f;
    sparkle->Ambient = true;
    // In calm mode no sparkles fly: a still star over the card says whose turn it is.
    Image* star = Parts::Picture(*system, "CalmMark", "UI/Star", {0, -PlayerCardBuilder::CardSize * 0.58f}, {90, 90});
    // The star's centre lies 191 units above the card's centre, beyond the top edge at 165. As a
    // child of "ParticleSystem" it comes and goes with the turn, together with the sparkles.
    star->GetElement()->AddComponent<CalmMark>();
    // Off until the match gives the player the turn.
    system->SetActive(false);
}

}  // namespace

CharacterCard* PlayerCardBuilder::Build(Element& parent, const std::string& name, Vector2 position, bool left) {
    Element* element = Parts::Empty(parent, name, position, {CardSize, CardSize});
    Element* frame = Parts::Empty(*element, "Frame", {0, 0}, {CardSize, CardSize});
    Parts::Picture(*frame, "Glow", "UI/Glow", {0, 0}, {CardSize * 1.5f, CardSize * 1.5f});
    Parts::Picture(*frame, "Hex", "UI/Hex", {0, 0}, {CardSize, CardSize});
    Parts::Picture(*frame, "Ring", "UI/HexAcive", {0, 0}, {CardSize * 1.04f, CardSize * 1.04f});
    BuildSparkle(*element);
    // All four avatars are built into each card, at 284 of its 330 units, whichever side it stands
    // on.
    for (const char* avatar : avatarNames) {
        AvatarBuilder::Build(*element, avatar, CardSize * 0.86f);
    }
    auto* card = element->AddComponent<CharacterCard>();
    card->Type = left ? CharacterCard::BEE : CharacterCard::KID;
    // The animator must be stored on the card before the next line, which reaches it through
    // card->animator.
    card->animator = element->AddComponent<Animator>("AnimState", CharacterCard::ANIM_DEFAULT);
    AddClips(*card->animator, *card, position);
    element->SetActive(false);
    return card;
}

// The place is written into the clips as absolute keys, so moving the element afterwards has no
// lasting effect: a clip that keys the position puts it back. The end events keep a plain pointer
// to the card, which must live as long as the animator; in Build both sit on one element.
void PlayerCardBuilder::AddClips(Animator& animator, CharacterCard& card, Vector2 position) {
    CharacterCard* c = &card;
    // The sign of x decides, and x = 0 counts as the right side. A card at x = -700 gets side -1,
    // enters from -1220 and leaves toward -1012.
    const float side = position.x < 0 ? -1.0f : 1.0f;  // which edge of the screen the card belongs to
    const float x = position.x;
    const float y = position.y;
    // The rest pose keys everything that HIDE changes on the card itself, so a state using it also
    // undoes the fade and the shrinking.
    auto atRest = [x, y](Clip& clip) {
        clip.Position("", {{0, {x, y}}}).Scale("", {{0, 1}}).Alpha("", {{0, 1}}).Alpha("Frame/Glow", {{0, 0.6f}});
    };
    atRest(animator.AddState(CharacterCard::ANIM_DEFAULT, "Default", 0.0f));

    // Both show states get the same motion, because the direction comes from the card's place and
    // not from the state's name. The constant alpha of 1 brings back a card that HIDE left at 0.
    for (int show : {CharacterCard::SHOW_LEFT, CharacterCard::SHOW_RIGHT}) {
        Clip& clip = animator.AddState(show, show == CharacterCard::SHOW_LEFT ? "ShowLeft" : "ShowRight", ShowLength);
        clip.Position("", {{0, {x + side * slide, y}}, {ShowLength, {x, y}}}, Ease::OutBack)
            .Scale("", {{0, 0.75f}, {ShowLength, 1}}, Ease::OutBack)
            .Alpha("", {{0, 1}})
            .Alpha("Frame/Glow", {{0, 0}, {ShowLength, 0.6f}}, Ease::OutQuad)
            .Event(ShowLength, [c] { c->OnShowCharacterEnd(); });
    }
    for (int idle : {CharacterCard::IDLE_LEFT, CharacterCard::IDLE_RIGHT}) {
        // The first and last keys of each curve are equal, so the loop closes without a jump. Only
        // "Frame" swells: the avatars are its siblings, not its children, and keep their size.
        Clip& clip = animator.AddState(idle, idle == CharacterCard::IDLE_LEFT ? "IdleLeft" : "IdleRight", 2.4f).Looping();
        atRest(clip);
        clip.Alpha("Frame/Glow", {{0, 0.6f}, {1.2f, 1.0f}, {2.4f, 0.6f}}, Ease::InOutQuad)
            .Scale("Frame", {{0, 1}, {1.2f, 1.02f}, {2.4f, 1}}, Ease::InOutQuad);
    }
    // The card travels 0.6 of the slide, 312 units, and is gone by then because its alpha reaches
    // 0 at the same moment.
    animator.AddState(CharacterCard::HIDE, "Hide", HideLength)
        .Position("", {{0, {x, y}}, {HideLength, {x + side * slide * 0.6f, y}}}, Ease::InCubic)
        .Scale("", {{0, 1}, {HideLength, 0.8f}}, Ease::InQuad)
        .Alpha("", {{0, 1}, {HideLength, 0}}, Ease::InQuad)
        .Event(HideLength, [c] { c->OnHideEnd(); });
    for (int win : {CharacterCard::WIN_LEFT, CharacterCard::WIN_RIGHT}) {
        // Three happy hops toward the middle, a big glow, then back to its place.
        const float inward = x - side * 90.0f;
        Clip& clip = animator.AddState(win, win == CharacterCard::WIN_LEFT ? "WinLeft" : "WinRight", WinLength);
        // X and Y have separate curves because the hops have their own timing: peaks at 0.4, 1.0
        // and 1.6 s, landings at 0.7, 1.3 and 1.9 s, all while X stays at the inward point. For x
        // = -700 that point is -610, and the way back starts at 2.0 s.
        clip.PositionX("", {{0, x}, {0.4f, inward}, {2.0f, inward}, {WinLength, x}}, Ease::InOutQuad)
            .PositionY("", {{0, y}, {0.4f, y - 60}, {0.7f, y}, {1.0f, y - 60}, {1.3f, y}, {1.6f, y - 60}, {1.9f, y}},
                       Ease::InOutQuad)
            .Scale("", {{0, 1}, {0.4f, 1.18f}, {2.0f, 1.18f}, {WinLength, 1}}, Ease::InOutQuad)
            .Alpha("", {{0, 1}})
            .Alpha("Frame/Glow", {{0, 0.6f}, {0.4f, 1}, {2.0f, 1}, {WinLength, 0.6f}}, Ease::InOutQuad)
            .Event(WinLength, [c] { c->OnWinEnd(); });
    }
}
