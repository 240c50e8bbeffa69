#include "scene/popups/LockerBuilder.h"

#include <string>

#include "engine/core/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Popups/Locker.h"
#include "scene/look/Parts.h"
#include "scene/popups/PopupParts.h"

using namespace zb;

namespace {
constexpr float roundMarkSize = 40;
}

Locker* LockerBuilder::Build(Element& padding) {
    Element* element = padding.CreateChild("Locker");
    element->Size = padding.Size;
    auto* locker = element->AddComponent<Locker>();
    PopupParts::AddOpenClip(*element);

    float top = -padding.Size.y / 2;
    locker->TextAttention = Parts::Label(*element, "TextAttention", "", {0, top + 150}, {1000, 150}, 60);
    locker->TextMessage = Parts::Label(*element, "TextMessage", "", {0, top + 300}, {1000, 120}, 46,
                                            Palette::DeepHoney);

    constexpr float answersY = 30;
    constexpr float answerSize = 200;
    Element* answers = element->CreateChild("Answers");
    answers->Position = {0, answersY};
    answers->Size = {1000, 220};
    for (int i = 0; i < 4; ++i) {
        Element* hex = answers->CreateChild("Answer" + std::to_string(i));
        hex->Position = {-345.0f + 230.0f * i, 0};
        hex->Size = {answerSize, answerSize};
        auto* image = hex->AddComponent<Image>();
        image->SetSprite("UI/Hex");
        image->PreserveAspect = true;
        if (!image->GetSprite()) {
            image->SetColor(Palette::Honey);
        }
        auto* button = hex->AddComponent<Button>();
        button->OnClick = [locker, i] { locker->OnAnswerClicked(i); };
        Parts::Label(*hex, "Number", "", {0, 0}, {170, 110}, 68, Palette::Brown);
    }

    // The rounds: a small grey hexagon each, filled with honey once passed; halfway between the numbers and
    // the close button.
    const float closeY = padding.Size.y / 2 - 160;
    Element* rounds = element->CreateChild("Rounds");
    rounds->Position = {0, (answersY + answerSize / 2 + closeY - 70) / 2};
    rounds->Size = {200, roundMarkSize};
    for (int i = 0; i < Locker::Rounds; ++i) {
        const float x = (i - (Locker::Rounds - 1) / 2.0f) * (roundMarkSize + 16);
        Element* round = Parts::Picture(*rounds, "Round" + std::to_string(i), "UI/GreyHex", {x, 0},
                                             {roundMarkSize, roundMarkSize})->GetElement();
        Image* done = Parts::Picture(*round, "Done", "UI/Hex", {0, 0}, {roundMarkSize, roundMarkSize});
        done->SetColor(Palette::Honey);
        done->GetElement()->SetActive(false);
    }

    Text* caption = nullptr;
    Parts::PillButton(*element, "Close", "Grey", {0, closeY}, {380, 140},
                           [locker] { locker->OnCloseClicked(); }, &caption)->AnswersBack = true;
    locker->BtnClose = caption;
    element->SetActive(false);
    return locker;
}
