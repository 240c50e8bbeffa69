#include "platform/common/EngineHost.h"

#include "engine/assets/Resources.h"
#include "engine/graphics/Bitmap.h"
#include "engine/core/SceneTree.h"
#include "engine/platform/Platform.h"
#include "engine/graphics/Renderer.h"

namespace zb {

EngineHost::EngineHost(SceneTree& tree, Drawing drawing) : tree(tree), drawing(drawing) {
    Resources::SetFramesDrawn(drawing == Drawing::EveryFrame);
    sceneRenderer.SetTextRasterizer(Platform::Get().GetTextRasterizer());
    if (drawing == Drawing::EveryFrame) {
        // Made now, before the scene is built, as a window's renderer is: the headless surface's pages are then
        // written ahead while the scene is built (SurfacePages), not left to the first frame's clear.
        Platform::Get().GetRenderer();
    }
    tree.InputPhase = [this] {
        if (!fixedScreenSize) {
            if (Renderer* renderer = Platform::Get().GetRenderer()) {
                input.ScreenSize = renderer->OutputSize();
            }
        }
        input.Dispatch(this->tree);
    };
    tree.RenderPhase = [this] { Render(); };
}

EngineHost::~EngineHost() {
    Resources::SetFramesDrawn(true);
    tree.InputPhase = nullptr;
    tree.RenderPhase = nullptr;
}

void EngineHost::SetScreenSize(Vector2 size) {
    input.ScreenSize = size;
    fixedScreenSize = true;
}

void EngineHost::PushTouch(const TouchEvent& touch) {
    switch (touch.phase) {
    case TouchEvent::Phase::Down:
        input.PushPointerDown(touch.finger, touch.position);
        break;
    case TouchEvent::Phase::Move:
        input.PushPointerMove(touch.finger, touch.position);
        break;
    case TouchEvent::Phase::Up:
        input.PushPointerUp(touch.finger, touch.position);
        break;
    case TouchEvent::Phase::Cancel:
        input.PushPointerCancel(touch.finger);
        break;
    }
}

void EngineHost::Render() {
    drewLastFrame = false;
    if (drawing != Drawing::EveryFrame) {
        return;
    }
    if (Renderer* renderer = Platform::Get().GetRenderer()) {
        // The frame's popups have opened by now: the focus ring is never drawn over one.
        input.Focus().Keep(tree);
        drewLastFrame = sceneRenderer.Render(tree, *renderer);
    }
}

bool EngineHost::Screenshot(Bitmap& out) {
    Renderer* renderer = Platform::Get().GetRenderer();
    if (renderer == nullptr) {
        return false;
    }
    input.Focus().Keep(tree);
    sceneRenderer.Invalidate();
    sceneRenderer.Render(tree, *renderer);
    return renderer->ReadScreen(out);
}

} // namespace zb
