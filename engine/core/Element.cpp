/*
 * Maintains the scene hierarchy: ownership of children and components, lookup by path, activation
 * and transforms. Whether an element runs is worked out by walking up its parents, since only the
 * root stores the tree pointer. Changes that bring a subtree into or out of the running state go
 * through PropagateActivation or PropagateDeactivation, which visit an element's components before
 * its children. Destroying inside a tree only marks the element and schedules a sweep.
 */
#include "engine/core/Element.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"

namespace zb {

Element::Element(std::string name) : Name(std::move(name)) {}

// Each component gets OnDestroy and loses its sequences before the first one is freed, so a hook
// can still reach its sibling components.
Element::~Element() {
    for (auto& component : components) {
        component->OnDestroy();
        if (SceneTree* t = GetTree()) {
            t->Sequences().StopAll(component.get());
        }
    }
    components.clear();
    children.clear();
}

Element* Element::AddChild(std::unique_ptr<Element> child) {
    Element* raw = child.get();
    if (raw->parent != nullptr) {
        Log::Error("element '" + raw->Name + "' already has a parent");
        return raw;
    }
    raw->parent = this;
    children.push_back(std::move(child));
    // Under a running parent the child wakes now; otherwise it waits until an activation walk
    // comes down from above.
    if (raw->activeSelf && IsRunning()) {
        raw->PropagateActivation();
    }
    return raw;
}

Element* Element::CreateChild(std::string childName) { return AddChild(std::make_unique<Element>(std::move(childName))); }

int Element::GetSiblingIndex() const {
    if (parent == nullptr) {
        return 0;
    }
    for (size_t i = 0; i < parent->children.size(); ++i) {
        if (parent->children[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void Element::SetSiblingIndex(int index) {
    if (parent == nullptr) {
        return;
    }
    auto& siblings = parent->children;
    int from = GetSiblingIndex();
    // The sibling list holds at least this element, so the upper bound is never below 0.
    int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) {
        return;
    }
    auto moving = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    // The index is the final position, counted after the removal: moving A to 2 in A B C D leaves
    // B C D, then gives B C A D.
    siblings.insert(siblings.begin() + to, std::move(moving));
}

// Passes the sibling count, one past the end, and relies on the clamp in SetSiblingIndex.
void Element::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(parent ? parent->children.size() : 0)); }

// Takes one name per turn and steps into the first child that has it, skipping destroyed ones.
// Empty parts are ignored, so "Padding//Menu" equals "Padding/Menu", and an empty path returns
// this element.
Element* Element::Find(std::string_view path) const {
    const Element* current = this;
    while (!path.empty() && current != nullptr) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) {
            continue;
        }
        const Element* next = nullptr;
        for (auto& child : current->children) {
            if (child->Name == part && !child->destroyed) {
                next = child.get();
                break;
            }
        }
        current = next;
    }
    return const_cast<Element*>(current);
}

std::string Element::GetPath() const {
    if (parent == nullptr) {
        return "";
    }
    std::string above = parent->GetPath();
    return above.empty() ? Name : above + "/" + Name;
}

void Element::SetActive(bool value) {
    if (activeSelf == value || destroyed) {
        return;
    }
    // Comparing the running state before and after keeps the hooks quiet under an inactive parent
    // or outside a tree: there both are false and only the flag changes.
    bool before = IsRunning();
    activeSelf = value;
    bool after = IsRunning();
    if (!before && after) {
        PropagateActivation();
    } else if (before && !after) {
        PropagateDeactivation();
    }
}

bool Element::IsActiveInHierarchy() const {
    for (const Element* e = this; e != nullptr; e = e->parent) {
        if (!e->activeSelf || e->destroyed) {
            return false;
        }
    }
    return true;
}

bool Element::IsLive() const { return GetTree() != nullptr; }

SceneTree* Element::GetTree() const {
    const Element* e = this;
    while (e->parent != nullptr) {
        e = e->parent;
    }
    return e->tree;
}

void Element::Destroy() {
    if (destroyed) {
        return;
    }
    // Must come before the destroyed flag is set: from then on IsRunning() is false and OnDisable
    // would be skipped.
    if (IsRunning()) {
        PropagateDeactivation();
    }
    SceneTree* t = GetTree();
    destroyed = true;
    if (t != nullptr) {
        t->ScheduleSweep();
    } else if (parent != nullptr) {
        // Not in a running tree: nothing else is walking this subtree, so it can go at once.
        auto& siblings = parent->children;
        // This frees the element itself, so no member may be touched afterwards and pointers to it
        // held elsewhere are no longer valid.
        std::erase_if(siblings, [this](const std::unique_ptr<Element>& c) { return c.get() == this; });
    }
}

void Element::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->element = this;
    components.push_back(std::move(component));
    if (IsRunning()) {
        raw->awoken = true;
        raw->Awake();
        // Awake may have deactivated the element, or enabled this component through SetEnabled,
        // which already ran OnEnable; hence both checks again.
        if (raw->enabled && !raw->live && IsRunning()) {
            raw->live = true;
            raw->OnEnable();
        }
    }
}

void Element::PropagateActivation() {
    // Components may change the tree while they wake: walk by index and re-check before each call.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!IsRunning()) {
            return;
        }
        // A component added during this walk was already woken by AttachComponent; its awoken and
        // live flags keep the hooks from running twice when the index reaches it.
        if (!c->awoken) {
            c->awoken = true;
            c->Awake();
        }
        if (c->enabled && !c->live && IsRunning()) {
            c->live = true;
            c->OnEnable();
        }
    }
    for (size_t i = 0; i < children.size(); ++i) {
        Element* child = children[i].get();
        if (!IsRunning()) {
            return;
        }
        if (child->activeSelf && !child->destroyed) {
            child->PropagateActivation();
        }
    }
}

void Element::PropagateDeactivation() {
    SceneTree* t = GetTree();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (t != nullptr) {
            // Sequences stop before OnDisable, and for disabled components too, since their
            // sequences depend on the element being active.
            t->Sequences().StopAll(c);
        }
        if (c->live) {
            c->live = false;
            c->OnDisable();
        }
    }
    for (size_t i = 0; i < children.size(); ++i) {
        Element* child = children[i].get();
        // A child switched off on its own had its hooks run at that time, so its subtree is passed
        // over.
        if (child->activeSelf) {
            child->PropagateDeactivation();
        }
    }
}

Matrix2D Element::LocalMatrix() const {
    // The rightmost factor applies first: scale, then rotation, then the move to Position.
    // DrawScale is left out, so it does not affect these matrices.
    return Matrix2D::Translation(Position) * Matrix2D::Rotation(Rotation) * Matrix2D::Scale(Scale);
}

Matrix2D Element::LocalToWorld() const {
    Matrix2D m = LocalMatrix();
    for (const Element* e = parent; e != nullptr; e = e->parent) {
        // Each ancestor goes on the left, so a point passes through the nearest parent first and
        // the root last.
        m = e->LocalMatrix() * m;
    }
    return m;
}

// Alpha multiplies down the tree: 0.5 inside a parent of 0.5 gives 0.25. Active flags play no
// part.
float Element::WorldAlpha() const {
    float a = 1.0f;
    for (const Element* e = this; e != nullptr; e = e->parent) {
        a *= e->Alpha;
    }
    return a;
}

} // namespace zb
