#include "scene/popups/LockerBuilder.h"

#include <string>

#include "engine/core/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Popups/Locker.h"
#include "scene/popups/PopupParts.h"

using namespace zb;

Locker* LockerBuilder::Build(Element& padding) {
    Element* element = padding.CreateChild("Locker");
    element->Size = padding.Size;
    auto* locker = element->AddComponent<Locker>();
    PopupParts::AddOpenClip(*element);

    float top = -padding.Size.y / 2;
    locker->TextAttention = PopupParts::Label(*element, "TextAttention", {0, top + 150}, {1000, 150}, 60);
    locker->TextMessage = PopupParts::Label(*element, "TextMessage", {0, top + 300}, {1000, 120}, 46,
                                            PopupParts::DeepHoney);

    Element* answers = element->CreateChild("Answers");
    answers->Position = {0, 40};
    answers->Size = {1000, 220};
    for (int i = 0; i < 4; ++i) {
        Element* hex = answers->CreateChild("Answer" + std::to_string(i));
        hex->Position = {-345.0f + 230.0f * i, 0};
        hex->Size = {210, 210};
        auto* image = hex->AddComponent<Image>();
        image->SetSprite("UI/Hex");
        image->PreserveAspect = true;
        if (!image->GetSprite()) {
            image->SetColor(PopupParts::Honey);
        }
        auto* button = hex->AddComponent<Button>();
        button->OnClick = [locker, i] { locker->OnAnswerClicked(i); };
        PopupParts::Label(*hex, "Number", {0, 0}, {170, 110}, 68, PopupParts::Brown);
    }

    Text* caption = nullptr;
    PopupParts::PillButton(*element, "Close", "Grey", {0, padding.Size.y / 2 - 160}, {380, 140},
                           [locker] { locker->OnCloseClicked(); }, &caption);
    locker->BtnClose = caption;
    element->SetActive(false);
    return locker;
}
