#pragma once
#include <array>

#include "engine/core/Vector2.h"

namespace zb {
class Element;
}
class ProgressPanel;
class ProgressScreenController;

// The progress screen as the scene stores it, centred at (CameraRigBuilder::ProgressX, 540):
//
//   ProgressScenery                sky, honeycomb corners
//   ProgressPanel                  ProgressPanel + Animator("AnimState": DEFAULT, SHOW, HIDE)
//     Title                        the deck's name
//     Levels/Path0..Path2          the path variants: Trail, Point1..Point12 (LevelPoint; Point4, Point8,
//                                  Point12 are CharacterCards of a kid, a bunny and a chick) and Cup (LevelCup);
//                                  each empty until a deck first takes it (ProgressPanel::BuildPath)
//   ProgressScreen                 ProgressScreenController + Animator("AnimationState", rests in Showed)
//     ButtonsPanel/BtnHome, BtnContinue (caption TextStart), BtnDecks, BtnMinigames, BtnEncyclopedia
class ProgressScreenBuilder {
public:
    static constexpr int Variants = 3;
    static ProgressScreenController* Build(zb::Element& world);
    // Where the twelve points of a variant lie, in the panel's space.
    static std::array<zb::Vector2, 12> PathPoints(int variant);
    static ProgressPanel* BuildPanel(zb::Element& parent);
    // What a path variant holds: the trail, the twelve points and the cup.
    static void BuildPath(zb::Element& variant, int number);
};
