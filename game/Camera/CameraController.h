#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace zb {
class Camera;
class Element;
}
class MainCamera;

// Keeps the picture, the 1920 x 1080 canvas, at its own 16:9 shape on any display, so nothing ever stretches,
// and publishes the camera rig for everyone else. A display narrower than 16:9 shows the whole canvas with
// bands above and below. From 16:9 to 21:9 the picture fills the display's width and its top and bottom reach
// past the display by equal amounts; a display wider than 21:9 shows the 21:9 crop with bands left and right.
// The bands show the camera's clear colour. So that every control stays whole in a crop, the layers that
// hold controls (screens, the games, the popups) are registered with the height their controls need, and each
// is scaled down evenly about its centre while the picture shows less than that height.
// This class is the one place of these rules: the window and a browser canvas both go through it.
class CameraController : public zb::Component {
public:
    static ::MainCamera* MainCamera;

    static constexpr float CanvasWidth = 1920.0f;
    static constexpr float CanvasHeight = 1080.0f;
    static constexpr float fixedAspectRatio = 1.7777778f;
    static constexpr float maxfixedAspectRatio = 2.3333333f;
    float currentAspectRatio = 1.7777778f;

    // The display's size in pixels; by default the platform renderer's output (1920x1080 without one).
    static std::function<zb::Vector2()> DisplaySize;

    // The viewport (normalised display coordinates) for a display of this width and height: always 16:9 in
    // pixels; parts of it may lie past the display's top and bottom.
    static zb::Rect ViewportFor(float width, float height);

    // How much of the canvas's height shows on a display of this width and height (canvas units).
    static float VisibleHeightFor(float width, float height);
    // The even scale that keeps a layer needing `neededHeight` canvas units whole on such a display (at most 1).
    static float LayerScaleFor(float width, float height, float neededHeight);

    // Room kept between a control and the picture's top or bottom edge.
    static constexpr float EdgeMargin = 16.0f;

    // Keeps `layer` whole from now on: its controls reach `reach` canvas units above and below its centre, and
    // it is scaled by LayerScaleFor (with EdgeMargin) whenever the display changes.
    void KeepWhole(zb::Element* layer, float reach);

    // How many times the ratio has been applied (tests, dump).
    int AppliedCount() const { return applied; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    std::string DumpState() const override;

private:
    void Apply(zb::Vector2 size);
    struct Layer {
        zb::Element* element;
        float neededHeight;
    };
    void FitLayer(const Layer& layer) const;

    zb::Camera* camera = nullptr;
    std::vector<Layer> layers;
    zb::Vector2 displaySize{1920.0f, 1080.0f};
    int applied = 0;
};
