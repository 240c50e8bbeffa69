#pragma once
#include <vector>

#include "game/Popups/BasePopup.h"

namespace zb {
class Text;
}
class CharacterMenuItem;
class GamesDispatcher;

// Before a free competition: two rows of the four characters, one row per player (a character the first
// player takes is greyed out in the second row), and the choice of playing with a friend or with a character.
class PopupCompetition : public BasePopup {
public:
    std::vector<CharacterMenuItem*> PlayerFirst;   // BEE, KID, BUNNY, CHICK
    std::vector<CharacterMenuItem*> PlayerSecond;  // the same order
    GamesDispatcher* GameController = nullptr;

    zb::Text* BtnClose = nullptr;
    zb::Text* BtnPlayWithFriend = nullptr;
    zb::Text* BtnPlayWithCharacter = nullptr;
    zb::Text* TextTitile = nullptr;
    zb::Text* TextPlayerFirst = nullptr;
    zb::Text* TextPlayerSecond = nullptr;

    // Where the two play captions sit on their buttons: the English ones a little lower.
    static constexpr float CaptionYEnglish = -4.0f;
    static constexpr float CaptionYOther = -7.0f;

    void Awake() override;
    void Show() override;
    void OnCharacterFirstPlayerClicked(CharacterMenuItem* item);
    void OnCharacterSecondPlayerClicked(CharacterMenuItem* item);
    void OnPlayWithFriendClicked();
    void OnPlayWithCharacterClicked();
    void OnCloseClicked();

    // The Type of the selected item of a row (-1 when none is).
    static int SelectedType(const std::vector<CharacterMenuItem*>& row);

private:
    void Init();
    void Play(bool withFriend);
};
