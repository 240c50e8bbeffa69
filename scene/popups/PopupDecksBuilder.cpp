#include "scene/popups/PopupDecksBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Prefabs.h"
#include "engine/core/Element.h"
#include "engine/graphics/Graphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"
#include "game/Popups/Decks/DeckCard.h"
#include "game/Popups/Decks/PopupDecks.h"
#include "scene/look/Parts.h"
#include "scene/popups/PopupParts.h"

using namespace zb;

std::unique_ptr<Element> PopupDecksBuilder::BuildDeckCard() {
    auto root = std::make_unique<Element>("Deck");
    root->Size = {360, 374};
    auto* card = root->AddComponent<DeckCard>();
    // The green frame with its tick sits behind the picture and shows round its edge.
    card->HexSelected = Parts::Picture(*root, "HexSelected", "UI/HexChosen", {0, 0}, {400, 416});
    card->Image = Parts::Picture(*root, "Image", "", {0, 0}, {360, 374});
    card->Cup = Parts::Picture(*root, "Cup", "SuperCup/7", {120, 130}, {120, 120});
    return root;
}

void PopupDecksBuilder::RegisterDeckCard() {
    Prefabs::Register(PopupDecks::DeckCardPrefab, [] { return BuildDeckCard(); });
}

PopupDecks* PopupDecksBuilder::Build(Element& parent, Element* covered) {
    RegisterDeckCard();
    Element* root = PopupParts::PopupRoot(parent, "PopupDecks", {1780, 1000});
    auto* popup = root->AddComponent<PopupDecks>();
    popup->Scene = covered;
    Element& padding = *root->Find("Padding");

    // The three openings: plain, after a finished deck (the icon and title bounce in), after the sixth deck
    // (the cup of all decks bounces too). Each brings the carousel to the deck when it is nearly done.
    auto* animator = root->AddComponent<Animator>("AnimState", PopupDecks::SHOW);
    animator->AddState(PopupDecks::SHOW, "Show", 0.3f).Event(0.25f, [popup] { popup->OnShowEvent(); });
    animator->AddState(PopupDecks::SHOW_WIN, "ShowWin", 0.8f)
        .Scale("Padding/Icon", {{0, 0.4f}, {0.5f, 1.0f}}, Ease::OutBack)
        .Event(0.4f, [popup] { popup->OnShowEvent(); });
    animator->AddState(PopupDecks::SHOW_SUPER_CUP_WIN, "ShowSuperCupWin", 1.4f)
        .Scale("Padding/SuperCup", {{0, 1.0f}, {0.5f, 1.35f}, {1.0f, 1.0f}}, Ease::InOutQuad)
        .Event(0.4f, [popup] { popup->OnShowEvent(); });

    Element* scroll = padding.CreateChild("Scroll");
    // The carousel's width is the window inside the panel's frame: cards fade out before they reach it.
    scroll->Position = {0, -140};
    scroll->Size = {1640, 480};
    scroll->AddComponent<Graphic>(Color(1, 1, 1, 0));  // takes the swipes
    popup->Scroll = scroll->AddComponent<ScrollSnap>();
    popup->Scroll->PanelSpacing = 340.0f;
    popup->Scroll->SideScale = 0.7f;
    popup->Slider = scroll->CreateChild("Slider");
    popup->Scroll->Content = popup->Slider;

    popup->Icon = Parts::Picture(padding, "Icon", "", {-350, 170}, {150, 150});
    popup->Title = Parts::Label(padding, "Title", "", {150, 170}, {760, 120}, 68, Palette::DeepHoney);
    popup->Title->Horizontal = Text::HorizontalAlign::Left;

    Element* cup = padding.CreateChild("SuperCup");
    cup->Position = {640, 200};
    cup->Size = {220, 220};
    Parts::Picture(*cup, "Cup", "SuperCup/1", {0, -30}, {170, 170});
    popup->TextTheSmartest = Parts::Label(*cup, "TextTheSmartest", "", {0, 80}, {300, 60}, 36);

    Text* select = nullptr;
    Button* selectButton = Parts::PillButton(padding, "Select", "Green", {-240, 340}, {440, 140},
                                                  [popup] { popup->OnSelectClick(); }, &select);
    popup->BtnSelect = selectButton->GetElement();
    popup->BtnTextSelect = select;
    Text* close = nullptr;
    Parts::PillButton(padding, "Close", "Grey", {240, 340}, {440, 140}, [popup] { popup->OnCloseClick(); },
                           &close)->AnswersBack = true;
    popup->BtnClose = close;
    return popup;
}
