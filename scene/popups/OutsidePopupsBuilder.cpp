#include "scene/popups/OutsidePopupsBuilder.h"

#include "engine/core/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Popups/InfoPopup.h"
#include "game/Popups/PopupWhatsNew.h"
#include "game/Popups/RatePopup.h"
#include "game/Popups/SharePopup.h"
#include "scene/look/Parts.h"
#include "scene/popups/LockerBuilder.h"
#include "scene/popups/PopupParts.h"

using namespace zb;

namespace {
Element* Menu(Element& root) {
    Element& padding = *root.Find("Padding");
    Element* menu = padding.CreateChild("Menu");
    menu->Size = padding.Size;
    return menu;
}

void Icon(Element& parent, const std::string& picture, Vector2 position, Vector2 size = {170, 177}) {
    Element* element = parent.CreateChild("Icon");
    element->Position = position;
    element->Size = size;
    auto* image = element->AddComponent<Image>();
    image->SetSprite("UI/Buttons/" + picture);
    image->PreserveAspect = true;
    image->RaycastTarget = false;
}

// A line of rich text that is itself a button (the links).
Text* LinkLabel(Element& parent, const std::string& name, Vector2 position, std::function<void()> onClick) {
    Text* label = Parts::Label(parent, name, "", position, {1100, 130}, 44);
    label->RaycastTarget = true;
    label->GetElement()->AddComponent<Button>()->OnClick = std::move(onClick);
    return label;
}
} // namespace

InfoPopup* OutsidePopupsBuilder::BuildInfo(Element& parent, Element* covered) {
    Element* root = PopupParts::PopupRoot(parent, "PopupInfo", {1500, 940});
    auto* popup = root->AddComponent<InfoPopup>();
    popup->Scene = covered;
    Element* menu = Menu(*root);
    // The badge in the top corner, above the first line of the message (the Ukrainian one is nearly as wide
    // as the panel).
    Icon(*menu, "Info", {-580, -340}, {130, 135});
    popup->TextTitle = Parts::Label(*menu, "TextTitle", "", {0, -370}, {900, 100}, 72);
    popup->TextMessage = Parts::Label(*menu, "TextMessage", "", {0, -180}, {1200, 200}, 38);
    popup->TextMoreApps = LinkLabel(*menu, "MoreApps", {0, -10}, [popup] { popup->OnSiteClicked(); });
    popup->TextSuggestions = LinkLabel(*menu, "Suggestions", {0, 140}, [popup] { popup->OnEmailClicked(); });
    Text* privacy = nullptr;
    Parts::PillButton(*menu, "Privacy", "Blue", {-240, 310}, {420, 140}, [popup] { popup->OnPrivacyClicked(); },
                           &privacy);
    popup->BtnPrivacy = privacy;
    Text* close = nullptr;
    Parts::PillButton(*menu, "Close", "Grey", {240, 310}, {420, 140}, [popup] { popup->OnCancelClicked(); },
                           &close)->AnswersBack = true;
    popup->BtnClose = close;
    LockerBuilder::Build(*root->Find("Padding"));
    return popup;
}

RatePopup* OutsidePopupsBuilder::BuildRate(Element& parent, Element* covered) {
    Element* root = PopupParts::PopupRoot(parent, "PopupRate", {1300, 860});
    auto* popup = root->AddComponent<RatePopup>();
    popup->Scene = covered;
    Element* menu = Menu(*root);
    Icon(*menu, "Rate", {0, -250});
    popup->TextTitile = Parts::Label(*menu, "TextTitile", "", {0, -340}, {700, 100}, 72);
    popup->TextTitile->GetElement()->Position = {0, -110};
    popup->TextMessage = Parts::Label(*menu, "TextMessage", "", {0, 60}, {1100, 220}, 42);
    Text* rate = nullptr;
    Parts::PillButton(*menu, "Rate", "Orange", {-230, 270}, {420, 150}, [popup] { popup->OnRateClicked(); },
                           &rate);
    popup->BtnRate = rate;
    Text* close = nullptr;
    Parts::PillButton(*menu, "Close", "Grey", {230, 270}, {420, 150}, [popup] { popup->OnCancelClicked(); },
                           &close)->AnswersBack = true;
    popup->BtnClose = close;
    LockerBuilder::Build(*root->Find("Padding"));
    return popup;
}

SharePopup* OutsidePopupsBuilder::BuildShare(Element& parent, Element* covered) {
    Element* root = PopupParts::PopupRoot(parent, "PopupShare", {1300, 860});
    auto* popup = root->AddComponent<SharePopup>();
    popup->Scene = covered;
    Element* menu = Menu(*root);
    Icon(*menu, "Share", {0, -250});
    popup->TextTitile = Parts::Label(*menu, "TextTitile", "", {0, -110}, {700, 100}, 72);
    popup->TextMessage = Parts::Label(*menu, "TextMessage", "", {0, 60}, {1100, 200}, 42);
    Text* share = nullptr;
    Parts::PillButton(*menu, "Share", "Orange", {-230, 270}, {420, 150}, [popup] { popup->OnShareClicked(); },
                           &share);
    popup->BtnShare = share;
    Text* close = nullptr;
    Parts::PillButton(*menu, "Close", "Grey", {230, 270}, {420, 150}, [popup] { popup->OnCancelClicked(); },
                           &close)->AnswersBack = true;
    popup->BtnClose = close;
    LockerBuilder::Build(*root->Find("Padding"));
    return popup;
}

PopupWhatsNew* OutsidePopupsBuilder::BuildWhatsNew(Element& parent, Element* covered) {
    Element* root = PopupParts::PopupRoot(parent, "PopupWhatsNew", {1400, 900});
    auto* popup = root->AddComponent<PopupWhatsNew>();
    popup->Scene = covered;
    Element& padding = *root->Find("Padding");
    popup->TextTitile = Parts::Label(padding, "TextTitile", "", {0, -350}, {1000, 110}, 76);
    Text** lines[] = {&popup->TextMessage1, &popup->TextMessage2, &popup->TextMessage3, &popup->TextMessage4,
                      &popup->TextMessage5};
    const float ys[] = {-220, -140, -70, 10, 140};
    for (int i = 0; i < 5; ++i) {
        *lines[i] = Parts::Label(padding, "TextMessage" + std::to_string(i + 1), "", {0, ys[i]},
                                      {1200, i == 4 ? 140.0f : 80.0f}, i == 0 ? 56 : 44);
    }
    Parts::IconButton(padding, "Close", "Close", {0, 310}, Parts::RoundSize(144), [popup] {
        popup->OnCancelClicked();
    })->AnswersBack = true;
    return popup;
}
