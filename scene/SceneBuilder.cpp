/*
 * Adds one newly built "UI" element to the tree's root per call.
 */
#include "scene/SceneBuilder.h"

#include "scene/GameScene.h"

void BuildScene(zb::SceneTree& tree) { GameScene::Build(tree); }
