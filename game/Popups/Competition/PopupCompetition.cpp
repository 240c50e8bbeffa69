/*
 * Lets two players pick their characters and starts the competition with the result. Each opening
 * resets both rows; a click in the first row also blocks the same place in the second, while a
 * click in the second row just moves its selection. The choice lives in the items themselves, and
 * Play reads it from there. Both rows must list the characters in the same order, because they are
 * matched by position.
 */
#include "game/Popups/Competition/PopupCompetition.h"

#include "engine/core/Element.h"
#include "engine/ui/Text.h"
#include "game/AppLanguageType.h"
#include "game/LanguageController.h"
#include "game/Popups/Competition/CharacterMenuItem.h"
#include "game/Games/GamesDispatcher.h"

void PopupCompetition::Awake() {
    CheckWiring("PopupCompetition", {{"GameController", GameController}, {"BtnClose", BtnClose},
                                     {"BtnPlayWithFriend", BtnPlayWithFriend},
                                     {"BtnPlayWithCharacter", BtnPlayWithCharacter}, {"TextTitile", TextTitile},
                                     {"TextPlayerFirst", TextPlayerFirst}, {"TextPlayerSecond", TextPlayerSecond}});
}

void PopupCompetition::Show() {
    BasePopup::Show();
    Init();
    BtnClose->SetText(LanguageController::CloseTitle());
    BtnPlayWithFriend->SetText(LanguageController::PlayWithFriendTitle());
    BtnPlayWithCharacter->SetText(LanguageController::PlayWithCharacterTitle());
    TextTitile->SetText(LanguageController::CompetitionGameTitle());
    TextPlayerFirst->SetText(LanguageController::PlayerTitle() + "\n1");
    TextPlayerSecond->SetText(LanguageController::PlayerTitle() + "\n2");
    const float y = LanguageController::AppLanguage() == AppLanguageType::English ? CaptionYEnglish : CaptionYOther;
    for (zb::Text* caption : {BtnPlayWithFriend, BtnPlayWithCharacter}) {
        caption->GetElement()->Position = {0.0f, y};
    }
}

void PopupCompetition::Init() {
    for (size_t i = 0; i < PlayerFirst.size(); ++i) {
        // The position becomes the item's type, so the order in the row decides which type Play
        // hands over.
        PlayerFirst[i]->Init(static_cast<int>(i));
    }
    for (size_t i = 0; i < PlayerSecond.size(); ++i) {
        PlayerSecond[i]->Init(static_cast<int>(i));
    }
    // The bee plays first, the kid second; the bee is not there for the second player.
    if (!PlayerFirst.empty()) {
        PlayerFirst[0]->Select();
    }
    if (PlayerSecond.size() > 1) {
        PlayerSecond[0]->Deactivate();
        PlayerSecond[1]->Select();
    }
}

void PopupCompetition::OnCharacterFirstPlayerClicked(CharacterMenuItem* item) {
    // The row's size stands for "not found", since no real position can equal it.
    size_t position = PlayerFirst.size();
    for (size_t i = 0; i < PlayerFirst.size(); ++i) {
        PlayerFirst[i]->Unselect();
        if (PlayerFirst[i] == item) {
            position = i;
        }
    }
    if (position == PlayerFirst.size() || position >= PlayerSecond.size()) {
        return;  // not an item of the first row
    }
    item->Select();
    // Which item was blocked before is not remembered, so the whole row is opened again and the
    // new block is set at the end.
    for (CharacterMenuItem* other : PlayerSecond) {
        other->Activate();
    }
    // The second player cannot keep the character the first one has just taken: the next one in the row
    // is theirs (after the last comes the first).
    if (PlayerSecond[position]->IsSelected) {
        PlayerSecond[position]->Unselect();
        // If both want position 1, the second player moves to 2; from the last of four, position
        // 3, they wrap round to 0.
        size_t next = position + 1 < PlayerFirst.size() ? position + 1 : 0;
        if (next < PlayerSecond.size()) {
            PlayerSecond[next]->Select();
        }
    }
    // This has to follow the Activate loop above, which would otherwise lift the new block at
    // once.
    PlayerSecond[position]->Deactivate();
}

// There is no test for a taken character here: the greyed item's button does not answer, and that
// is what keeps it out.
void PopupCompetition::OnCharacterSecondPlayerClicked(CharacterMenuItem* item) {
    for (CharacterMenuItem* other : PlayerSecond) {
        other->Unselect();
    }
    item->Select();
}

int PopupCompetition::SelectedType(const std::vector<CharacterMenuItem*>& row) {
    for (CharacterMenuItem* item : row) {
        if (item->IsSelected) {
            return item->Type;
        }
    }
    return -1;
}

void PopupCompetition::Play(bool withFriend) {
    // The popup is switched off directly and not through Hide, so Scene stays covered and OnClose
    // is not raised when a game starts.
    GetElement()->SetActive(false);
    GameController->StartCompetitionGame(SelectedType(PlayerFirst), SelectedType(PlayerSecond), withFriend);
}

void PopupCompetition::OnPlayWithFriendClicked() { Play(true); }

void PopupCompetition::OnPlayWithCharacterClicked() { Play(false); }

void PopupCompetition::OnCloseClicked() { Hide(); }
