#pragma once
#include <string>

#include "engine/core/Vector2.h"

namespace zb {
class Animator;
class Element;
}
class Card;

// The hexagon playing card as the scene stores it: parts, sprites, the button binding and every clip.
//
//   Card "<name>"            Size CardSize; Card + Animator("AnimationState")
//     Frame                  Image "UI/Hex", a halo behind the card; games tint it
//     Face                   Image "UI/Hex", the light face under the picture
//     Back                   Image "UI/CardBack" + Button -> Card::OnClicked (the touch target)
//     Front                  Image, the picture of the pairs boards (drawn face up only)
//     DisableBack            Image "UI/HexDisable" + DisableBack + Animator("AnimationState")
//
// Clips: flips turn the card edge-on in 0.15 s, raise OnFlip and swap the back away, then open in 0.15 s;
// SHOW pops the card up from scale 0, SHOW_ROTATION spins it in from scale 0 and raises OnShowEnd at its
// end; hides shrink it to 0; ROTATE_LEFT / ROTATE_RIGHT rock it gently while it waits; ROTATE_CENTER
// brings it upright.
class CardBuilder {
public:
    static constexpr float CardSize = 220.0f;

    static Card* Build(zb::Element& parent, const std::string& name, zb::Vector2 position);

    // The step-counter card of a pairs layout: "Counter" with "TextCounter" and "TextBest", its animator on
    // "AnimationState" with the values DEFAULT, SHOW, RESULT, RESULT_2, RESULT_3 and RESULT_NO_SCORE.
    //   Counter                Image "UI/HexSelected" + Animator
    //     TextCounter          the running number of touches
    //     TextBest             the best result for the board size, shown by the result clips
    //     Stars/Star1..Star3   one, two or three stars by the result (RESULT, RESULT_2, RESULT_3)
    static zb::Element* BuildCounter(zb::Element& parent, zb::Vector2 position);

    static void AddCardClips(zb::Animator& animator, Card& card);
    static void AddCounterClips(zb::Animator& animator);
};
