#include "scene/popups/PopupCompetitionBuilder.h"

#include <string>

#include "engine/core/Element.h"
#include "engine/graphics/Graphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Popups/Competition/CharacterMenuItem.h"
#include "game/Popups/Competition/PopupCompetition.h"
#include "scene/look/Parts.h"
#include "scene/popups/PopupParts.h"

using namespace zb;

namespace {
const char* const CharacterNames[4] = {"Bee", "Kid", "Bunny", "Chick"};

// One choice: the frame in two halves (plain and selected), the character's picture, and a button over it all.
CharacterMenuItem* Item(Element& row, int type, float x) {
    Element* element = row.CreateChild(CharacterNames[type]);
    element->Position = {x, 0};
    element->Size = {230, 240};
    // Our hexagon pictures are whole, so each "half" shows the whole frame and the two lie on each other.
    Parts::Picture(*element, "HexTop", "UI/Hex", {0, 0}, {230, 240});
    Parts::Picture(*element, "HexBottom", "UI/Hex", {0, 0}, {230, 240});
    Parts::Picture(*element, "HexSelectedTop", "UI/HexChosen", {0, 0}, {254, 264});
    Parts::Picture(*element, "HexSelectedBottom", "UI/HexChosen", {0, 0}, {254, 264});
    Element* mask = element->CreateChild("Mask");
    mask->Size = {200, 200};
    Parts::Picture(*mask, "Image", std::string("Characters/Avatars/") + CharacterNames[type], {0, 0}, {190, 190});
    // Over a character taken by the other player: a grey honeycomb with the character faint on it, so the
    // child still sees who it is and that it is taken.
    Image* veil = Parts::Picture(*element, "Veil", "UI/GreyHex", {0, 0}, {230, 240});
    veil->PreserveAspect = false;
    Parts::Picture(*veil->GetElement(), "Ghost", std::string("Characters/Avatars/") + CharacterNames[type], {0, 0},
            {180, 180})
        ->SetColor(Color(0.85f, 0.85f, 0.85f, 0.45f));
    veil->GetElement()->SetActive(false);
    Element* gradient = element->CreateChild("Gradient");
    gradient->Size = {230, 240};
    gradient->AddComponent<Graphic>(Color(1, 1, 1, 0));
    gradient->AddComponent<Button>();
    return element->AddComponent<CharacterMenuItem>();
}
} // namespace

PopupCompetition* PopupCompetitionBuilder::Build(Element& parent, Element* covered, GamesDispatcher* game) {
    Element* root = PopupParts::PopupRoot(parent, "PopupCompetition", {1500, 1000});
    auto* popup = root->AddComponent<PopupCompetition>();
    popup->Scene = covered;
    popup->GameController = game;
    Element& padding = *root->Find("Padding");

    popup->TextTitile = Parts::Label(padding, "TextTitile", "", {0, -372}, {900, 100}, 72, Palette::DeepHoney);
    for (int row = 0; row < 2; ++row) {
        const float y = row == 0 ? -170.0f : 115.0f;
        Text* heading = Parts::Label(padding, row == 0 ? "TextPlayerFirst" : "TextPlayerSecond", "", {-570, y},
                                          {240, 170}, 48);
        (row == 0 ? popup->TextPlayerFirst : popup->TextPlayerSecond) = heading;
        Element* line = padding.CreateChild(row == 0 ? "First" : "Second");
        line->Position = {140, y};
        for (int type = 0; type < 4; ++type) {
            CharacterMenuItem* item = Item(*line, type, (static_cast<float>(type) - 1.5f) * 260.0f);
            Button* button = item->GetElement()->Find("Gradient")->GetComponent<Button>();
            if (row == 0) {
                button->OnClick = [popup, item] { popup->OnCharacterFirstPlayerClicked(item); };
                popup->PlayerFirst.push_back(item);
            } else {
                button->OnClick = [popup, item] { popup->OnCharacterSecondPlayerClicked(item); };
                popup->PlayerSecond.push_back(item);
            }
        }
    }
    Text* friendCaption = nullptr;
    Parts::PillButton(padding, "Friend", "Blue", {-450, 345}, {430, 140},
                           [popup] { popup->OnPlayWithFriendClicked(); }, &friendCaption);
    popup->BtnPlayWithFriend = friendCaption;
    Text* characterCaption = nullptr;
    Parts::PillButton(padding, "Character", "Orange", {30, 345}, {430, 140},
                           [popup] { popup->OnPlayWithCharacterClicked(); }, &characterCaption);
    popup->BtnPlayWithCharacter = characterCaption;
    Text* close = nullptr;
    Parts::PillButton(padding, "Close", "Grey", {490, 345}, {380, 140}, [popup] { popup->OnCloseClicked(); },
                           &close)->AnswersBack = true;
    popup->BtnClose = close;
    return popup;
}
