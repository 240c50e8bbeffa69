/*
 * Builds the two hexagons of the pairs boards, the playing card and the step counter, each as a
 * small element tree with an Animator on its root. Both animators use the state numbers of Card,
 * but each gets its own clips for them. The motion lives wholly in the clips; on the playing card,
 * timed events call back into Card and DisableBack when a flip is edge-on, a spin-in ends or the
 * overlay has faded. Clip paths are child names, and an empty path means the animator's own
 * element, so renaming a child means changing its clips.
 */
#include "scene/games/CardBuilder.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Games/Pairs/Card.h"
#include "game/Games/Pairs/DisableBack.h"
#include "scene/look/Fonts.h"
#include "scene/look/Palette.h"

namespace {

// Half a flip, from flat to edge-on; the whole turn takes 0.3 s.
constexpr float FlipHalf = 0.15f;
constexpr float PopTime = 0.35f;
constexpr float HideTime = 0.3f;
constexpr float SpinTime = 0.5f;
constexpr float RockTime = 2.4f;

// The image pointer is optional: pass null when the caller needs only the element. Touch handling
// stays at the Image's default, so callers switch it off on pictures that must not take the touch.
zb::Element* AddImage(zb::Element& parent, const std::string& name, const std::string& sprite, zb::Vector2 size,
                      zb::Image** image) {
    zb::Element* element = parent.CreateChild(name);
    element->Size = size;
    auto* img = element->AddComponent<zb::Image>();
    if (!sprite.empty()) {
        img->SetSprite(sprite);
    }
    img->PreserveAspect = true;
    if (image) {
        *image = img;
    }
    return element;
}

void AddOverlayClips(zb::Animator& animator, DisableBack& overlay) {
    animator.AddState(DisableBack::SHOW, "Show", 0.25f).Alpha("", {{0, 0}, {0.25f, 1}}, zb::Ease::OutQuad);
    // OnHide is raised at 0.25 s, when the alpha has reached 0, so whatever it does happens after
    // the overlay is out of sight.
    animator.AddState(DisableBack::HIDE, "Hide", 0.25f)
        .Alpha("", {{0, 1}, {0.25f, 0}}, zb::Ease::InQuad)
        .Event(0.25f, [&overlay] { overlay.OnHide(); });
}

zb::Text* AddLabel(zb::Element& parent, const std::string& name, zb::Vector2 position, int fontSize,
                   zb::Color color) {
    zb::Element* element = parent.CreateChild(name);
    element->Position = position;
    // The box follows the font size: 154 wide, and about 109 high for size 84.
    element->Size = {CardBuilder::CardSize * 0.7f, static_cast<float>(fontSize) * 1.3f};
    auto* text = element->AddComponent<zb::Text>("0", Fonts::Rounded, fontSize);
    text->SetColor(color);
    text->RaycastTarget = false;
    return text;
}

}  // namespace

// The parent owns the finished card and the returned pointer only refers to it. Back is the one
// part with a button; the other pictures ignore touches so that they do not cover it.
Card* CardBuilder::Build(zb::Element& parent, const std::string& name, zb::Vector2 position) {
    // Built apart and attached whole, so the card's first activation finds all its parts.
    auto owned = std::make_unique<zb::Element>(name);
    zb::Element* root = owned.get();
    root->Position = position;
    root->Size = {CardSize, CardSize};
    auto* card = root->AddComponent<Card>();
    auto* animator = root->AddComponent<zb::Animator>("AnimationState", Card::DEFAULT);
    card->animator = animator;

    // At 242 units the frame stands out 11 beyond the 220 unit face on each side, which is the rim
    // that shows.
    zb::Element* frame = AddImage(*root, "Frame", "UI/Hex", {CardSize * 1.1f, CardSize * 1.1f}, &card->frame);
    card->frame->SetColor(Card::NeutralFrameColor);
    card->frame->RaycastTarget = false;
    (void)frame;

    zb::Image* face = nullptr;
    AddImage(*root, "Face", "UI/Hex", {CardSize, CardSize}, &face);
    face->RaycastTarget = false;

    zb::Element* back = AddImage(*root, "Back", "UI/CardBack", {CardSize, CardSize}, &card->back);
    auto* button = back->AddComponent<zb::Button>();
    button->OnClick = [card] { card->OnClicked(); };

    AddImage(*root, "Front", "", {CardSize * 0.62f, CardSize * 0.62f}, &card->front);
    card->front->RaycastTarget = false;

    zb::Image* overlayImage = nullptr;
    zb::Element* overlay = AddImage(*root, "DisableBack", "UI/HexDisable", {CardSize, CardSize}, &overlayImage);
    overlayImage->RaycastTarget = false;
    auto* disableBack = overlay->AddComponent<DisableBack>();
    disableBack->ImageBack = overlayImage;
    disableBack->animator = overlay->AddComponent<zb::Animator>("AnimationState", DisableBack::SHOW);
    AddOverlayClips(*disableBack->animator, *disableBack);
    card->disableBack = disableBack;

    // A done card wears a tick on its upper right rim: done shows by a shape, not by the green frame alone.
    zb::Element* doneMark = AddImage(*root, "DoneMark", "UI/Done", {CardSize * 0.3f, CardSize * 0.3f}, &card->doneMark);
    // Measured from the card's middle, with negative y upwards: 57.2 to the right and 79.2 up.
    doneMark->Position = {CardSize * 0.26f, -CardSize * 0.36f};
    card->doneMark->RaycastTarget = false;
    doneMark->SetActive(false);

    // The clips go in before the card is attached, so its states exist when the animator first
    // runs.
    AddCardClips(*animator, *card);
    // The move hands over ownership but leaves the element where it is in memory, so card and the
    // pointers caught by the button and the clips stay valid.
    parent.AddChild(std::move(owned));
    return card;
}

// The events keep a plain pointer to the card, so the animator must not outlive it; in Build both
// sit on the same element.
void CardBuilder::AddCardClips(zb::Animator& animator, Card& card) {
    using zb::Ease;
    Card* c = &card;
    // The resting look after each activation: upright, back in place. The scale is the card's own (0 until
    // a show clip grows it).
    animator.AddState(Card::DEFAULT, "Default", 0.0f).Rotation("", {{0, 0}}).Alpha("Back", {{0, 1}});

    float flip = 2 * FlipHalf;
    // The width runs 1, 0, 1 at 0, 0.15 and 0.3 s. The back vanishes just after 0.15 s, while the
    // card has almost no width, so the swap is not seen; a new flip time must move the width, the
    // alpha and the event together.
    animator.AddState(Card::FLIP_FRONT, "FlipFront", flip)
        .ScaleX("", {{0, 1}, {FlipHalf, 0}, {flip, 1}}, Ease::InOutQuad)
        .ScaleY("", {{0, 1}, {FlipHalf, 1.06f}, {flip, 1}}, Ease::InOutQuad)
        .Alpha("Back", {{0, 1}, {FlipHalf, 1}, {FlipHalf + 0.001f, 0}}, Ease::Step)
        .Event(FlipHalf, [c] { c->OnFlip(); });
    // The same turn with the back's alpha reversed. Both flips raise the same OnFlip, so the call
    // itself does not tell the direction.
    animator.AddState(Card::FLIP_BACK, "FlipBack", flip)
        .ScaleX("", {{0, 1}, {FlipHalf, 0}, {flip, 1}}, Ease::InOutQuad)
        .ScaleY("", {{0, 1}, {FlipHalf, 1.06f}, {flip, 1}}, Ease::InOutQuad)
        .Alpha("Back", {{0, 0}, {FlipHalf, 0}, {FlipHalf + 0.001f, 1}}, Ease::Step)
        .Event(FlipHalf, [c] { c->OnFlip(); });

    animator.AddState(Card::HIDE, "Hide", HideTime)
        .Scale("", {{0, 1}, {0.1f, 1.08f}, {HideTime, 0}}, Ease::InQuad);
    // The back is made opaque from the first key, so a card that was last face up comes in face
    // down. Unlike the spin below, this clip raises no event.
    animator.AddState(Card::SHOW, "Show", PopTime)
        .Alpha("Back", {{0, 1}})
        .Scale("", {{0, 0}, {PopTime, 1}}, Ease::OutBack);
    animator.AddState(Card::SHOW_ROTATION, "ShowRotation", SpinTime)
        .Alpha("Back", {{0, 1}})
        .Scale("", {{0, 0}, {SpinTime, 1}}, Ease::OutBack)
        .Rotation("", {{0, -120}, {SpinTime, 0}}, Ease::OutCubic)
        .Event(SpinTime, [c] { c->OnShowEnd(); });
    // Turns on from 0 to 120, the same way round as the spin-in from -120 to 0.
    animator.AddState(Card::HIDE_WITH_ROTATION, "HideWithRotation", 0.4f)
        .Scale("", {{0, 1}, {0.4f, 0}}, Ease::InQuad)
        .Rotation("", {{0, 0}, {0.4f, 120}}, Ease::InQuad);
    animator.AddState(Card::HIDE_WITHOUT_ROTATION, "HideWithoutRotation", HideTime)
        .Scale("", {{0, 1}, {HideTime, 0}}, Ease::InQuad);

    // Waiting cards rock slowly, odd places one way and even the other, so the board looks alive.
    float q = RockTime / 4;
    // With a quarter of 0.6 s the card leans to -4 degrees at 0.6 s, to 4 at 1.8 s and is upright
    // at 2.4 s, so the loop closes without a jump.
    animator.AddState(Card::ROTATE_LEFT, "RotateLeft", RockTime)
        .Rotation("", {{0, 0}, {q, -4}, {3 * q, 4}, {RockTime, 0}}, Ease::InOutQuad)
        .Looping();
    animator.AddState(Card::ROTATE_RIGHT, "RotateRight", RockTime)
        .Rotation("", {{0, 0}, {q, 4}, {3 * q, -4}, {RockTime, 0}}, Ease::InOutQuad)
        .Looping();
    animator.AddState(Card::ROTATE_CENTER, "RotateCenter", 0.3f).Rotation("", {{0, 0}}, Ease::OutQuad);

    // The result values belong to the step-counter card; on a playing card they change nothing.
    for (int value : {Card::RESULT, Card::RESULT_2, Card::RESULT_3, Card::RESULT_NO_SCORE}) {
        animator.AddState(value, "Result", 0.0f);
    }
}

// The counter has an animator but no Card component, and none of its parts takes touches.
zb::Element* CardBuilder::BuildCounter(zb::Element& parent, zb::Vector2 position) {
    zb::Element* root = AddImage(parent, "Counter", "UI/HexSelected", {CardSize, CardSize}, nullptr);
    root->Position = position;
    root->GetComponent<zb::Image>()->RaycastTarget = false;
    auto* animator = root->AddComponent<zb::Animator>("AnimationState", Card::DEFAULT);

    zb::Color honey = Palette::DeepHoney;
    zb::Color brown = zb::Color::FromHex(0x8A4B08);
    AddLabel(*root, "TextCounter", {0, -8}, 84, honey);
    AddLabel(*root, "TextBest", {0, 62}, 40, brown);

    zb::Element* stars = root->CreateChild("Stars");
    stars->Position = {0, -CardSize * 0.5f};
    for (int i = 1; i <= 3; ++i) {
        zb::Element* star = AddImage(*stars, "Star" + std::to_string(i), "UI/Star", {70, 70}, nullptr);
        // Gives x = -72, 0 and 72, with the middle star 18 units higher, so the three form an
        // arch.
        star->Position = {static_cast<float>(i - 2) * 72.0f, i == 2 ? -18.0f : 0.0f};
        star->GetComponent<zb::Image>()->RaycastTarget = false;
        star->SetActive(false);
    }
    AddCounterClips(*animator);
    return root;
}

void CardBuilder::AddCounterClips(zb::Animator& animator) {
    using zb::Ease;
    // Hides the best result and the stars, so nothing from an earlier result stays on show. It
    // returns the clip so that more tracks can be chained.
    auto resting = [](zb::Clip& clip) -> zb::Clip& {
        return clip.Alpha("TextBest", {{0, 0}})
            .Active("Stars/Star1", {{0, false}})
            .Active("Stars/Star2", {{0, false}})
            .Active("Stars/Star3", {{0, false}});
    };
    resting(animator.AddState(Card::DEFAULT, "Default", 0.0f));
    resting(animator.AddState(Card::SHOW, "Show", PopTime)).Scale("", {{0, 0}, {PopTime, 1}}, Ease::OutBack);

    // The results: the counter swells to the middle of the board, the best shows underneath and the stars pop
    // in one after another.
    auto result = [&](int value, const std::string& name, int stars) {
        // The length fits the last star: it starts at 0.9 s and needs 0.3 s to grow, which ends at
        // 1.2 s.
        zb::Clip& clip = animator.AddState(value, name, 1.2f);
        clip.Scale("", {{0, 1}, {0.5f, 1.5f}}, Ease::OutBack).Alpha("TextBest", {{0.3f, 0}, {0.6f, 1}}, Ease::OutQuad);
        for (int i = 1; i <= 3; ++i) {
            std::string path = "Stars/Star" + std::to_string(i);
            bool shown = i <= stars;
            // Stars 1, 2 and 3 start at 0.5, 0.7 and 0.9 s, the first just as the counter reaches
            // its full swell.
            float at = 0.5f + 0.2f * static_cast<float>(i - 1);
            // A star beyond the result gets false at both keys and stays hidden: with two stars,
            // Star3 is never switched on.
            clip.Active(path, {{0, false}, {at, shown}});
            if (shown) {
                clip.Scale(path, {{at, 0}, {at + 0.3f, 1}}, Ease::OutBack);
            }
        }
    };
    result(Card::RESULT, "Result", 1);
    result(Card::RESULT_2, "Result2", 2);
    result(Card::RESULT_3, "Result3", 3);
    // The first game of a board size: nothing to compare with, the count alone swells and settles.
    resting(animator.AddState(Card::RESULT_NO_SCORE, "ResultNoScore", 0.8f))
        .Scale("", {{0, 1}, {0.4f, 1.5f}, {0.8f, 1.35f}}, Ease::OutBack);
}
