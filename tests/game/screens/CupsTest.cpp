/*
 * Runs two UI components through simulated frames and reads back what they did. The shine test
 * counts material writes to show that an unchanged value costs none. The hexagon test builds a cup
 * screen by hand, completes decks at set minutes, then compares the hexagons' states before and
 * after an update without animation. Elements are built outside the tree and moved in, so the raw
 * pointers kept to their components stay usable while the tree lives.
 */
#include <memory>
#include <vector>

#include "../GameFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneTree.h"
#include "engine/ui/Image.h"
#include "game/Decks/Decks.h"
#include "game/UI/ShineImage.h"
#include "game/UI/SuperCup.h"
#include "game/UI/SuperCupHex.h"

using namespace zb;

TEST(Shine, OnlyChangedValuesReachTheMaterial) {
    SceneTree tree;
    auto owned = std::make_unique<Element>("Cup");
    auto* shine = owned->AddComponent<ShineImage>();
    tree.Root().AddChild(std::move(owned));
    tree.RunFrame(0.1);
    tree.RunFrame(0.1);
    EXPECT_EQ(shine->MaterialWrites(), 0);  // the animation left the defaults alone
    // Writing the field alone changes nothing in the material; the next frame passes it on, so the
    // count goes from 0 to 1 and then stays there.
    shine->_shineLocation = 0.5f;
    tree.RunFrame(0.1);
    EXPECT_EQ(shine->MaterialWrites(), 1);
    EXPECT_FLOAT_EQ(shine->Material["_ShineLocation"], 0.5f);
    tree.RunFrame(0.1);
    EXPECT_EQ(shine->MaterialWrites(), 1);
}

class SuperCupHexagons : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        GameManager::SetProgress(Progress::FirstStart());
        auto owned = std::make_unique<Element>("SuperCup");
        cup = owned->AddComponent<SuperCup>();
        for (int i = 0; i < 13; ++i) {
            Element* hex = owned->CreateChild("Hex" + std::to_string(i));
            hex->AddComponent<Animator>("AnimState", 0);
            hex->CreateChild("Deck")->AddComponent<Image>();
            cup->SuperCupHexs.push_back(hex->AddComponent<SuperCupHex>());
        }
        cup->Cup = owned->CreateChild("Cup")->AddComponent<Image>();
        cup->CurrentCup = owned->CreateChild("CurrentCup")->AddComponent<Image>();
        tree.Root().AddChild(std::move(owned));
    }
    void Complete(DeckTypes type, int at) {
        // The clock is moved before the deck is completed, so the three completions fall at
        // minutes 1, 2 and 3 and have a definite order.
        now.Minute = at;
        DeckItem& deck = Decks::GetDeckByType(type);
        deck.SetLevel(13);
        deck.SetIsCompleted(true);
    }
    SceneTree tree;
    SuperCup* cup = nullptr;
};

TEST_F(SuperCupHexagons, OneHexagonPerCompletedDeckInCompletionOrderTheCurrentOneAnimated) {
    Complete(DeckTypes::Birds, 1);
    Complete(DeckTypes::Colors, 2);
    Complete(DeckTypes::Fruits, 3);
    // Colors was completed second, so its hexagon is the one at index 1.
    GameManager::SetActiveDeck(DeckTypes::Colors);
    cup->UpdateState(true);
    EXPECT_EQ(cup->SuperCupHexs[0]->State(), SuperCupHex::ACTIVE);
    EXPECT_EQ(cup->SuperCupHexs[1]->State(), SuperCupHex::ACTIVATE);
    EXPECT_EQ(cup->SuperCupHexs[2]->State(), SuperCupHex::ACTIVE);
    for (size_t i = 3; i < 13; ++i) {
        EXPECT_EQ(cup->SuperCupHexs[i]->State(), SuperCupHex::IDLE) << i;
    }
    // Without animation the current hexagon goes straight to the resting state of the other
    // completed ones.
    cup->UpdateState(false);
    EXPECT_EQ(cup->SuperCupHexs[1]->State(), SuperCupHex::ACTIVE);
}
