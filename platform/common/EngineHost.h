#pragma once
#include "engine/render/SceneRenderer.h"
#include "engine/ui/InputSystem.h"
#include "platform/common/TouchEvent.h"

namespace zb {

class Renderer;
class SceneTree;
struct Bitmap;

// Joins a running scene tree to a backend: the tree's input phase dispatches the touches and keys pushed here
// (the game's Back is Input().PressBack()), and its
// render phase draws through the scene renderer (every frame for a window, whose renderer is then made with the
// host; never for headless runs, which draw only when a screenshot is asked for).
class EngineHost {
public:
    enum class Drawing { EveryFrame, OnRequest };

    EngineHost(SceneTree& tree, Drawing drawing);
    EngineHost(const EngineHost&) = delete;
    EngineHost& operator=(const EngineHost&) = delete;
    ~EngineHost();

    InputSystem& Input() { return input; }
    SceneRenderer& Scene() { return sceneRenderer; }

    void PushTouch(const TouchEvent& touch);
    // A key from the keyboard or a switch (Tab, arrows, Enter, Space move and use the focus; Escape is Back).
    void PushKey(KeyPress key) { input.PushKey(key); }
    // A fixed screen size for backends without a window (otherwise the renderer's output size is used).
    void SetScreenSize(Vector2 size);
    // Whether the last frame's render phase drew anything (the window should present).
    bool DrewLastFrame() const { return drewLastFrame; }
    // Draws the current state now, whether it changed or not, and reads the picture back.
    bool Screenshot(Bitmap& out);

private:
    void Render();

    SceneTree& tree;
    Drawing drawing;
    InputSystem input;
    SceneRenderer sceneRenderer;
    bool drewLastFrame = false;
    bool fixedScreenSize = false;
};

} // namespace zb
