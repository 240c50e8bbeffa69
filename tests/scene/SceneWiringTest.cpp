// The whole scene's wiring: every component that checks its references when it wakes finds them all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Element.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"
#include "engine/prefs/Prefs.h"
#include "scene/GameScene.h"
#include "support/FakePlatform.h"

using namespace zb;

namespace {

void CollectElements(Element& element, std::vector<Element*>& out) {
    out.push_back(&element);
    for (size_t i = 0; i < element.ChildCount(); ++i) {
        CollectElements(*element.GetChild(i), out);
    }
}

} // namespace

TEST(SceneWiring, EveryComponentFindsTheReferencesItUsesWhenItWakes) {
    FakePlatform platform;
    platform.Install();
    Prefs::SetInt("initialLanguageSetup", 1);
    SceneTree tree;
    GameScene::Build(tree);
    tree.RunFrame(0.05);
    // Wake every element of the scene once, the ones no screen has shown yet too.
    std::vector<Element*> elements;
    CollectElements(tree.Root(), elements);
    for (Element* element : elements) {
        element->SetActive(true);
    }
    tree.RunFrame(0.05);
    std::vector<std::string> wiring;
    for (const std::string& line : Log::TakeLines()) {
        if (line.find("wiring:") != std::string::npos) {
            wiring.push_back(line);
        }
    }
    EXPECT_TRUE(wiring.empty()) << wiring.front();
}
