/*
 * Each frame the display's size is read through DisplaySize, and a changed width-to-height ratio
 * makes Apply recompute the camera's viewport and rescale the registered layers. The static
 * functions work from width and height alone, while the component keeps the last applied size,
 * which KeepWhole also uses to fit a new layer at once. Awake has to run before a viewport can be
 * set, because it finds the camera.
 */
#include "game/Camera/CameraController.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Element.h"
#include "engine/platform/Platform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Renderer.h"
#include "game/Camera/MainCamera.h"

::MainCamera* CameraController::MainCamera = nullptr;

namespace {

zb::Vector2 RendererSize() {
    if (zb::Renderer* renderer = zb::Platform::Get().GetRenderer()) {
        zb::Vector2 size = renderer->OutputSize();
        if (size.x > 0 && size.y > 0) {
            return size;
        }
    }
    return {1920.0f, 1080.0f};
}

} // namespace

std::function<zb::Vector2()> CameraController::DisplaySize = RendererSize;

zb::Rect CameraController::ViewportFor(float width, float height) {
    const float a = width / height;
    // The canvas's height as a share of the display's when the canvas fills the display's width.
    const float b = a / fixedAspectRatio;
    // A 1600 x 1200 display gives a = 1.333 and b = 0.75, so the viewport is {0, 0.125, 1, 0.75}:
    // 1600 x 900 pixels with a band of 150 above and below.
    if (b < 1.0f) {
        return {0.0f, (1.0f - b) * 0.5f, 1.0f, b};  // bands above and below
    }
    // At 2160 x 1080, a = 2 and b = 1.125, so y is -0.0625 and a sixteenth of the display's height
    // lies past each edge.
    if (a / maxfixedAspectRatio <= 1.0f) {
        return {0.0f, (1.0f - b) * 0.5f, 1.0f, b};  // top and bottom past the display
    }
    // The 21:9 crop, as high as the display and centred, still 16:9 in pixels; bands on either side.
    const float w = 1.0f / (a / maxfixedAspectRatio);
    // At 2400 x 800, a = 3, w = 0.778 and h = 1.3125, which is about 1867 x 1050 pixels, with x =
    // 0.111 and y = -0.156.
    const float h = maxfixedAspectRatio / fixedAspectRatio;
    return {(1.0f - w) * 0.5f, (1.0f - h) * 0.5f, w, h};
}

float CameraController::VisibleHeightFor(float width, float height) {
    // The clamp makes narrower displays count as 16:9 and wider ones as 21:9, where 1920 / 2.3333
    // leaves about 823 canvas units visible.
    const float a = std::clamp(width / height, fixedAspectRatio, maxfixedAspectRatio);
    return std::min(CanvasHeight, CanvasWidth / a);
}

float CameraController::LayerScaleFor(float width, float height, float neededHeight) {
    return std::min(1.0f, VisibleHeightFor(width, height) / neededHeight);
}

void CameraController::KeepWhole(zb::Element* layer, float reach) {
    // The pointer is stored without ownership and is used again on later ratio changes, so the
    // layer has to outlive its use here.
    layers.push_back({layer, 2.0f * (reach + EdgeMargin)});
    FitLayer(layers.back());
}

void CameraController::FitLayer(const Layer& layer) const {
    const float scale = LayerScaleFor(displaySize.x, displaySize.y, layer.neededHeight);
    layer.element->Scale = {scale, scale};
}

void CameraController::Awake() {
    MainCamera = GetElement()->GetComponentInChildren<::MainCamera>(true);
    camera = GetElement()->GetComponentInChildren<zb::Camera>(true);
    // Applied without comparing ratios: on a 16:9 display Update may find the initial ratio
    // already equal and would then leave the viewport unset.
    Apply(DisplaySize ? DisplaySize() : zb::Vector2{1920.0f, 1080.0f});
}

void CameraController::Update() {
    zb::Vector2 size = DisplaySize ? DisplaySize() : zb::Vector2{1920.0f, 1080.0f};
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    // A resize at the same ratio needs no work, since the normalised viewport and the layer scales
    // depend on the ratio alone.
    if (size.x / size.y != currentAspectRatio) {
        Apply(size);
    }
}

void CameraController::OnDestroy() {
    MainCamera = nullptr;
}

void CameraController::Apply(zb::Vector2 size) {
    // Awake passes the size on unchecked, so this guard keeps a zero height out of the division.
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    currentAspectRatio = size.x / size.y;
    displaySize = size;
    ++applied;
    if (camera) {
        camera->Viewport = ViewportFor(size.x, size.y);
    }
    for (const Layer& layer : layers) {
        FitLayer(layer);
    }
}

std::string CameraController::DumpState() const {
    char line[96];
    std::snprintf(line, sizeof line, "CameraController aspect=%.4f", currentAspectRatio);
    return line;
}
