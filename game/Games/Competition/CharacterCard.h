#pragma once
#include <vector>

#include "engine/core/Action.h"
#include "game/UI/LevelPoint.h"

namespace zb {
class Element;
class ParticleEmitter;
}
class CharacterAvatar;

// A player of the competition, and the opponent standing on the progress path at levels 4, 8 and 12: a card
// with one of four characters whose avatar reacts to the game, a sparkle that marks whose turn it is, and
// show, idle, win and hide clips on "AnimState".
//
// Children: "Particle" (holding "ParticleSystem" with the turn sparkle), the avatar containers "Bee" (when
// the card has one), "Kid", "Bunny", "Chick", each holding a CharacterAvatar.
class CharacterCard : public LevelPoint {
public:
    enum CharacterType { BEE = 0, KID = 1, BUNNY = 2, CHICK = 3 };
    enum CardState { DEFAULT = 0, CURRENT = 1, ACTIVE = 2, INACTIVE = 3, DISABLE = 4 };
    enum CardAnimationState {
        ANIM_DEFAULT = 0,
        SHOW_LEFT = 1,
        SHOW_RIGHT = 2,
        HIDE = 3,
        WIN_LEFT = 4,
        WIN_RIGHT = 5,
        IDLE_LEFT = 6,
        IDLE_RIGHT = 7,
    };

    zb::Action<> OnShowEnd;
    zb::Action<> OnWinAnimationEnd;
    CharacterType Type = BEE;
    zb::ParticleEmitter* turnParticleSystem = nullptr;
    std::vector<zb::Element*> characterAvatars;
    zb::Element* avatarContainer = nullptr;
    CharacterAvatar* characterAvatar = nullptr;
    CardState State = DEFAULT;

    // Chooses and shows the avatar of a character; another value keeps the avatar chosen before.
    void InitAvatar(int type);
    // Turn sparkles: CURRENT and ACTIVE sparkle, DISABLE hides the sparkle, the others stop emitting.
    // isLevelCompleted is not used by player cards.
    void SetState(int type, bool isLevelCompleted) override;
    void SetState(CardState type) { SetState(static_cast<int>(type), false); }
    // A reaction of the avatar (waving is ignored while the card is the path's current one).
    void StartAnimation(int state);
    // Writes the card's own "AnimState" (the competition drives the show, win and hide clips this way).
    void SetAnimationState(CardAnimationState state) { SetAnimState(state); }
    int GetAnimationState() const;

    // Clip callbacks.
    void OnShowCharacterEnd();
    void OnHideEnd();
    void OnWinEnd();
};
