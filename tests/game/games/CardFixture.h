#pragma once
// A hand-made card as a game test needs it: the parts the games touch, with plain clips, on a live tree.
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Element.h"
#include "engine/core/SceneTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Games/Pairs/Card.h"
#include "game/Games/Pairs/DisableBack.h"

// Builds a card under `parent`: Frame, Back (button -> OnClicked), Front, DisableBack. Its animator has a clip
// per value; flips raise OnFlip half-way through 0.3 s, SHOW_ROTATION raises OnShowEnd at 0.5 s, and the
// overlay's hide clip raises OnHide at 0.25 s.
inline Card* MakeTestCard(zb::Element& parent, const std::string& name) {
    // Built apart and then attached, as a scene part is, so the card's activation sees all its parts.
    auto owned = std::make_unique<zb::Element>(name);
    zb::Element* root = owned.get();
    root->Size = {200, 200};
    auto* card = root->AddComponent<Card>();
    card->animator = root->AddComponent<zb::Animator>("AnimationState", 0);
    auto part = [&](const std::string& partName) {
        zb::Element* e = root->CreateChild(partName);
        e->Size = {200, 200};
        return e->AddComponent<zb::Image>();
    };
    card->frame = part("Frame");
    card->back = part("Back");
    auto* button = card->back->GetElement()->AddComponent<zb::Button>();
    button->OnClick = [card] { card->OnClicked(); };
    card->front = part("Front");
    zb::Image* overlayImage = part("DisableBack");
    auto* overlay = overlayImage->GetElement()->AddComponent<DisableBack>();
    overlay->ImageBack = overlayImage;
    overlay->animator = overlayImage->GetElement()->AddComponent<zb::Animator>("AnimationState", 0);
    overlay->animator->AddState(DisableBack::SHOW, "Show", 0.25f);
    overlay->animator->AddState(DisableBack::HIDE, "Hide", 0.25f).Event(0.25f, [overlay] { overlay->OnHide(); });
    card->disableBack = overlay;
    card->doneMark = part("DoneMark");
    card->doneMark->GetElement()->SetActive(false);

    zb::Animator& a = *card->animator;
    a.AddState(Card::DEFAULT, "Default", 0);
    for (int flip : {Card::FLIP_FRONT, Card::FLIP_BACK}) {
        a.AddState(flip, "Flip", 0.3f).Event(0.15f, [card] { card->OnFlip(); });
    }
    a.AddState(Card::SHOW, "Show", 0.3f).Scale("", {{0, 0}, {0.3f, 1}});
    a.AddState(Card::SHOW_ROTATION, "ShowRotation", 0.5f)
        .Scale("", {{0, 0}, {0.5f, 1}})
        .Event(0.5f, [card] { card->OnShowEnd(); });
    for (int other : {Card::HIDE, Card::RESULT, Card::ROTATE_LEFT, Card::ROTATE_RIGHT, Card::ROTATE_CENTER,
                      Card::HIDE_WITHOUT_ROTATION, Card::HIDE_WITH_ROTATION, Card::RESULT_2, Card::RESULT_3,
                      Card::RESULT_NO_SCORE}) {
        a.AddState(other, "Other", 0.3f);
    }
    parent.AddChild(std::move(owned));
    return card;
}

inline void RunSeconds(zb::SceneTree& tree, double seconds) {
    int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
        tree.RunFrame(1 / 60.0);
    }
}
