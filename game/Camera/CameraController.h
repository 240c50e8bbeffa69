#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace zb {
class Camera;
}
class MainCamera;

// Keeps the picture, the 1920 x 1080 canvas, at its own 16:9 shape on any display, so nothing ever stretches,
// and publishes the camera rig for everyone else. A display narrower than 16:9 shows the whole canvas with
// bands above and below. A wider one fills its width and loses the canvas's top and bottom, but never more than
// down to SafeHeight, the band across the middle that holds every control and every popup; a display wider
// still (past 1920:SafeHeight) keeps that crop and gets bands left and right. The bands show the camera's
// clear colour. ViewportFor is the one place of this rule: the window and the web canvas both use it.
class CameraController : public zb::Component {
public:
    static ::MainCamera* MainCamera;

    static constexpr float CanvasWidth = 1920.0f;
    static constexpr float SafeHeight = 1000.0f;
    static constexpr float fixedAspectRatio = 1.7777778f;
    // The widest picture: the canvas cropped to its safe band.
    static constexpr float maxfixedAspectRatio = CanvasWidth / SafeHeight;
    float currentAspectRatio = 1.7777778f;

    // The display's size in pixels; by default the platform renderer's output (1920x1080 without one).
    static std::function<zb::Vector2()> DisplaySize;

    // The viewport (normalised display coordinates) for a display of this width and height: always 16:9 in
    // pixels; parts of it may lie past the display's top and bottom.
    static zb::Rect ViewportFor(float width, float height);

    // How many times the ratio has been applied (tests, dump).
    int AppliedCount() const { return applied; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    std::string DumpState() const override;

private:
    void Apply(zb::Vector2 size);
    zb::Camera* camera = nullptr;
    int applied = 0;
};
