#pragma once

namespace zb {
class SceneTree;
}

// Builds the game's scene into the tree. The app calls it once, after the platform, the content folder and
// the preferences store are set up and before the first frame. It builds the whole game (scene/GameScene.h).
void BuildScene(zb::SceneTree& tree);
