/*
 * Walks elements depth-first and hands a visitor the enabled Graphics on layers the camera's
 * CullingMask admits, with world matrix and alpha. Matrix, alpha and layer go down by value, so
 * what an element changes reaches its subtree but not its siblings. Without camera Roots the walk
 * starts at the tree's root with alpha 1 and the default layer; otherwise a root's starting values
 * come from its parent.
 */
#include "engine/render/SceneWalk.h"

#include "engine/core/Element.h"
#include "engine/core/SceneTree.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphic.h"
#include "engine/render/RenderLayer.h"

namespace zb {

namespace {

struct Walker {
    const Camera& camera;
    bool skipInvisible;
    const SceneWalk::Visitor& visit;

    void Walk(Element& e, const Matrix2D& parentWorld, float parentAlpha, uint32_t parentLayer) {
        if (!e.IsActiveSelf() || e.IsDestroyed()) {
            return;
        }
        float alpha = parentAlpha * e.Alpha;
        // Alphas multiply, so under an alpha of 0 a child of alpha 1 is invisible too.
        if (skipInvisible && alpha <= 0.0f) {
            return;
        }
        Matrix2D world = parentWorld * e.LocalMatrix();
        if (e.DrawScale != 1.0f) {
            world = world * Matrix2D::Scale({e.DrawScale, e.DrawScale});
        }
        uint32_t layer = parentLayer;
        for (const auto& c : e.GetComponents()) {
            if (auto* l = dynamic_cast<RenderLayer*>(c.get())) {
                layer = l->Layer;
            }
        }
        // The mask gates this element's own graphics; the children are still walked, as one may
        // carry its own RenderLayer.
        if ((layer & camera.CullingMask) != 0) {
            for (size_t i = 0; i < e.GetComponents().size(); ++i) {
                auto* g = dynamic_cast<Graphic*>(e.GetComponents()[i].get());
                if (g != nullptr && g->IsEnabled()) {
                    visit(*g, world, alpha);
                }
            }
        }
        for (size_t i = 0; i < e.ChildCount(); ++i) {
            Walk(*e.GetChild(i), world, alpha, layer);
        }
    }
};

} // namespace

void SceneWalk::ForEachGraphic(Camera& camera, SceneTree& tree, bool skipInvisible, const Visitor& visit) {
    Walker walker{camera, skipInvisible, visit};
    if (camera.Roots.empty()) {
        walker.Walk(tree.Root(), Matrix2D{}, 1.0f, RenderLayer::Default);
        return;
    }
    for (Element* root : camera.Roots) {
        // Walk tests activity from the root down, so an inactive ancestor has to be caught here.
        if (root == nullptr || !root->IsActiveInHierarchy() || root->GetTree() != &tree) {
            continue;
        }
        Element* parent = root->GetParent();
        Matrix2D parentWorld = parent ? parent->LocalToWorld() : Matrix2D{};
        float parentAlpha = parent ? parent->WorldAlpha() : 1.0f;
        uint32_t layer = parent ? RenderLayer::Of(*parent) : RenderLayer::Default;
        walker.Walk(*root, parentWorld, parentAlpha, layer);
    }
}

} // namespace zb
