/*
 * Exercises the element tree: lookup by name and path, collecting components through children,
 * sibling order, transforms combined through parents, and destruction. Each test builds a small
 * tree with CreateChild, whose returned pointer stays owned by the parent. Four of the five tests
 * need only a bare Element; the destruction test needs a SceneTree, because removal happens while
 * a frame is run.
 */
#include <gtest/gtest.h>

#include "engine/core/Element.h"
#include "engine/core/SceneTree.h"

using namespace zb;

namespace {

struct Marker : Component {
    int id;
    explicit Marker(int id) : id(id) {}
};

std::vector<int> Ids(const std::vector<Marker*>& markers) {
    std::vector<int> ids;
    for (auto* m : markers) ids.push_back(m->id);
    return ids;
}

} // namespace

TEST(Element, FindsChildrenByNameAndPath) {
    Element root("Root");
    Element* padding = root.CreateChild("Padding");
    Element* menu = padding->CreateChild("Menu");
    padding->CreateChild("Other")->SetActive(false);

    EXPECT_EQ(root.Find("Padding"), padding);
    EXPECT_EQ(root.Find("Padding/Menu"), menu);
    EXPECT_NE(root.Find("Padding/Other"), nullptr) << "inactive elements are still found by path";
    EXPECT_EQ(root.Find("Menu"), nullptr) << "only direct children match a single name";
    EXPECT_EQ(root.Find("Padding/Missing"), nullptr);
    // The path leaves out the root's own name, so it is the same text that Find takes when called
    // on the root.
    EXPECT_EQ(menu->GetPath(), "Padding/Menu");
}

TEST(Element, ComponentsInChildrenComeInDepthFirstOrderAndSkipInactiveUnlessAsked) {
    // Root(1) -> A(2) -> A1(3), A2 inactive(4) -> A2x(5); B(6)
    Element root("Root");
    root.AddComponent<Marker>(1);
    Element* a = root.CreateChild("A");
    a->AddComponent<Marker>(2);
    a->CreateChild("A1")->AddComponent<Marker>(3);
    Element* a2 = a->CreateChild("A2");
    a2->AddComponent<Marker>(4);
    a2->CreateChild("A2x")->AddComponent<Marker>(5);
    a2->SetActive(false);
    root.CreateChild("B")->AddComponent<Marker>(6);

    EXPECT_EQ(Ids(root.GetComponentsInChildren<Marker>(false)), (std::vector<int>{1, 2, 3, 6}));
    EXPECT_EQ(Ids(root.GetComponentsInChildren<Marker>(true)), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // The search begins at the element itself, so a2's own inactive flag already stops it before
    // A2x is reached.
    EXPECT_EQ(a2->GetComponentInChildren<Marker>(false), nullptr) << "an inactive element finds nothing";
    EXPECT_EQ(a2->GetComponentInChildren<Marker>(true)->id, 4);
}

TEST(Element, SiblingIndexChangesOrder) {
    Element root;
    Element* a = root.CreateChild("A");
    root.CreateChild("B");
    a->SetAsLastSibling();
    EXPECT_EQ(root.GetChild(0)->Name, "B");
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    // A negative index ends at the front: -5 puts A at index 0, before B.
    a->SetSiblingIndex(-5);
    EXPECT_EQ(root.GetChild(0), a);
}

TEST(Element, WorldTransformCombinesParents) {
    Element root;
    Element* parent = root.CreateChild("P");
    parent->Position = {100, 50};
    parent->Scale = {2, 2};
    Element* child = parent->CreateChild("C");
    child->Position = {10, 0};
    // The parent's scale turns the child's offset (10, 0) into (20, 0), and its position then adds
    // (100, 50), giving (120, 50).
    Vector2 p = child->LocalToWorld().Apply({0, 0});
    EXPECT_FLOAT_EQ(p.x, 120);
    EXPECT_FLOAT_EQ(p.y, 50);

    parent->Rotation = 90;  // clockwise on screen: +x turns into +y
    // The scaled offset (20, 0) is turned into (0, 20) before the parent's position is added,
    // giving (100, 70).
    p = child->LocalToWorld().Apply({0, 0});
    EXPECT_NEAR(p.x, 100, 1e-4);
    EXPECT_NEAR(p.y, 70, 1e-4);
    Vector2 back = child->LocalToWorld().Inverse().Apply(p);
    EXPECT_NEAR(back.x, 0, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
}

TEST(Element, DestroyRemovesAtEndOfFrameAndDeactivatesAtOnce) {
    SceneTree tree;
    Element* doomed = tree.Root().CreateChild("Doomed");
    doomed->CreateChild("Inner");
    // The pointer stays usable for the checks below only because removal waits for RunFrame; it
    // must not be used after that.
    doomed->Destroy();
    EXPECT_FALSE(doomed->IsActiveInHierarchy());
    EXPECT_EQ(tree.Root().Find("Doomed"), nullptr);
    EXPECT_EQ(tree.Root().ChildCount(), 1u) << "still owned until the frame ends";
    tree.RunFrame(1.0 / 60);
    EXPECT_EQ(tree.Root().ChildCount(), 0u);
}
