#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Matrix2D.h"
#include "engine/core/Vector2.h"

namespace zb {

class SceneTree;

// A node of the scene: a name, an active flag, a 2D transform, children and components (all owned).
//
// Coordinates are canvas units with y growing downwards. Position is the element's pivot point in its
// parent's space, measured from the parent's pivot. Size is the element's rectangle; Pivot says where in that
// rectangle (0..1 each way) the position sits. Rotation is in degrees, clockwise on screen.
class Element {
public:
    explicit Element(std::string name = "Element");
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;
    ~Element();

    std::string Name;
    Vector2 Position;
    Vector2 Scale{1.0f, 1.0f};
    float Rotation = 0.0f;
    Vector2 Size;
    Vector2 Pivot{0.5f, 0.5f};
    float Alpha = 1.0f;  // multiplies the alpha of everything drawn in this subtree
    // An extra scale of the subtree about the pivot for drawing and touches only, written by a component that
    // shows a state with it (a held button); Scale stays the animators' own.
    float DrawScale = 1.0f;

    // Children.
    Element* AddChild(std::unique_ptr<Element> child);
    Element* CreateChild(std::string name);
    Element* GetParent() const { return parent; }
    size_t ChildCount() const { return children.size(); }
    Element* GetChild(size_t index) const { return children[index].get(); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);     // draw order among siblings; clamped
    void SetAsLastSibling();
    // A direct child by name, or a path of names ("Padding/Menu"); nullptr when absent. Inactive ones count.
    Element* Find(std::string_view path) const;
    // Path of names from the tree's root, "/"-separated (the root itself is "").
    std::string GetPath() const;

    // Activation.
    void SetActive(bool value);
    bool IsActiveSelf() const { return activeSelf; }
    bool IsActiveInHierarchy() const;
    // Part of a scene tree that runs (reached from its root).
    bool IsLive() const;
    SceneTree* GetTree() const;

    // Removes this element and its subtree at the end of the frame; it is inactive from now on.
    void Destroy();
    bool IsDestroyed() const { return destroyed; }

    // Components.
    template <typename T, typename... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = owned.get();
        AttachComponent(std::move(owned));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    // The first T on this element or its descendants, depth-first in hierarchy order.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitDepthFirst(includeInactive, [&](const Element& e) {
            if (!found) {
                found = e.GetComponent<T>();
            }
            return found == nullptr;
        });
        return found;
    }
    // Every T on this element and its descendants, depth-first in hierarchy order.
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitDepthFirst(includeInactive, [&](const Element& e) {
            for (auto& c : e.components) {
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    found.push_back(t);
                }
            }
            return true;
        });
        return found;
    }
    const std::vector<std::unique_ptr<Component>>& GetComponents() const { return components; }

    // Transform.
    Matrix2D LocalMatrix() const;
    Matrix2D LocalToWorld() const;
    // The element's rectangle in its own space: from -Pivot*Size to (1-Pivot)*Size.
    Vector2 RectMin() const { return {-Pivot.x * Size.x, -Pivot.y * Size.y}; }
    Vector2 RectMax() const { return {(1 - Pivot.x) * Size.x, (1 - Pivot.y) * Size.y}; }
    float WorldAlpha() const;

private:
    friend class SceneTree;
    friend class Component;

    void AttachComponent(std::unique_ptr<Component> component);
    // Calls visit(element) in depth-first order; visit returns false to stop the walk.
    template <typename F>
    bool VisitDepthFirst(bool includeInactive, F&& visit) const {
        if (!includeInactive && !IsActiveInHierarchy()) {
            return true;
        }
        return VisitFrom(includeInactive, visit);
    }
    template <typename F>
    bool VisitFrom(bool includeInactive, F& visit) const {
        if (!visit(*this)) {
            return false;
        }
        for (auto& child : children) {
            if (!includeInactive && !child->activeSelf) {
                continue;
            }
            if (!child->VisitFrom(includeInactive, visit)) {
                return false;
            }
        }
        return true;
    }
    // Lifecycle propagation when this subtree enters or leaves the running, active part of the tree.
    void PropagateActivation();
    void PropagateDeactivation();
    bool IsRunning() const { return IsActiveInHierarchy() && IsLive(); }

    Element* parent = nullptr;
    SceneTree* tree = nullptr;  // set on the root of a scene tree only
    std::vector<std::unique_ptr<Element>> children;
    std::vector<std::unique_ptr<Component>> components;
    bool activeSelf = true;
    bool destroyed = false;
};

} // namespace zb
