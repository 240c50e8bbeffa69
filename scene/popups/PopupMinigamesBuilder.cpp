#include "scene/popups/PopupMinigamesBuilder.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Popups/Minigames/MenuItem.h"
#include "game/Languages.h"
#include "game/Popups/Minigames/PopupMinigames.h"
#include "scene/look/Parts.h"
#include "scene/popups/LockerBuilder.h"
#include "scene/popups/PopupParts.h"

using namespace zb;

namespace {

// A big hexagon entry with a picture and its caption; idle it breathes gently, shining it swells and glows.
MenuItem* Entry(Element& menu, const std::string& name, const std::string& picture, Vector2 position,
                PopupMinigames* popup, int type, Text** caption) {
    Element* element = menu.CreateChild(name);
    element->Position = position;
    element->Size = {330, 344};
    Element* panel = element->CreateChild("Panel");
    panel->Size = element->Size;
    auto* hex = panel->AddComponent<Image>();
    hex->SetSprite("UI/Hex");
    Image* glow = Parts::Picture(*element, "Glow", "UI/Glow", {0, 0}, {420, 420});
    glow->GetElement()->Alpha = 0.0f;
    Element* icon = element->CreateChild("Icon");
    // The picture high in the hexagon and the caption across its widest part, clear of the slanting sides.
    icon->Position = {0, -45};
    icon->Size = {150, 150};
    Parts::Picture(*icon, "Image", picture, {0, 0}, {150, 150});
    *caption = Parts::Label(*element, "Text", "", {0, 72}, {206, 60}, 44);
    element->AddComponent<Button>()->OnClick = [popup, type] { popup->OnCliked(type); };
    auto* animator = element->AddComponent<Animator>("AnimState", MenuItem::IDLE);
    animator->AddState(MenuItem::IDLE, "Idle", 2.0f)
        .Scale("Icon", {{0, 1.0f}, {1.0f, 1.04f}, {2.0f, 1.0f}}, Ease::InOutQuad)
        .Looping();
    auto* item = element->AddComponent<MenuItem>();
    animator->AddState(MenuItem::SHINE, "Shine", 0.9f)
        .Ambient()
        .Scale("", {{0, 1.0f}, {0.35f, 1.12f}, {0.9f, 1.0f}}, Ease::InOutQuad)
        .Alpha("Glow", {{0, 0.0f}, {0.3f, 1.0f}, {0.9f, 0.0f}})
        .Event(0.9f, [item] { item->OnShineEnd(); });
    return item;
}
} // namespace

PopupMinigames* PopupMinigamesBuilder::Build(Element& parent, Element* covered, GamesDispatcher* game,
                                             PopupCompetition* competition, std::function<void()> back) {
    Element* root = PopupParts::PopupRoot(parent, "PopupMinigames", {1780, 1000});
    auto* popup = root->AddComponent<PopupMinigames>();
    popup->Scene = covered;
    popup->GameController = game;
    popup->PopupCompetition = competition;
    Element& padding = *root->Find("Padding");
    Element* menu = padding.CreateChild("Menu");
    menu->Size = padding.Size;
    popup->Menu = menu;

    popup->TextTitile = Parts::Label(*menu, "TextTitile", "", {0, -365}, {900, 110}, 76, Palette::DeepHoney);
    // The alphabet of the current language, when the content has alphabets.
    const bool alphabets = std::any_of(Languages::All.begin(), Languages::All.end(), [](const Languages::Language& language) {
        return Resources::LoadSprite(language.AlphabetPicture) != nullptr;
    });
    if (alphabets) {
        popup->AlphabetImage = Parts::Picture(*menu, "Alphabet", "", {-680, -350}, {150, 150});
    }

    const float y = -30.0f;
    popup->GameItems.push_back(Entry(*menu, "WhereIs", "UI/Buttons/Question", {-600, y}, popup,
                                     PopupMinigames::WHERE_IS, &popup->WhereGameTitile));
    popup->GameItems.push_back(Entry(*menu, "WhoIsIt", "UI/Buttons/Encyclopedia", {-200, y}, popup,
                                     PopupMinigames::WHO_IS_IT, &popup->WhoIsItGameTitile));
    popup->GameItems.push_back(Entry(*menu, "Find", "UI/Buttons/Decks", {200, y}, popup, PopupMinigames::FIND,
                                     &popup->FindGameTitile));
    popup->GameItems.push_back(Entry(*menu, "Competition", "Characters/Avatars/Bunny", {600, y}, popup,
                                     PopupMinigames::COMPETITION, &popup->CompetitionGameTitile));

    popup->TextMoreGames = Parts::Label(*menu, "MoreGames", "", {-150, 300}, {900, 120}, 48);
    popup->TextMoreGames->RaycastTarget = true;
    popup->TextMoreGames->GetElement()->AddComponent<Button>()->OnClick = [popup] {
        popup->OnCliked(PopupMinigames::MORE_GAMES);
    };
    if (!back) {
        back = [popup] { popup->Hide(); };
    }
    Parts::IconButton(*menu, "Back", "Back", {680, 310}, Parts::RoundSize(144), std::move(back))->AnswersBack = true;
    popup->Locker = LockerBuilder::Build(padding);
    return popup;
}
