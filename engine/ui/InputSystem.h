#pragma once
#include <deque>
#include <map>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Vector2.h"
#include "engine/ui/KeyPress.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/PointerEventData.h"

namespace zb {

class Button;
class Camera;
class Component;
class Element;
class Graphic;
class IPointerHandler;
class SceneTree;

// Touches from the backend to the scene.
//
// The backend pushes pointer events as they arrive (window pixels, a pointer id per finger; the mouse is
// pointer 0) and keeps ScreenSize up to date; SceneTree::InputPhase calls Dispatch, which delivers them in
// order. Each touch goes through the topmost camera whose viewport contains it (highest Depth first; screen
// cameras only), to the topmost raycast target there (reverse draw order; inactive elements and disabled
// graphics take nothing; an Image with an alpha threshold lets the touch through where its sprite is
// transparent); when a camera has nothing under the point the next camera down is tried. The target's
// nearest IPointerHandler (itself or an ancestor) gets the callbacks.
//
// Keys come the same way, in order with the touches: Tab, the arrows, Enter and Space go to the keyboard
// focus (KeyboardFocus), whose Enter is a tap at the focused target through this same pipeline; Escape is
// Back (PressBack). A touch going down hides the focus ring.
class InputSystem {
public:
    enum class EventType { Down, Move, Up, Cancel, Key, Back };
    struct PointerEvent {
        EventType type = EventType::Down;
        int pointerId = 0;
        Vector2 position;  // window pixels
        KeyPress key;      // a Key event's key
    };
    // The finger a key's tap uses, apart from every real one.
    static constexpr int KeyPointer = -1;

    InputSystem() : focus(*this) {}
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    Vector2 ScreenSize{1920.0f, 1080.0f};
    // Movement (window pixels) after which a held touch becomes a drag.
    float DragThreshold = 12.0f;

    void PushPointerDown(int pointerId, Vector2 windowPixels);
    void PushPointerMove(int pointerId, Vector2 windowPixels);
    void PushPointerUp(int pointerId, Vector2 windowPixels);
    // The touch ends without a click (window lost focus, the system took the touch).
    void PushPointerCancel(int pointerId);
    // A down and an up at one point, delivered by the next Dispatch (the driver's tap).
    void PushTap(Vector2 windowPixels, int pointerId = 0);
    // A key from the keyboard (or a switch), delivered by the next Dispatch.
    void PushKey(KeyPress key);
    // The game's Back (Escape, a phone's back key, a browser's back): with the next Dispatch, the topmost
    // Back button (Button::AnswersBack) a touch could reach is tapped, so a popup closes through its own
    // close before a screen's Back is pressed. When there is none, OnBackUnanswered runs.
    void PressBack();
    // Back found nothing to press (a window in full screen then closes, as a phone leaves the app).
    Action<> OnBackUnanswered;
    // The button a Back would press now (null when none) and the window point it would be tapped at.
    struct BackTarget {
        Button* button = nullptr;
        Vector2 at;
    };
    BackTarget FindBack(SceneTree& tree) const;

    KeyboardFocus& Focus() { return focus; }

    void Dispatch(SceneTree& tree);
    bool HasPending() const { return !queue.empty(); }
    bool IsPointerDown(int pointerId) const { return pointers.count(pointerId) != 0; }

    struct Hit {
        Element* element = nullptr;   // the raycast target's element
        Graphic* graphic = nullptr;
        Camera* camera = nullptr;
        Vector2 world;
    };
    // What a touch at this window point would land on (element null when nothing).
    Hit Raycast(SceneTree& tree, Vector2 windowPixels) const;

    // For the driver: the centre of an element's rectangle in window pixels, through the screen camera that
    // draws it (highest depth first, one that shows that point); the main camera when none does.
    Vector2 ScreenPointOf(const Element& element) const;
    // A point of the reference canvas (1920 x 1080) in window pixels, through the main camera's viewport.
    Vector2 CanvasToScreen(SceneTree& tree, Vector2 canvas) const;
    // The main camera: the enabled screen camera of lowest depth (null when none).
    static Camera* MainCamera(SceneTree& tree);
    // The screen cameras (no target texture) that are on, highest depth first: the order touches try them.
    static std::vector<Camera*> ScreenCameras(SceneTree& tree);
    // The pointer handler a touch at this window point would press (null when none).
    Component* PressHandlerAt(SceneTree& tree, Vector2 windowPixels) const;

private:
    struct PointerState {
        Component* pressHandler = nullptr;  // also an IPointerHandler
        Component* dragHandler = nullptr;
        PointerEventData data;
        Vector2 downScreen;
        Vector2 lastScreen;
        Vector2 moved;          // world movement since the last Dispatch
        bool pressLive = true;  // the press handler has not had its up yet
    };

    void Deliver(SceneTree& tree, const PointerEvent& event);
    void OnDown(SceneTree& tree, const PointerEvent& event);
    void OnMove(SceneTree& tree, const PointerEvent& event);
    void OnUp(SceneTree& tree, const PointerEvent& event, bool cancelled);
    void OnKey(SceneTree& tree, KeyPress key);
    // Presses the topmost reachable Back button; false when there is none.
    bool Back(SceneTree& tree);
    // A touch down and up at once, for a key: the focus ring stays.
    void KeyTap(SceneTree& tree, Vector2 windowPixels);
    void UpdateVelocities(float deltaTime);
    // Handlers of pressed touches that are no longer in the running tree are forgotten.
    void DropVanishedHandlers(SceneTree& tree);

    std::deque<PointerEvent> queue;
    std::map<int, PointerState> pointers;
    KeyboardFocus focus;
};

} // namespace zb
