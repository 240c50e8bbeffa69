/*
 * Builds the scene into the given tree in one pass, out of whatever content loads; a missing
 * picture gives way to a drawn hexagon, plain colours or a number. A card's button calls the card
 * component, which sets the animator's integer, and the clip for that state swaps the Back and
 * Front children and reports the half-way point back. The parameter name and the child names must
 * therefore agree between the card, the clips and the elements made in Build.
 */
#include "bench/placeholder/PlaceholderScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "bench/placeholder/PlaceholderCard.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Element.h"
#include "engine/core/SceneTree.h"
#include "engine/platform/Platform.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scene/look/Fonts.h"
#include "scene/look/Palette.h"

using namespace zb;

namespace {

constexpr Color honey = Palette::Honey;
constexpr Color deepHoney = Palette::DeepHoney;
constexpr Color cream = Palette::Cream;
constexpr Color brown = Palette::Brown;

// Is the point inside a pointy-top hexagon of the given circumradius centred at 0?
bool InsideHexagon(float x, float y, float radius) {
    // The shape is symmetric in both axes, so folding the point into one quadrant leaves two edges
    // to test. With radius 100 the upright side is at 86.6, and the slanted limit falls from 100
    // at the middle to 50 there, where the two meet.
    float ax = std::fabs(x), ay = std::fabs(y);
    const float halfWidth = radius * std::numbers::sqrt3_v<float> / 2;
    return ax <= halfWidth && ay <= radius - ax / std::numbers::sqrt3_v<float>;
}

// Hands back the fallback object itself, so Build can tell by comparing pointers whether the drawn
// hexagon is in use.
std::shared_ptr<Sprite> LoadOr(const std::string& path, const std::shared_ptr<Sprite>& fallback) {
    auto sprite = Resources::LoadSprite(path);
    return sprite ? sprite : fallback;
}

Element* AddImage(Element* parent, const std::string& name, std::shared_ptr<Sprite> sprite, Vector2 position,
                  Vector2 size, Color color = Color::White()) {
    Element* element = parent->CreateChild(name);
    element->Position = position;
    element->Size = size;
    auto* image = element->AddComponent<Image>(std::move(sprite));
    image->SetColor(color);
    image->PreserveAspect = true;
    return element;
}

Element* AddText(Element* parent, const std::string& name, const std::string& text, Vector2 position, Vector2 size,
                 int fontSize, Color color) {
    Element* element = parent->CreateChild(name);
    element->Position = position;
    element->Size = size;
    auto* label = element->AddComponent<Text>(text, Fonts::Rounded, fontSize);
    label->SetColor(color);
    label->RaycastTarget = false;
    return element;
}

// Both turns squeeze the width to 0 at 0.18 s and swap the faces then, when the card is edge-on
// and the change can't be seen. The events hold a raw pointer, so card must live as long as the
// animator; Build puts both on one element.
void AddFlipClips(Animator& animator, PlaceholderCard* card) {
    animator.AddState(PlaceholderCard::BACK, "Back", 0.0f)
        .ScaleX("", {{0, 1}})
        .Active("Back", {{0, true}})
        .Active("Front", {{0, false}});
    const float half = 0.18f;
    animator.AddState(PlaceholderCard::SHOW_FRONT, "ShowFront", half * 2)
        .ScaleX("", {{0, 1}, {half, 0}, {half * 2, 1}}, Ease::InOutQuad)
        .PositionY("", {{0, 0}, {half, -36}, {half * 2, 0}}, Ease::InOutQuad)
        .Active("Back", {{0, true}, {half, false}})
        .Active("Front", {{0, false}, {half, true}})
        .Event(half, [card] { card->OnFlip(); });
    // Mirror of the turn above. A click in mid-turn enters the other clip at time 0, and a turn
    // cut short before 0.18 s never raises its event, so the count is of swaps, not clicks.
    animator.AddState(PlaceholderCard::SHOW_BACK, "ShowBack", half * 2)
        .ScaleX("", {{0, 1}, {half, 0}, {half * 2, 1}}, Ease::InOutQuad)
        .PositionY("", {{0, 0}, {half, -36}, {half * 2, 0}}, Ease::InOutQuad)
        .Active("Back", {{0, false}, {half, true}})
        .Active("Front", {{0, true}, {half, false}})
        .Event(half, [card] { card->OnFlip(); });
}

} // namespace

std::shared_ptr<Sprite> PlaceholderScene::DrawnHexagon(int size, bool withBorder) {
    Bitmap bitmap{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4, 0)};
    const float outer = size * 0.48f;
    const float inner = outer - size * 0.07f;
    constexpr int samples = 4;  // per axis, for smooth edges
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int inOuter = 0, inInner = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel, measured from the
                    // bitmap's centre; for size 256 they run from -127.875 to 127.875, which keeps
                    // the shape symmetric.
                    float px = x + (sx + 0.5f) / samples - size / 2.0f;
                    float py = y + (sy + 0.5f) / samples - size / 2.0f;
                    inOuter += InsideHexagon(px, py, outer) ? 1 : 0;
                    inInner += InsideHexagon(px, py, inner) ? 1 : 0;
                }
            }
            const float coverage = inOuter / float(samples * samples);
            const float face = withBorder ? inInner / float(samples * samples) : coverage;
            // The mix counts only covered samples, so the empty part of an edge pixel doesn't
            // shift its colour, and the test avoids 0 / 0. With 16 samples in the outer hexagon
            // and 4 in the inner, the colour is a quarter of the way to cream.
            Color c = Color::Lerp(deepHoney, cream, coverage > 0 ? face / coverage : 0);
            if (!withBorder) {
                c = Color::White();
            }
            uint8_t* p = &bitmap.pixels[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = static_cast<uint8_t>(c.r * 255);
            p[1] = static_cast<uint8_t>(c.g * 255);
            p[2] = static_cast<uint8_t>(c.b * 255);
            // Edge softness is carried by alpha alone: 8 of 16 samples give 127.5, rounded to 128.
            p[3] = static_cast<uint8_t>(std::lround(coverage * 255));
        }
    }
    return std::make_shared<Sprite>(withBorder ? "Placeholder/Hex" : "Placeholder/HexPlain", std::move(bitmap));
}

void PlaceholderScene::Build(SceneTree& tree) {
    Platform& platform = Platform::Get();
    platform.SetTargetFrameRate(300);
    platform.KeepScreenAwake(true);

    Element& root = tree.Root();
    Element* cameraElement = root.CreateChild("MainCamera");
    cameraElement->Position = {960, 540};
    auto* camera = cameraElement->AddComponent<Camera>();
    camera->ClearColor = Color::FromHex(0xBFE6FF);

    // The meadow when the content has it, else a plain sky with a strip of grass.
    Element* background = root.CreateChild("Background");
    background->Position = {960, 540};
    background->Size = {1920, 1080};
    if (auto meadow = Resources::LoadSprite("UI/Backgrounds/Meadow")) {
        background->AddComponent<Image>(meadow)->RaycastTarget = false;
    } else {
        background->AddComponent<Image>()->SetColor(Color::FromHex(0xBFE6FF));
        background->GetComponent<Image>()->RaycastTarget = false;
        Element* grass = background->CreateChild("Grass");
        grass->Position = {0, 380};
        grass->Size = {1920, 320};
        auto* image = grass->AddComponent<Image>();
        image->SetColor(Color::FromHex(0x8CCB5E));
        image->RaycastTarget = false;
    }

    AddText(&root, "TitleShadow", "Tamblewick: Zumbledoo", {966, 206}, {1700, 200}, 120, brown);
    AddText(&root, "Title", "Tamblewick: Zumbledoo", {960, 200}, {1700, 200}, 120, honey);

    auto drawnHex = PlaceholderScene::DrawnHexagon(256, true);
    // Preference runs card back, UI/Hex, drawn hexagon; the inner call is evaluated first, so
    // UI/Hex is asked for even when the card back exists.
    auto back = LoadOr("UI/CardBack", LoadOr("UI/Hex", drawnHex));
    auto face = LoadOr("UI/Hex", drawnHex);
    std::shared_ptr<AudioClip> reveal = Resources::LoadAudioClip("Audio/Effects/Reveal");
    // If neither clip loads, reveal stays null and OnClicked skips the sound while the card still
    // turns.
    if (!reveal) {
        reveal = Resources::LoadAudioClip("Audio/Finded");
    }

    Element* sound = root.CreateChild("EffectsAS");
    auto* source = sound->AddComponent<AudioSource>();

    Element* cards = root.CreateChild("Cards");
    cards->Position = {960, 600};
    const std::array<const char*, 4> pictures = {"Decks/ForestAnimals/Images/1", "Decks/Colors/Images/3",
                                                 "Decks/Fruits/Images/2", "Decks/Birds/Images/5"};
    for (int i = 0; i < 4; ++i) {
        Element* card = cards->CreateChild("Card" + std::to_string(i + 1));
        // Centres fall at -570, -190, 190 and 570 around the row's middle; at 340 wide, the cards
        // stand 40 apart.
        card->Position = {-570.0f + 380.0f * i, 0};
        card->Size = {340, 340};
        // This image stays on while the faces are switched, and theirs are kept out of raycasts,
        // so taps land here whichever side shows.
        auto* hit = card->AddComponent<Image>();
        hit->SetColor(Color::Clear());  // the card's touch area
        auto* behaviour = card->AddComponent<PlaceholderCard>();
        behaviour->Sound = source;
        behaviour->RevealClip = reveal;
        auto* button = card->AddComponent<Button>();
        button->OnClick = [behaviour] { behaviour->OnClicked(); };
        // The parameter name must equal the one OnClicked writes, or clicks would leave the state
        // at BACK.
        auto* animator = card->AddComponent<Animator>("AnimationState", PlaceholderCard::BACK);
        AddFlipClips(*animator, behaviour);

        // Without the content's card back, the drawn hexagon is filled with honey to tell the sides apart.
        Color backTint = back == drawnHex ? Color::FromHex(0xFFCF4D) : Color::White();
        AddImage(card, "Back", back, {0, 0}, {340, 340}, backTint)->GetComponent<Image>()->RaycastTarget = false;
        Element* front = AddImage(card, "Front", face, {0, 0}, {340, 340});
        front->GetComponent<Image>()->RaycastTarget = false;
        // The picture or number is a child of front, so it shows and hides with that face.
        auto picture = Resources::LoadSprite(pictures[i]);
        if (picture) {
            AddImage(front, "Picture", picture, {0, 0}, {200, 200})->GetComponent<Image>()->RaycastTarget = false;
        } else {
            AddText(front, "Picture", std::to_string(i + 1), {0, 0}, {200, 200}, 140, brown);
        }
        // Matches the BACK pose, so the card is face down even before the animator's first step.
        front->SetActive(false);
    }

    AddText(&root, "HintShadow", "Tap a card to turn it over", {963, 963}, {1600, 90}, 56, brown);
    AddText(&root, "Hint", "Tap a card to turn it over", {960, 960}, {1600, 90}, 56, cream);
}
