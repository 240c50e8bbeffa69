/*
 * Checks that a prefab copy is built whole, placed last under the given parent and only then
 * woken, and that failed requests give null and a log line. The fixture registers one builder
 * before a test and removes it after; a component on the built root writes what it can find at
 * Awake into a static list, which the tests read back. That list and the log outlive a single
 * test, so SetUp empties both first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"

using namespace zb;

namespace {

// Records, at Awake, how much of the copy exists.
struct SeesChildren : Component {
    // Static because the copies are made inside Instantiate, so a test holds no pointer to the
    // component before it wakes.
    static inline std::vector<std::string> seen;
    void Awake() override {
        Element* label = GetElement()->Find("Frame/Label");
        seen.push_back(GetElement()->Name + (label ? " sees Frame/Label" : " sees nothing"));
    }
};

std::unique_ptr<Element> BuildDeck() {
    auto deck = std::make_unique<Element>("Deck");
    deck->AddComponent<SeesChildren>();  // added before its children exist
    deck->CreateChild("Frame")->CreateChild("Label");
    return deck;
}

class PrefabsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SeesChildren::seen.clear();
        Log::TakeLines();
        Prefabs::Register("Prefabs/Decks/Deck", BuildDeck);
    }
    void TearDown() override { Prefabs::Unregister("Prefabs/Decks/Deck"); }

    SceneTree tree;
};

} // namespace

TEST_F(PrefabsTest, EachCopyIsWholeBeforeItWakesUnderItsParent) {
    Element* content = tree.Root().CreateChild("Content");
    content->CreateChild("Before");

    Element* first = Prefabs::Instantiate("Prefabs/Decks/Deck", content);
    Element* second = Prefabs::Instantiate("Prefabs/Decks/Deck", content);

    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second) << "every copy is new";
    EXPECT_EQ(first->GetParent(), content);
    // Before has index 0 and the first copy 1, so the second copy lands at 2.
    EXPECT_EQ(second->GetSiblingIndex(), 2) << "copies go last";
    EXPECT_EQ(SeesChildren::seen, (std::vector<std::string>{"Deck sees Frame/Label", "Deck sees Frame/Label"}));
    EXPECT_TRUE(Log::TakeLines().empty());
}

TEST_F(PrefabsTest, UnderAnInactiveParentTheCopyWaitsToWake) {
    Element* hidden = tree.Root().CreateChild("Hidden");
    hidden->SetActive(false);
    ASSERT_TRUE(Prefabs::Instantiate("Prefabs/Decks/Deck", hidden));
    EXPECT_TRUE(SeesChildren::seen.empty());
    hidden->SetActive(true);
    EXPECT_EQ(SeesChildren::seen.size(), 1u);
}

TEST_F(PrefabsTest, UnknownPathsEmptyBuildersAndNoParentGiveNullAndALogLine) {
    Prefabs::Register("Prefabs/Empty", [] { return std::unique_ptr<Element>(); });
    EXPECT_EQ(Prefabs::Instantiate("Prefabs/Missing", &tree.Root()), nullptr);
    EXPECT_EQ(Prefabs::Instantiate("Prefabs/Empty", &tree.Root()), nullptr);
    EXPECT_EQ(Prefabs::Instantiate("Prefabs/Decks/Deck", nullptr), nullptr);
    auto lines = Log::TakeLines();
    // One line for each refused call: no builder, a builder that returned null, and no parent.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "error: unknown prefab 'Prefabs/Missing'");
    EXPECT_EQ(tree.Root().ChildCount(), 0u);
    // TearDown removes only the deck, so this entry is taken out here.
    Prefabs::Unregister("Prefabs/Empty");
}
