#include "scene/popups/PopupParts.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace zb;

Element* PopupParts::PopupRoot(Element& parent, const std::string& name, Vector2 panelSize) {
    Element* root = parent.CreateChild(name);
    root->Size = {1920, 1080};
    root->SetActive(false);
    // The dimmed screen behind: it takes every touch that misses the panel. It reaches far past the picture
    // on every side, so a window wider or taller than the picture is dimmed to its edges.
    Element* backdrop = root->CreateChild("Backdrop");
    backdrop->Size = {1920 * BackdropScale, 1080 * BackdropScale};
    backdrop->AddComponent<Image>()->SetColor(Color(0.16f, 0.09f, 0.0f, 100.0f / 255.0f));

    Element* padding = root->CreateChild("Padding");
    padding->Size = panelSize;
    Panel(*padding);
    AddOpenClip(*padding);
    return root;
}

Image* PopupParts::Picture(Element& parent, const std::string& name, const std::string& sprite, Vector2 position,
                           Vector2 size) {
    Element* element = parent.CreateChild(name);
    element->Position = position;
    element->Size = size;
    auto* image = element->AddComponent<Image>();
    image->SetSprite(sprite);
    image->PreserveAspect = true;
    image->RaycastTarget = false;
    return image;
}

Image* PopupParts::Panel(Element& element) {
    auto* image = element.AddComponent<Image>();
    image->SetSprite("UI/Panel");
    if (!image->GetSprite()) {
        image->SetColor(Cream);
    }
    return image;
}

Text* PopupParts::Label(Element& parent, const std::string& name, Vector2 position, Vector2 size, int fontSize,
                        Color color) {
    Element* element = parent.CreateChild(name);
    element->Position = position;
    element->Size = size;
    auto* text = element->AddComponent<Text>("", "Fonts/Nunito-ExtraBold", fontSize);
    text->SetColor(color);
    text->RaycastTarget = false;
    text->BestFit = true;
    text->MinFontSize = fontSize / 2;
    return text;
}

Button* PopupParts::PillButton(Element& parent, const std::string& name, const std::string& pill, Vector2 position,
                               Vector2 size, std::function<void()> onClick, Text** caption) {
    Element* element = parent.CreateChild(name);
    element->Position = position;
    element->Size = {std::max(size.x, MinTouch), std::max(size.y, MinTouch)};
    auto* image = element->AddComponent<Image>();
    image->SetSprite("UI/Buttons/Pill" + pill);
    if (!image->GetSprite()) {
        image->SetColor(Honey);
    }
    auto* button = element->AddComponent<Button>();
    button->OnClick = std::move(onClick);
    Text* text = Label(*element, "Text", {0, -6}, {element->Size.x - 60, element->Size.y - 40}, 52, Color::White());
    if (caption != nullptr) {
        *caption = text;
    }
    return button;
}

Button* PopupParts::IconButton(Element& parent, const std::string& name, const std::string& picture,
                               Vector2 position, std::function<void()> onClick, Vector2 size) {
    Element* element = parent.CreateChild(name);
    element->Position = position;
    element->Size = {std::max(size.x, MinTouch), std::max(size.y, MinTouch)};
    auto* image = element->AddComponent<Image>();
    image->PreserveAspect = true;
    if (!picture.empty()) {
        image->SetSprite("UI/Buttons/" + picture);
        if (!image->GetSprite()) {
            image->SetColor(Honey);
        }
    }
    auto* button = element->AddComponent<Button>();
    button->OnClick = std::move(onClick);
    return button;
}

void PopupParts::AddOpenClip(Element& element) {
    auto* animator = element.AddComponent<Animator>("AnimState", 0);
    animator->AddState(0, "Open", 0.3f)
        .Scale("", {{0, 0.85f}, {0.3f, 1.0f}}, Ease::OutBack)
        .Alpha("", {{0, 0.0f}, {0.15f, 1.0f}}, Ease::OutQuad);
}
