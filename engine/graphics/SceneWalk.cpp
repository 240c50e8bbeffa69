/*
 * Walks the element tree depth-first, handing world matrix, alpha and layer down from parent to
 * child, and calls a visitor for enabled graphics on the camera's layers. A parent's graphics are
 * visited before its children's. A camera with Roots walks just those subtrees, starting from the
 * values their parents would have handed down. Cameras are gathered in hierarchy order, then
 * sorted so that ties keep that order.
 */
#include "engine/graphics/SceneWalk.h"

#include "engine/core/Element.h"
#include "engine/core/SceneTree.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphic.h"
#include "engine/graphics/RenderLayer.h"

namespace zb {

namespace {

struct Walker {
    const Camera& camera;
    SceneWalk::Reach reach;
    const SceneWalk::Visitor& visit;

    void Walk(Element& e, const Matrix2D& parentWorld, float parentAlpha, uint32_t parentLayer) {
        if (!e.IsActiveSelf() || e.IsDestroyed()) {
            return;
        }
        float alpha = parentAlpha * e.Alpha;
        // Alphas multiply down the tree, so nothing under a zero can be seen again.
        if (reach == SceneWalk::Reach::Seen && alpha <= 0.0f) {
            return;
        }
        // True just where alpha first reaches 0 on the way down, as with parentAlpha 1 and e.Alpha
        // 0. Deeper down parentAlpha is already 0, so descendants keep their own scale.
        const bool fadesInFromHere = reach == SceneWalk::Reach::Ahead && alpha <= 0.0f && parentAlpha > 0.0f;
        Matrix2D world = parentWorld * (fadesInFromHere ? Matrix2D::Translation(e.Position) * Matrix2D::Rotation(e.Rotation)
                                                        : e.LocalMatrix());
        if (e.DrawScale != 1.0f) {
            world = world * Matrix2D::Scale({e.DrawScale, e.DrawScale});
        }
        uint32_t layer = parentLayer;
        for (const auto& c : e.GetComponents()) {
            if (auto* l = dynamic_cast<RenderLayer*>(c.get())) {
                layer = l->Layer;
            }
        }
        // A layer outside the mask skips this element's graphics but not its children, which may
        // carry a RenderLayer of their own.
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

void SceneWalk::ForEachGraphic(Camera& camera, SceneTree& tree, Reach reach, const Visitor& visit) {
    Walker walker{camera, reach, visit};
    if (camera.Roots.empty()) {
        walker.Walk(tree.Root(), Matrix2D{}, 1.0f, RenderLayer::Default);
        return;
    }
    for (Element* root : camera.Roots) {
        // Walk tests the root's own active flag but not its ancestors', so the whole chain is
        // tested here.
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

namespace {

// The cameras on the active elements under `element`, depth-first in hierarchy order.
void CollectCameras(const Element& element, std::vector<Camera*>& out) {
    for (const auto& component : element.GetComponents()) {
        if (auto* camera = dynamic_cast<Camera*>(component.get())) {
            if (camera->IsEnabled() || camera->IsRenderRequested()) {
                out.push_back(camera);
            }
        }
    }
    for (size_t i = 0; i < element.ChildCount(); ++i) {
        const Element& child = *element.GetChild(i);
        if (child.IsActiveSelf()) {
            CollectCameras(child, out);
        }
    }
}

bool DrawsBefore(const Camera* a, const Camera* b) {
    bool aScreen = a->TargetTexture == nullptr, bScreen = b->TargetTexture == nullptr;
    if (aScreen != bScreen) {
        // Texture cameras go first, so a screen camera showing such a texture finds this frame's
        // picture in it.
        return !aScreen;
    }
    return a->Depth < b->Depth;
}

} // namespace

std::vector<Camera*> SceneWalk::CamerasInOrder(SceneTree& tree) {
    std::vector<Camera*> cameras;
    CamerasInOrder(tree, cameras);
    return cameras;
}

void SceneWalk::CamerasInOrder(SceneTree& tree, std::vector<Camera*>& out) {
    out.clear();
    // CollectCameras tests the children's active flags but not that of the element it is given, so
    // the root is tested here.
    if (tree.Root().IsActiveInHierarchy()) {
        CollectCameras(tree.Root(), out);
    }
    // A stable insertion sort: a scene has a handful of cameras, and std::stable_sort would take a buffer.
    for (size_t i = 1; i < out.size(); ++i) {
        Camera* moving = out[i];
        size_t j = i;
        // Moves only past cameras that must draw strictly later: depths 2, 1, 1 become 1, 1, 2
        // with the two 1s still in hierarchy order.
        for (; j > 0 && DrawsBefore(moving, out[j - 1]); --j) {
            out[j] = out[j - 1];
        }
        out[j] = moving;
    }
}

} // namespace zb
