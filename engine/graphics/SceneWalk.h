#pragma once
#include <functional>
#include <vector>

#include "engine/core/Matrix2D.h"

namespace zb {

class Camera;
class Element;
class Graphic;
class SceneTree;

// The walks shared by drawing and touch hit testing: the cameras in drawing order, and every enabled Graphic a
// camera sees, in draw order (depth-first, hierarchy order, inactive elements skipped), with its element's world
// matrix (each element's DrawScale included) and world alpha.
class SceneWalk {
public:
    using Visitor = std::function<void(Graphic& graphic, const Matrix2D& world, float worldAlpha)>;
    // Which graphics a walk visits: drawing leaves out subtrees whose alpha is 0 (Seen), hit testing keeps them
    // (All). The first frame's first walk, which only starts pictures decoding and texts being laid out, keeps
    // them too, and takes a subtree waiting wholly transparent to fade in at its own size (its first transparent
    // element's scale as 1: a pop-in grows to its size as it fades in), so its texts are laid out at the size
    // they will be drawn at (Ahead).
    enum class Reach { Seen, All, Ahead };
    static void ForEachGraphic(Camera& camera, SceneTree& tree, Reach reach, const Visitor& visit);

    // The cameras of a tree that draw this frame (on, or asked to draw once), in drawing order: texture cameras
    // first, then by depth (touches go to the screen cameras the other way round).
    static std::vector<Camera*> CamerasInOrder(SceneTree& tree);
    // The same into a list kept by the caller (no allocation once the list is big enough).
    static void CamerasInOrder(SceneTree& tree, std::vector<Camera*>& out);
};

} // namespace zb
