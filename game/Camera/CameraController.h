#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace zb {
class Camera;
}
class MainCamera;

// Keeps the picture at 16:9 on any display: narrower displays get bands above and below, displays wider than
// 21:9 get bands left and right, and in between the picture fills the width and reaches past the top and
// bottom by equal amounts. It also publishes the camera rig for everyone else.
class CameraController : public zb::Component {
public:
    static ::MainCamera* MainCamera;

    const float fixedAspectRatio = 1.7777778f;
    const float maxfixedAspectRatio = 2.3333333f;
    float currentAspectRatio = 1.7777778f;

    // The display's size in pixels; by default the platform renderer's output (1920x1080 without one).
    static std::function<zb::Vector2()> DisplaySize;

    // The viewport (normalised display coordinates) for a display of this width and height.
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
