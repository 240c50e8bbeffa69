#include "scene/screens/ScreenParts.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace zb;

namespace ScreenParts {

Element* Empty(Element& parent, const std::string& name, Vector2 position, Vector2 size) {
    Element* element = parent.CreateChild(name);
    element->Position = position;
    element->Size = size;
    return element;
}

Image* Picture(Element& parent, const std::string& name, const std::string& sprite, Vector2 position, Vector2 size) {
    Element* element = Empty(parent, name, position, size);
    auto* image = element->AddComponent<Image>();
    if (!sprite.empty()) {
        image->SetSprite(sprite);
    }
    image->PreserveAspect = true;
    image->RaycastTarget = false;
    return image;
}

Text* Label(Element& parent, const std::string& name, const std::string& text, Vector2 position, Vector2 size,
            int fontSize, Color color, bool shadow) {
    Element* element = Empty(parent, name, position, size);
    if (shadow) {
        Element* back = Empty(*element, "Shadow", {4, 5}, size);
        auto* shade = back->AddComponent<Text>(text, Font, fontSize);
        shade->SetColor(Color{Brown.r, Brown.g, Brown.b, 0.55f});
        shade->RaycastTarget = false;
        shade->BestFit = true;
    }
    auto* label = element->AddComponent<Text>(text, Font, fontSize);
    label->SetColor(color);
    label->RaycastTarget = false;
    label->BestFit = true;
    return label;
}

Button* IconButton(Element& parent, const std::string& name, const std::string& sprite, Vector2 position, float size,
                   std::function<void()> onClick) {
    Element* element = Empty(parent, name, position, {size, size * 200.0f / 192.0f});
    Element* shadow = Empty(*element, "Shadow", {0, size * 0.06f}, element->Size);
    auto* shade = shadow->AddComponent<Image>();
    shade->SetSprite(sprite);
    shade->PreserveAspect = true;
    shade->SetColor(Color{0.3f, 0.15f, 0.0f, 0.25f});
    shade->RaycastTarget = false;
    shadow->SetSiblingIndex(0);
    auto* image = element->AddComponent<Image>();
    image->SetSprite(sprite);
    image->PreserveAspect = true;
    auto* button = element->AddComponent<Button>();
    button->TargetGraphic = image;
    button->OnClick = std::move(onClick);
    return button;
}

Button* PillButton(Element& parent, const std::string& name, const std::string& pill, const std::string& icon,
                   Vector2 position, Vector2 size, std::function<void()> onClick, Text** caption) {
    Element* element = Empty(parent, name, position, size);
    auto* image = element->AddComponent<Image>();
    image->SetSprite(pill);
    auto* button = element->AddComponent<Button>();
    button->TargetGraphic = image;
    button->OnClick = std::move(onClick);
    float textLeft = -size.x * 0.5f + size.y * 0.2f;
    if (!icon.empty()) {
        Picture(*element, "Icon", icon, {-size.x * 0.5f + size.y * 0.62f, -size.y * 0.02f}, {size.y * 0.82f, size.y * 0.82f});
        textLeft = -size.x * 0.5f + size.y * 1.1f;
    }
    const float textWidth = size.x * 0.5f - textLeft - size.y * 0.25f;
    Text* text = Label(*element, "Text", "", {textLeft + textWidth * 0.5f, -size.y * 0.04f}, {textWidth, size.y * 0.7f},
                       static_cast<int>(size.y * 0.42f), Color::White());
    if (caption) {
        *caption = text;
    }
    return button;
}

void AddScreenClips(Animator& animator, const std::vector<std::string>& panels, std::function<void()> onShowEnd,
                    std::function<void()> onHideEnd) {
    Clip& show = animator.AddState(0, "ShowPanels", 0.45f);
    Clip& hide = animator.AddState(1, "HidePanels", 0.3f);
    Clip& showed = animator.AddState(2, "Showed", 0.0f);
    Clip& hided = animator.AddState(3, "Hided", 0.0f);
    for (const std::string& path : panels) {
        show.Alpha(path, {{0, 0}, {0.35f, 1}}, Ease::OutQuad).Scale(path, {{0, 0.92f}, {0.45f, 1}}, Ease::OutBack);
        hide.Alpha(path, {{0, 1}, {0.3f, 0}}, Ease::InQuad).Scale(path, {{0, 1}, {0.3f, 0.95f}}, Ease::InQuad);
        showed.Alpha(path, {{0, 1}}).Scale(path, {{0, 1}});
        hided.Alpha(path, {{0, 0}}).Scale(path, {{0, 1}});
    }
    // Showed puts the panels in place at once (a popup closing over the screen): its end is a show's end, so
    // the buttons work again.
    showed.Event(0.0f, onShowEnd);
    show.Event(0.45f, std::move(onShowEnd));
    hide.Event(0.3f, std::move(onHideEnd));
}

} // namespace ScreenParts
