#include "scene/SceneBuilder.h"

#include "scene/placeholder/PlaceholderScene.h"

void BuildScene(zb::SceneTree& tree) { PlaceholderScene::Build(tree); }
