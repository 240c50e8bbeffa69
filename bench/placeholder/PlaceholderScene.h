#pragma once
#include <memory>

namespace zb {
class SceneTree;
class Sprite;
} // namespace zb

// A stand-in scene until the game's own lands: the title over the meadow and four hexagon cards that turn
// over with a sound when tapped. Elements: MainCamera, Background, TitleShadow, Title, Cards/Card1..Card4 (each
// with Back and Front/Picture), Hint, EffectsAS.
class PlaceholderScene {
public:
    static void Build(zb::SceneTree& tree);
    // A honey hexagon drawn in code, for when the content has no "UI/Hex".
    static std::shared_ptr<zb::Sprite> DrawnHexagon(int size, bool withBorder);
};
