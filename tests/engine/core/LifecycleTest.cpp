/*
 * Pins down the order in which component callbacks run as elements join a tree, switch on and off,
 * run frames and are destroyed. Each Recorder writes its tag and the callback's name into one
 * shared list, and the tests compare that list with the exact expected order. Many tests clear the
 * list after setting up, so that the Awake and OnEnable caused by the setup do not count. The last
 * test uses the log instead, to check what a component reports when its references are missing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Element.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"

using namespace zb;

namespace {

// Shared by all recorders so that the order across several components shows in one list. It
// outlives each test, which is why the fixture clears it in SetUp.
std::vector<std::string> calls;

struct Recorder : Component {
    std::string tag;
    explicit Recorder(std::string t) : tag(std::move(t)) {}
    void Awake() override { calls.push_back(tag + ".Awake"); }
    void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
    void Start() override { calls.push_back(tag + ".Start"); }
    void Update() override { calls.push_back(tag + ".Update"); }
    void Animate(float) override { calls.push_back(tag + ".Animate"); }
    void LateUpdate() override { calls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
};

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    SceneTree tree;
};

} // namespace

TEST_F(Lifecycle, NothingRunsUntilTheSubtreeJoinsALiveTree) {
    auto prefab = std::make_unique<Element>("Prefab");
    prefab->AddComponent<Recorder>("a");
    prefab->CreateChild("Child")->AddComponent<Recorder>("b");
    EXPECT_TRUE(calls.empty());

    // AddChild takes ownership, and joining the live tree is what wakes the subtree. Each
    // component gets Awake and OnEnable together, parent before child, rather than all Awakes
    // first.
    tree.Root().AddChild(std::move(prefab));
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
}

TEST_F(Lifecycle, FrameOrderIsStartUpdateAnimateLateUpdate) {
    tree.Root().CreateChild("E")->AddComponent<Recorder>("a");
    calls.clear();
    // Start runs only in the first of the two frames, just before the component's first Update.
    tree.RunFrame(0.016);
    tree.RunFrame(0.016);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "a.Update", "a.Animate", "a.LateUpdate", "a.Update",
                                               "a.Animate", "a.LateUpdate"}));
}

TEST_F(Lifecycle, AwakeOnceOnEnableEveryActivation) {
    Element* e = tree.Root().CreateChild("E");
    e->SetActive(false);
    e->AddComponent<Recorder>("a");
    EXPECT_TRUE(calls.empty()) << "an inactive element does not wake its components";

    // Three switches give one Awake but two OnEnable calls, since waking happens only at the first
    // activation.
    e->SetActive(true);
    e->SetActive(false);
    e->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}));
}

TEST_F(Lifecycle, ParentDeactivationReachesChildrenButKeepsTheirOwnFlags) {
    Element* parent = tree.Root().CreateChild("P");
    Element* child = parent->CreateChild("C");
    child->AddComponent<Recorder>("c");
    Element* hidden = parent->CreateChild("H");
    hidden->AddComponent<Recorder>("h");
    // Switches off H by its own flag, which must survive the parent going off and on: only "c"
    // appears in the calls below, and H stays inactive.
    hidden->SetActive(false);
    calls.clear();

    parent->SetActive(false);
    EXPECT_TRUE(child->IsActiveSelf());
    EXPECT_FALSE(child->IsActiveInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
    EXPECT_FALSE(hidden->IsActiveInHierarchy());
}

TEST_F(Lifecycle, DisabledComponentIsAwakeButNotUpdated) {
    Element* e = tree.Root().CreateChild("E");
    auto* r = e->AddComponent<Recorder>("a");
    // The component already woke when it was added, so disabling it adds OnDisable. Start has not
    // run yet and is held back until the component is enabled again.
    r->SetEnabled(false);
    tree.RunFrame(0.016);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    calls.clear();
    r->SetEnabled(true);
    tree.RunFrame(0.016);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.Animate", "a.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyDisablesAtOnceAndDestroysAtFrameEnd) {
    Element* e = tree.Root().CreateChild("E");
    e->AddComponent<Recorder>("a");
    calls.clear();
    // OnDisable comes at once, while OnDestroy waits for the end of the next frame run.
    e->Destroy();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable"}));
    tree.RunFrame(0.016);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        bool spawned = false;
        void Update() override {
            // Spawns only once; otherwise each later frame would add another recorder and its
            // calls.
            if (!spawned) {
                spawned = true;
                GetElement()->CreateChild("New")->AddComponent<Recorder>("n");
            }
        }
    };
    tree.Root().CreateChild("S")->AddComponent<Spawner>();
    tree.RunFrame(0.016);
    // The new component arrives after this frame's Start step, so it gets neither Start nor
    // Update, but the later Animate and LateUpdate steps already include it. Its Start opens the
    // next frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"n.Awake", "n.OnEnable", "n.Animate", "n.LateUpdate"}));
    calls.clear();
    tree.RunFrame(0.016);
    EXPECT_EQ(calls[0], "n.Start");
}

TEST_F(Lifecycle, AComponentWakingWithoutItsWiringSaysOnceWhichReferencesAreMissing) {
    struct Wired : Component {
        Element* Panel = nullptr;
        Element* Title = nullptr;
        Element* Logo = nullptr;
        bool wired = false;
        void Awake() override { wired = CheckWiring("Wired", {{"Panel", Panel}, {"Title", Title}, {"Logo", Logo}}); }
    };
    // Drops lines logged earlier, because the test counts exactly what the waking components
    // write.
    Log::TakeLines();
    Element* screen = tree.Root().CreateChild("Screen");
    // Keeps the components asleep while their fields are set. On an active element Awake would run
    // inside AddComponent, with all three pointers still null.
    screen->SetActive(false);
    auto* whole = screen->AddComponent<Wired>();
    // Any element will do, as the check only looks for null pointers.
    whole->Panel = whole->Title = whole->Logo = screen;
    auto* partly = screen->CreateChild("Menu")->AddComponent<Wired>();
    partly->Title = screen;
    screen->SetActive(true);
    // Going off and on again must not repeat the message, since Awake does not run a second time.
    screen->SetActive(false);
    screen->SetActive(true);
    EXPECT_TRUE(whole->wired);
    EXPECT_FALSE(partly->wired);
    std::vector<std::string> lines = Log::TakeLines();
    ASSERT_EQ(lines.size(), 1u) << "one line, when the component wakes";
    EXPECT_NE(lines[0].find("wiring: Wired on 'Screen/Menu' has no Panel, Logo"), std::string::npos) << lines[0];
}
