/*
 * Makes the shared pieces of the screens, each starting from Empty, which names, places and sizes
 * a new child, apart from the focus ring, which has no size of its own here. Pictures and labels
 * are set to let touches through, so a button built from them still gets the touch on its own
 * image. Button sizes pass through TouchSize first, and what is laid out inside a button uses the
 * size that comes out, not the one asked for.
 */
#include "scene/look/Parts.h"

#include <algorithm>

#include "engine/core/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scene/look/Fonts.h"

using namespace zb;

namespace {

// A button's picture, or a honey patch where the content lacks it.
Image* ButtonImage(Element& element, const std::string& sprite) {
    auto* image = element.AddComponent<Image>();
    if (!sprite.empty()) {
        image->SetSprite(sprite);
        // The patch is only for a path that gave no sprite. An empty path skips this and leaves
        // the image as it is, for the game to fill.
        if (!image->GetSprite()) {
            image->SetColor(Palette::Honey);
        }
    }
    return image;
}

// Each side is raised by itself, so {60, 120} becomes {90, 120} and the proportions may change.
Vector2 TouchSize(Vector2 size) {
    return {std::max(size.x, Parts::MinTouch), std::max(size.y, Parts::MinTouch)};
}

Text* AddText(Element& element, const std::string& text, int fontSize, Color color) {
    auto* label = element.AddComponent<Text>(text, Fonts::Rounded, fontSize);
    label->SetColor(color);
    label->RaycastTarget = false;
    label->BestFit = true;
    // Whole-number division: a font size of 52 may shrink to 26, one of 45 to 22.
    label->MinFontSize = fontSize / 2;
    return label;
}

} // namespace

Element* Parts::Empty(Element& parent, const std::string& name, Vector2 position, Vector2 size) {
    Element* element = parent.CreateChild(name);
    element->Position = position;
    element->Size = size;
    return element;
}

Image* Parts::Picture(Element& parent, const std::string& name, const std::string& sprite, Vector2 position,
                      Vector2 size) {
    Element* element = Empty(parent, name, position, size);
    auto* image = element->AddComponent<Image>();
    image->SetSprite(sprite);
    image->PreserveAspect = true;
    image->RaycastTarget = false;
    return image;
}

Text* Parts::Label(Element& parent, const std::string& name, const std::string& text, Vector2 position,
                   Vector2 size, int fontSize, Color color, bool shadow) {
    Element* element = Empty(parent, name, position, size);
    if (shadow) {
        // The shadow is a separate text with its own copy of the words. Only the front label is
        // returned, so changing its text later leaves the shadow's words as they were.
        Element* back = Empty(*element, "Shadow", {4, 5}, size);
        AddText(*back, text, fontSize, Color{Palette::Brown.r, Palette::Brown.g, Palette::Brown.b, 0.55f});
    }
    return AddText(*element, text, fontSize, color);
}

Button* Parts::PillButton(Element& parent, const std::string& name, const std::string& pill, Vector2 position,
                          Vector2 size, std::function<void()> onClick, Text** caption, const std::string& icon) {
    Element* element = Empty(parent, name, position, TouchSize(size));
    ButtonImage(*element, "UI/Buttons/Pill" + pill);
    auto* button = element->AddComponent<Button>();
    button->OnClick = std::move(onClick);
    // TouchSize may have enlarged the element, and the icon and caption below must fit the real
    // pill.
    size = element->Size;
    Text* text = nullptr;
    if (icon.empty()) {
        text = Label(*element, "Text", "", {0, -6}, {size.x - 60, size.y - 40}, 52, Color::White());
    } else {
        Picture(*element, "Icon", icon, {-size.x * 0.5f + size.y * 0.62f, -size.y * 0.02f},
                {size.y * 0.82f, size.y * 0.82f});
        // The caption's width comes to size.x - 1.35 * size.y, so a pill with an icon must be
        // wider than 1.35 times its height. At 420 x 130 the icon is centred at x = -129, and the
        // caption starts at -67, is 244.5 wide and has font size 54.
        const float textLeft = -size.x * 0.5f + size.y * 1.1f;
        const float textWidth = size.x * 0.5f - textLeft - size.y * 0.25f;
        text = Label(*element, "Text", "", {textLeft + textWidth * 0.5f, -size.y * 0.04f},
                     {textWidth, size.y * 0.7f}, static_cast<int>(size.y * 0.42f), Color::White());
    }
    if (caption != nullptr) {
        *caption = text;
    }
    return button;
}

Button* Parts::IconButton(Element& parent, const std::string& name, const std::string& picture, Vector2 position,
                          Vector2 size, std::function<void()> onClick) {
    Element* element = Empty(parent, name, position, TouchSize(size));
    // An empty name stays empty instead of becoming the bare folder path, which ButtonImage would
    // try to load and then tint as missing.
    Image* image = ButtonImage(*element, picture.empty() ? "" : "UI/Buttons/" + picture);
    image->PreserveAspect = true;
    auto* button = element->AddComponent<Button>();
    button->OnClick = std::move(onClick);
    return button;
}

Button* Parts::RaisedIconButton(Element& parent, const std::string& name, const std::string& picture,
                                Vector2 position, Vector2 size, std::function<void()> onClick) {
    Button* button = IconButton(parent, name, picture, position, size, std::move(onClick));
    Element* element = button->GetElement();
    // The shadow takes the button's size after TouchSize, so the two shapes match; a button 200
    // wide drops it by 12 units.
    Image* shadow = Picture(*element, "Shadow", "UI/Buttons/" + picture, {0, element->Size.x * 0.06f}, element->Size);
    shadow->SetColor(Color{0.3f, 0.15f, 0.0f, 0.25f});
    // Index 0 puts the shadow before other children of the button, whatever is added later.
    shadow->GetElement()->SetSiblingIndex(0);
    return button;
}

FocusRing* Parts::FocusRing(Element& parent) {
    Element* element = parent.CreateChild("FocusRing");
    // The zb:: is needed: inside a member of Parts the bare name means this function, not the
    // component.
    auto* ring = element->AddComponent<zb::FocusRing>();
    ring->Ink = Palette::Brown;
    ring->Fill = Palette::Honey;
    element->SetActive(false);
    return ring;
}
