/*
 * Builds a rounded title plate that starts at scale 0 and is moved only by the three states of its
 * animator. The text starts empty, and the caller gets the panel element, from which "Title" can
 * be reached as a child.
 */
#include "scene/games/TitlePanelBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Clip.h"
#include "engine/core/Color.h"
#include "engine/core/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scene/look/Fonts.h"
#include "scene/look/Palette.h"

namespace {
constexpr int hidden = 0;
constexpr int show = 1;
constexpr int hide = 2;
constexpr float showTime = 0.4f;
constexpr float hideTime = 0.3f;
} // namespace

zb::Element* BuildTitlePanel(zb::Element& parent, zb::Vector2 position) {
    zb::Element* panel = parent.CreateChild("TitlePanel");
    panel->Position = position;
    panel->Size = {860.0f, 150.0f};
    panel->Scale = {0.0f, 0.0f};
    auto* image = panel->AddComponent<zb::Image>();
    image->SetSprite("UI/Panel");
    image->RaycastTarget = false;

    auto* animator = panel->AddComponent<zb::Animator>("AnimationState", hidden);
    animator->AddState(hidden, "Hidden", 0.0f).Scale("", {{0.0f, 0.0f}});
    // The panel is fully opaque after 0.24 s, while the scale still runs to 0.4 s, so the
    // overshoot of OutBack is seen at full strength.
    animator->AddState(show, "Show", showTime)
        .Scale("", {{0.0f, 0.6f}, {showTime, 1.0f}}, zb::Ease::OutBack)
        .Alpha("", {{0.0f, 0.0f}, {showTime * 0.6f, 1.0f}}, zb::Ease::OutQuad);
    animator->AddState(hide, "Hide", hideTime)
        .Scale("", {{0.0f, 1.0f}, {hideTime, 0.6f}}, zb::Ease::InQuad)
        .Alpha("", {{0.0f, 1.0f}, {hideTime, 0.0f}}, zb::Ease::InQuad);

    zb::Element* titleElement = panel->CreateChild("Title");
    titleElement->Size = {800.0f, 120.0f};
    auto* title = titleElement->AddComponent<zb::Text>("", Fonts::Rounded, 72);
    title->SetColor(Palette::DeepHoney);
    // Without wrapping, a long name stays on one line and shrinks from 72 down to 36 to fit the
    // 800 units.
    title->BestFit = true;
    title->MinFontSize = 36;
    title->WordWrap = false;
    title->RaycastTarget = false;
    return panel;
}
