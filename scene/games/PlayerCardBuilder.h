#pragma once
#include <string>

#include "engine/core/Vector2.h"

namespace zb {
class Animator;
class Element;
}
class CharacterCard;

// A competition player's card, standing beside the board (inactive until a match starts):
//
//   <name>                   CharacterCard + Animator("AnimState"), Size CardSize
//     Frame                  the honey hexagon behind the avatar, with a soft glow
//       Glow, Hex
//     Particle/ParticleSystem  the turn sparkle ("UI/Sparkle"), on while it is the player's turn
//     Bee, Kid, Bunny, Chick the avatars (see AvatarBuilder), one shown at a time
//
// Clips on "AnimState": SHOW_LEFT / SHOW_RIGHT slide the card in from its side and call OnShowCharacterEnd;
// IDLE_LEFT / IDLE_RIGHT glow gently; HIDE slides it out and calls OnHideEnd; WIN_LEFT / WIN_RIGHT celebrate
// and call OnWinEnd. The card itself is never faded in or turned: its avatar cameras take their pictures
// while it appears, and a faded or turned card would leave a faded or turned picture behind.
class PlayerCardBuilder {
public:
    static constexpr float CardSize = 330.0f;
    static constexpr float ShowLength = 0.5f;
    static constexpr float HideLength = 0.4f;
    // The win celebration is the time the winner panel stays on screen before the match ends.
    static constexpr float WinLength = 2.4f;

    // `left` is the child's side (the first player); the other card enters from the right.
    static CharacterCard* Build(zb::Element& parent, const std::string& name, zb::Vector2 position, bool left);

    static void AddClips(zb::Animator& animator, CharacterCard& card, zb::Vector2 position);
};
