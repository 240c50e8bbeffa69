#pragma once

namespace zb {
class SceneTree;
}

// Builds the game's scene into the tree. The app calls it once, after the platform, the content folder and
// the preferences store are set up and before the first frame. Today it builds the placeholder scene; the
// game's own scene replaces that one call.
void BuildScene(zb::SceneTree& tree);
