/*
 * Builds the progress screen from three siblings at one point of the world: the sky, the panel
 * with the deck's path, and the controller with its buttons. The path is not built along with
 * them: the panel receives three empty variant elements and the BuildPath function, which fills
 * one variant with dots, points and a cup when called. Points, avatars, cup and panel each carry
 * their own animator, and the game classes attached beside them receive a pointer to it. Clip
 * events report back to those classes when a movement starts or ends.
 */
#include "scene/screens/ProgressScreenBuilder.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Games/Competition/CharacterAvatar.h"
#include "game/Games/Competition/CharacterCard.h"
#include "game/UI/LevelCup.h"
#include "game/UI/LevelPoint.h"
#include "game/UI/Screens/ProgressPanel.h"
#include "game/UI/Screens/ProgressScreenController.h"
#include "scene/look/Parts.h"
#include "scene/screens/CameraRigBuilder.h"
#include "scene/screens/ScreenParts.h"

using namespace zb;
using namespace ScreenParts;

namespace {

// Sizes in the panel's units; glow, star, number and avatar are fractions of them, so a point
// scales as a whole.
constexpr float PointSize = 150.0f;
constexpr float CharacterSize = 200.0f;

// A plain point: a grey hexagon ahead, a glowing honey one when current, golden with a star when won.
void BuildPoint(Element& variant, int index, Vector2 position) {
    // Names count from one while indices count from zero: index 0 is Point1 and shows the number
    // 1.
    Element* point = Parts::Empty(variant, "Point" + std::to_string(index + 1), position, {PointSize, PointSize});
    Parts::Picture(*point, "Glow", "UI/Glow", {0, 0}, {PointSize * 1.7f, PointSize * 1.7f});
    Parts::Picture(*point, "Base", "UI/Hex", {0, 0}, {PointSize, PointSize});
    Parts::Picture(*point, "Won", "UI/HexAcive", {0, 0}, {PointSize, PointSize});
    Parts::Picture(*point, "Star", "UI/Star", {0, 4}, {PointSize * 0.55f, PointSize * 0.55f});
    Parts::Label(*point, "Number", std::to_string(index + 1), {0, 2}, {PointSize * 0.7f, PointSize * 0.6f}, 60, Palette::Brown);
    auto* levelPoint = point->AddComponent<LevelPoint>();
    auto* animator = point->AddComponent<Animator>("AnimState", 0);
    levelPoint->animator = animator;
    // Sets all four switchable parts at once, so a resting state looks the same whichever state
    // came before it. A won point trades its number for the star; the glow is chosen separately.
    auto rest = [](Clip& clip, bool won, bool glow) {
        clip.Active("Won", {{0, won}}).Active("Star", {{0, won}}).Active("Number", {{0, !won}}).Active("Glow", {{0, glow}});
    };
    Clip& ahead = animator->AddState(LevelPoint::DEFAULT, "Default", 0.0f);
    rest(ahead, false, false);
    ahead.Scale("", {{0, 0.9f}}).Alpha("", {{0, 1}});
    // The pulse ends on the values it starts with, 1.0 for scale and 0.5 for the glow's alpha, so
    // the loop has no visible seam.
    Clip& current = animator->AddState(LevelPoint::CURRENT, "Current", 1.4f).Looping();
    rest(current, false, true);
    current.Scale("", {{0, 1.0f}, {0.7f, 1.14f}, {1.4f, 1.0f}}, Ease::InOutQuad)
        .Alpha("", {{0, 1}})
        .Alpha("Glow", {{0, 0.5f}, {0.7f, 1.0f}, {1.4f, 0.5f}}, Ease::InOutQuad);
    Clip& won = animator->AddState(LevelPoint::ACTIVE, "Active", 0.0f);
    rest(won, true, false);
    won.Scale("", {{0, 1}}).Alpha("", {{0, 1}});
    // Bridges Current and Active. It opens with number and glow as in Current, swaps them for the
    // golden hexagon and the star at 0.45 seconds, when the scale reaches its 1.35 key, and
    // settles at scale 1 without rotation or glow. Those are the values Active holds, so the
    // handover by Then does not jump.
    Clip& activate = animator->AddState(LevelPoint::ACTIVATE, "Activate", 1.2f).Then(LevelPoint::ACTIVE);
    activate.Active("Won", {{0, false}, {0.45f, true}})
        .Active("Star", {{0, false}, {0.45f, true}})
        .Active("Number", {{0, true}, {0.45f, false}})
        .Active("Glow", {{0, true}, {1.2f, false}})
        .Alpha("", {{0, 1}})
        .Scale("", {{0, 1}, {0.45f, 1.35f}, {1.2f, 1}}, Ease::OutBack)
        .Rotation("", {{0, 0}, {0.45f, 20}, {1.2f, 0}}, Ease::InOutQuad);
    // Looks exactly like Default but needs a state of its own, because the path writes 4 for a
    // waiting point.
    Clip& off = animator->AddState(4, "Disabled", 0.0f);
    rest(off, false, false);
    off.Scale("", {{0, 0.9f}}).Alpha("", {{0, 1}});
}

// A character point: the competition's opponent in a honey frame, waving now and then.
void BuildCharacterPoint(Element& variant, int index, Vector2 position, CharacterCard::CharacterType type) {
    // Shares the PointN naming with the plain points, so the numbering runs through both kinds.
    Element* point = Parts::Empty(variant, "Point" + std::to_string(index + 1), position, {CharacterSize, CharacterSize});
    Parts::Picture(*point, "Frame", "UI/HexSelected", {0, 0}, {CharacterSize, CharacterSize});
    Element* particle = Parts::Empty(*point, "Particle", {0, 0}, {CharacterSize, CharacterSize});
    Element* system = Parts::Empty(*particle, "ParticleSystem", {0, 0}, {CharacterSize, CharacterSize});
    auto* sparkle = system->AddComponent<ParticleEmitter>();
    sparkle->SetSprite("UI/Sparkle");
    sparkle->RaycastTarget = false;
    sparkle->Ambient = true;
    // All three avatars are built in every character point, whichever opponent it stands for; the
    // choice is only recorded as the card's Type further down. Each name serves both as the
    // container's name and as the sprite's file name, so the two cannot be changed apart.
    for (const char* name : {"Kid", "Bunny", "Chick"}) {
        Element* container = Parts::Empty(*point, name, {0, 0}, {CharacterSize, CharacterSize});
        Element* avatarElement = Parts::Empty(*container, "Avatar", {0, 0}, {CharacterSize * 0.8f, CharacterSize * 0.8f});
        auto* picture = avatarElement->AddComponent<Image>();
        picture->SetSprite(std::string("Characters/") + name);
        picture->PreserveAspect = true;
        picture->RaycastTarget = false;
        auto* avatar = avatarElement->AddComponent<CharacterAvatar>();
        // This animator moves the avatar alone and listens to "AnimationState"; the one on the
        // surrounding point uses "AnimState". The avatar can therefore wave while its frame
        // pulses.
        auto* animator = avatarElement->AddComponent<Animator>("AnimationState", 0);
        avatar->animator = animator;
        // Holding the rotation at 0 straightens the avatar if it enters the idle loop while still
        // tilted from a wave.
        animator->AddState(CharacterAvatar::IDLE, "Idle", 2.4f)
            .Looping()
            .Scale("", {{0, 1}, {1.2f, 1.04f}, {2.4f, 1}}, Ease::InOutQuad)
            .Rotation("", {{0, 0}});
        // The three reactions share one short swell and differ only in state number. The event
        // sits on the clip's last moment, so OnAnimEnd is told once the swell is over and the
        // scale is back at 1.
        for (int reaction : {CharacterAvatar::HAPPY_1, CharacterAvatar::SAD_1, CharacterAvatar::THINKING_1}) {
            animator->AddState(reaction, "Reaction" + std::to_string(reaction), 0.8f)
                .Scale("", {{0, 1}, {0.4f, 1.12f}, {0.8f, 1}}, Ease::InOutQuad)
                .Event(0.8f, [avatar] { avatar->OnAnimEnd(); });
        }
        // The wave now and then is ambient motion, like the idle loop.
        animator->AddState(CharacterAvatar::HI_1, "Hi", 1.6f)
            .Ambient()
            .Rotation("", {{0, 0}, {0.25f, -14}, {0.5f, 12}, {0.75f, -14}, {1.0f, 12}, {1.3f, -6}, {1.6f, 0}}, Ease::InOutQuad)
            .PositionY("", {{0, 0}, {0.4f, -18}, {1.2f, -18}, {1.6f, 0}}, Ease::InOutQuad)
            .Event(1.6f, [avatar] { avatar->OnAnimEnd(); });
    }
    auto* card = point->AddComponent<CharacterCard>();
    card->Type = type;
    auto* animator = point->AddComponent<Animator>("AnimState", 0);
    card->animator = animator;
    animator->AddState(CharacterCard::ANIM_DEFAULT, "Default", 0.0f).Scale("", {{0, 1}}).Alpha("", {{0, 1}});
    // The path writes the point states straight to "AnimState" too: 1 current, 2 won, 4 waiting.
    animator->AddState(1, "Current", 1.4f).Looping().Scale("", {{0, 1}, {0.7f, 1.1f}, {1.4f, 1}}, Ease::InOutQuad);
    animator->AddState(4, "Waiting", 0.0f).Scale("", {{0, 1}}).Alpha("", {{0, 1}});
}

// The cup's shine is driven through fields of LevelCup, not through element properties, so the
// clips need the component to exist before they are defined.
void BuildCup(Element& variant, Vector2 position) {
    Element* cup = Parts::Empty(variant, "Cup", position, {230, 230});
    Parts::Picture(*cup, "Glow", "UI/Glow", {0, 0}, {360, 360});
    auto* image = cup->AddComponent<Image>();
    image->SetSprite("UI/Hex");
    image->PreserveAspect = true;
    image->RaycastTarget = false;
    // Created without a sprite; LevelCup gets the pointer through cupFront.
    Image* front = Parts::Picture(*cup, "CupFront", "", {0, 0}, {230, 230});
    Element* shine = Parts::Empty(*cup, "Shine", {0, 0}, {40, 230});
    auto* band = shine->AddComponent<Image>();
    band->SetSprite("UI/ShineRay");
    band->RaycastTarget = false;
    auto* levelCup = cup->AddComponent<LevelCup>();
    levelCup->image = image;
    levelCup->cupFront = front;
    auto* animator = cup->AddComponent<Animator>("AnimState", 0);
    levelCup->animator = animator;
    LevelCup* c = levelCup;
    // These setters let custom tracks write the shine's place and strength into the LevelCup. They
    // ignore the element they are given and hold a plain pointer to the component on this same
    // cup.
    auto location = [c](Element&, float v) { c->_shineLocation = v; };
    auto strength = [c](Element&, float v) { c->_shineStrength = v; };
    animator->AddState(0, "NotWon", 0.0f).Active("CupFront", {{0, false}}).Active("Shine", {{0, false}}).Active("Glow", {{0, false}}).Scale("", {{0, 1}});
    // The shine travels from 0 to 1 in the first 1.2 seconds, then stays at 1 for the remaining
    // 1.8, which leaves a pause between sweeps.
    animator->AddState(1, "Won", 3.0f)
        .Looping()
        .Active("CupFront", {{0, false}})
        .Active("Shine", {{0, true}})
        .Active("Glow", {{0, true}})
        .Custom("", location, {{0, 0}, {1.2f, 1}, {3.0f, 1}}, Ease::InOutQuad)
        .Custom("", strength, {{0, 3}});
    // Plays once and passes to Won. The front picture is shown for these 2.4 seconds only, and
    // scale 1, rotation 0 and strength 3 at the end meet what Won shows, so only the sweep starts
    // afresh.
    animator->AddState(2, "Win", 2.4f)
        .Then(1)
        .Active("CupFront", {{0, true}, {2.4f, false}})
        .Active("Shine", {{0, true}})
        .Active("Glow", {{0, true}})
        .Scale("", {{0, 0.6f}, {0.6f, 1.45f}, {1.6f, 1.2f}, {2.4f, 1}}, Ease::OutBack)
        .Rotation("", {{0, -20}, {0.6f, 10}, {1.2f, -6}, {2.4f, 0}}, Ease::InOutQuad)
        .Custom("", location, {{0, 0}, {1.2f, 1}, {2.4f, 0.5f}}, Ease::InOutQuad)
        .Custom("", strength, {{0, 2}, {1.2f, 9}, {2.4f, 3}});
}

} // namespace

// Computes the points from the variant number alone, so the same number gives the same path every
// time. The number wraps round: variant 3 is laid out like variant 0.
std::array<Vector2, 12> ProgressScreenBuilder::PathPoints(int variant) {
    std::array<Vector2, 12> points{};
    for (int i = 0; i < 12; ++i) {
        // Runs from 0 at the first point to exactly 1 at the twelfth, hence the division by 11.
        // That puts x between -760 and 620, about 125 apart, and leaves room on the right for the
        // cup.
        const float t = static_cast<float>(i) / 11.0f;
        const float x = -760.0f + t * 1380.0f;
        float y = 0.0f;
        switch (variant % Variants) {
        // One and a quarter waves: the last point lies at the peak of the sine, so its y is 120,
        // or 140 after the common shift of 20.
        case 0: y = 120.0f * std::sin(t * 6.2831853f * 1.25f); break;          // a gentle wave
        // Even points sit at -90 and odd ones at 90, while the cosine drifts the whole line from
        // +40 to -40. With the shift, the first point is at -30 and the last at 70.
        case 1: y = (i % 2 == 0 ? -90.0f : 90.0f) + 40.0f * std::cos(t * 3.14159f); break;  // a zigzag
        // The cubic eases y from -160 to 160 with a flat start and finish; the sine adds three
        // half-waves of up to 60 and is practically zero at both ends.
        default: y = -160.0f + 320.0f * t * t * (3.0f - 2.0f * t) - 60.0f * std::sin(t * 9.42f); break;  // a climb
        }
        points[static_cast<size_t>(i)] = {x, y + 20.0f};
    }
    return points;
}

// Adds to the variant without clearing it, so it expects an empty element; a second call on the
// same one would double the path.
void ProgressScreenBuilder::BuildPath(Element& variant, int number) {
    const CharacterCard::CharacterType opponents[3] = {CharacterCard::KID, CharacterCard::BUNNY, CharacterCard::CHICK};
    const auto points = PathPoints(number);
    // Little honey dots between the points show the way.
    Element* trail = Parts::Empty(variant, "Trail");
    // Eleven gaps with two dots each, at one third and two thirds of the straight line between
    // neighbours. For the first gap, x goes from -760 to about -634.5, so the dots land near -718
    // and -676.
    for (int i = 0; i + 1 < 12; ++i) {
        for (int d = 1; d <= 2; ++d) {
            const float f = static_cast<float>(d) / 3.0f;
            Vector2 p{points[i].x + (points[i + 1].x - points[i].x) * f, points[i].y + (points[i + 1].y - points[i].y) * f};
            Parts::Picture(*trail, "Dot", "UI/HexAcive", p, {28, 28});
        }
    }
    for (int i = 0; i < 12; ++i) {
        // Every fourth point is an opponent: indices 3, 7 and 11, which are Point4, Point8 and
        // Point12. Dividing by 4 turns them into 0, 1 and 2, the places of kid, bunny and chick in
        // the array.
        if (i % 4 == 3) {
            BuildCharacterPoint(variant, i, points[static_cast<size_t>(i)], opponents[i / 4]);
        } else {
            BuildPoint(variant, i, points[static_cast<size_t>(i)]);
        }
    }
    // Taking 20 off undoes the shift in PathPoints, so the cup stands slightly higher than the
    // last point and 180 to its right.
    BuildCup(variant, {800, points[11].y - 20});
}

ProgressPanel* ProgressScreenBuilder::BuildPanel(Element& parent) {
    Element* element = Parts::Empty(parent, "ProgressPanel", {CameraRigBuilder::ProgressX, 540});
    Element* titleBoard = Parts::Empty(*element, "TitleBoard", {0, -330}, {760, 150});
    Parts::Picture(*titleBoard, "Board", "UI/Buttons/PillOrange", {0, 0}, {760, 150})->PreserveAspect = false;
    auto* panel = element->AddComponent<ProgressPanel>();
    panel->Title = Parts::Label(*titleBoard, "Title", "", {0, -4}, {680, 110}, 72, Color::White(), true);
    // The variants are built when a deck first takes one (most of the progress screen: three times twelve points
    // with their clips).
    Element* levels = Parts::Empty(*element, "Levels");
    // The names carry the variant's number from 0, and the loop shares its count with the wrap in
    // PathPoints.
    for (int v = 0; v < Variants; ++v) {
        Parts::Empty(*levels, "Path" + std::to_string(v));
    }
    // Handing over the function lets the panel build a path without depending on this builder.
    panel->BuildPath = BuildPath;
    auto* animator = element->AddComponent<Animator>("AnimState", ProgressPanel::DEFAULT);
    panel->animator = animator;
    animator->AddState(ProgressPanel::DEFAULT, "Default", 0.0f).Alpha("", {{0, 1}}).Scale("", {{0, 1}});
    // OnShowStart fires at time 0, while the panel is still fully transparent, so what it changes
    // is not seen popping in. Show also begins at alpha 0 and scale 0.9, where Hide ends.
    animator->AddState(ProgressPanel::SHOW, "Show", 0.5f)
        .Alpha("", {{0, 0}, {0.4f, 1}})
        .Scale("", {{0, 0.9f}, {0.5f, 1}}, Ease::OutBack)
        .Event(0, [panel] { panel->OnShowStart(); });
    // OnHideEnd waits for the last moment of the fade, when the alpha has reached 0.
    animator->AddState(ProgressPanel::HIDE, "Hide", 0.5f)
        .Alpha("", {{0, 1}, {0.5f, 0}})
        .Scale("", {{0, 1}, {0.5f, 0.9f}}, Ease::InQuad)
        .Event(0.5f, [panel] { panel->OnHideEnd(); });
    return panel;
}

// The panel has an animator separate from the screen's, so buttons and path can appear and leave
// independently.
ProgressScreenController* ProgressScreenBuilder::Build(Element& world) {
    Element* scenery = Parts::Empty(world, "ProgressScenery", {CameraRigBuilder::ProgressX, 540});
    Parts::Picture(*scenery, "Background", "UI/Backgrounds/Sky", {0, 0}, {1920, 1080})->PreserveAspect = false;
    ProgressPanel* panel = BuildPanel(world);

    Element* element = Parts::Empty(world, "ProgressScreen", {CameraRigBuilder::ProgressX, 540});
    auto* screen = element->AddComponent<ProgressScreenController>();
    screen->ProgressPanel = panel;
    Element* buttons = Parts::Empty(*element, "ButtonsPanel");
    screen->ButtonsPanel = buttons;
    // The only button on this screen that sets AnswersBack.
    Parts::RaisedIconButton(*buttons, "BtnHome", "Home", {-820, -330}, Parts::RoundSize(150), [screen] {
        screen->OnHomeClicked();
    })->AnswersBack = true;
    Parts::PillButton(*buttons, "BtnContinue", "Green", {0, 320}, {560, 180},
                      [screen] { screen->OnContinueClicked(); }, &screen->TextStart, "UI/Buttons/Play");
    Parts::RaisedIconButton(*buttons, "BtnDecks", "Decks", {-620, 325}, Parts::RoundSize(160), [screen] { screen->OnDecksClicked(); });
    Parts::RaisedIconButton(*buttons, "BtnEncyclopedia", "Encyclopedia", {-420, 325}, Parts::RoundSize(160), [screen] { screen->OnEncyclopediaClicked(); });
    Parts::RaisedIconButton(*buttons, "BtnMinigames", "Minigames", {520, 325}, Parts::RoundSize(160), [screen] { screen->OnMinigamesClicked(); });
    // State 2 is Showed from AddScreenClips. ButtonsPanel is the one path animated here; scenery
    // and panel are siblings outside its reach.
    auto* animator = element->AddComponent<Animator>("AnimationState", 2);
    AddScreenClips(*animator, {"ButtonsPanel"}, [screen] { screen->OnShowEnd(); }, [screen] { screen->OnHideEnd(); });
    return screen;
}
