/*
 * Builds the card encyclopedia: a heading with the deck's icon and name, a honeycomb of tiles on
 * the left and the chosen card, large, on the right. The pictures and texts that change start
 * empty, and their pointers are stored on the Encyclopedia component. A touch on a tile goes to
 * its EncyclopediaItem, the close button to the popup itself.
 */
#include "scene/popups/EncyclopediaBuilder.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Popups/Encyclopedia/Encyclopedia.h"
#include "game/Popups/Encyclopedia/EncyclopediaItem.h"
#include "scene/look/Parts.h"
#include "scene/popups/PopupParts.h"

using namespace zb;

Encyclopedia* EncyclopediaBuilder::Build(Element& parent, Element* covered) {
    Element* root = PopupParts::PopupRoot(parent, "Encyclopedia", {1780, 1000});
    auto* popup = root->AddComponent<Encyclopedia>();
    popup->Scene = covered;
    popup->HexAcive = Resources::LoadSprite("UI/HexAcive");
    popup->HexInactive = Resources::LoadSprite("UI/HexInactive");
    popup->HexDisable = Resources::LoadSprite("UI/HexDisable");
    // Every piece below hangs on this child, which PopupRoot has to provide under exactly this
    // name.
    Element& padding = *root->Find("Padding");

    popup->Icon = Parts::Picture(padding, "Icon", "", {-780 + 90, -385}, {110, 110});
    popup->TextCurrentDeck = Parts::Label(padding, "TextCurrentDeck", "", {-340, -385}, {700, 100}, 64,
                                               Palette::DeepHoney);

    // Twelve hexagon tiles in a honeycomb: four rows of three, every other row shifted by half a tile.
    Element* tiles = padding.CreateChild("Tiles");
    tiles->Position = {-360, 45};
    const float step = 220.0f;
    for (int i = 0; i < 12; ++i) {
        const int row = i / 3;
        const int column = i % 3;
        Element* tile = tiles->CreateChild("Item" + std::to_string(i));
        // The quarter step to the left centres the two kinds of row together: even rows lie at x =
        // -275, -55 and 165, odd ones at -165, 55 and 275. Item 4 is row 1, column 1, so it lands
        // at (55, -88).
        tile->Position = {(static_cast<float>(column) - 1.0f) * step + (row % 2 == 1 ? step / 2 : 0.0f) - step / 4,
                          (static_cast<float>(row) - 1.5f) * 176.0f};
        tile->Size = {190, 198};
        auto* item = tile->AddComponent<EncyclopediaItem>();
        item->hex = Parts::Picture(*tile, "Hex", "", {0, 0}, {190, 198});
        item->hex->RaycastTarget = true;  // the tile takes its touches over the whole hexagon
        item->front = Parts::Picture(*tile, "Front", "", {0, 0}, {142, 142});
        item->selected = Parts::Picture(*tile, "Selected", "UI/HexChosen", {0, 0}, {204, 212});
        item->selected->GetElement()->SetActive(false);
        Image* mark = Parts::Picture(*tile, "QuestionMark", "UI/Buttons/Question", {0, 0}, {104, 104});
        item->questionMark = mark->GetElement();
        tile->AddComponent<Button>()->OnClick = [item] { item->OnClick(); };
        // The position in Items equals the number in the tile's name, row by row from the top
        // left.
        popup->Items.push_back(item);
    }

    // The chosen card, large, with its name.
    Parts::Picture(padding, "CardHex", "UI/Hex", {440, -110}, {520, 540});
    popup->ImageCurrentCard = Parts::Picture(padding, "ImageCurrentCard", "", {440, -110}, {370, 370});
    popup->TextCurrentCard = Parts::Label(padding, "TextCurrentCard", "", {440, 222}, {700, 100}, 72,
                                               Palette::DeepHoney);
    Text* close = nullptr;
    // PillButton writes the caption's label into close before it returns, so it can be stored
    // below. BtnClose therefore holds the text and not the button.
    Parts::PillButton(padding, "Close", "Grey", {440, 345}, {420, 130}, [popup] { popup->OnCloseClicked(); },
                           &close)->AnswersBack = true;
    popup->BtnClose = close;
    return popup;
}
