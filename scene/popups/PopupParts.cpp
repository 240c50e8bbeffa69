#include "scene/popups/PopupParts.h"

#include "engine/anim/Animator.h"
#include "engine/core/Element.h"
#include "engine/ui/Image.h"
#include "scene/look/Palette.h"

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

Image* PopupParts::Panel(Element& element) {
    auto* image = element.AddComponent<Image>();
    image->SetSprite("UI/Panel");
    if (!image->GetSprite()) {
        image->SetColor(Palette::Cream);
    }
    return image;
}

void PopupParts::AddOpenClip(Element& element) {
    auto* animator = element.AddComponent<Animator>("AnimState", 0);
    // In calm mode it is over in 0.2 s and settles without the overshoot.
    animator->AddState(0, "Open", 0.3f)
        .Calm(1.5f)
        .Scale("", {{0, 0.85f}, {0.3f, 1.0f}}, Ease::OutBack)
        .Alpha("", {{0, 0.0f}, {0.15f, 1.0f}}, Ease::OutQuad);
}
