/*
 * Queues raw pointer and key events and, in Dispatch, turns them into callbacks on the handlers
 * under them. A down raycasts through the screen cameras and stores a PointerState with the press
 * and drag handlers it found; moves and the up work from that state, so a touch stays with the
 * handlers it began on. Keys and Back become taps at a window point, sent through the same OnDown
 * and OnUp as a finger. Dispatch first clears pointers to removed objects, then delivers the
 * queue, then updates velocities, and that order matters.
 */
#include "engine/ui/InputSystem.h"

#include <algorithm>
#include <set>

#include "engine/core/Element.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphic.h"
#include "engine/graphics/SceneWalk.h"
#include "engine/ui/Button.h"
#include "engine/ui/IPointerHandler.h"

namespace zb {

namespace {

// The nearest enabled pointer handler on the element or above it.
Component* HandlerFor(Element* element, bool forDrag) {
    for (Element* e = element; e != nullptr; e = e->GetParent()) {
        for (const auto& c : e->GetComponents()) {
            auto* handler = dynamic_cast<IPointerHandler*>(c.get());
            // With forDrag, a handler that does not want drags is passed over, so a drag begun on
            // a button inside a scrolling list can reach the list. On one element the first
            // fitting component wins.
            if (handler != nullptr && c->IsEnabled() && (!forDrag || handler->WantsDrag())) {
                return c.get();
            }
        }
    }
    return nullptr;
}

IPointerHandler* AsHandler(Component* c) { return dynamic_cast<IPointerHandler*>(c); }

// Asked again before each callback, since an earlier callback may have disabled the component.
// Null is allowed and counts as not usable.
bool Usable(Component* c) { return c != nullptr && c->IsActiveAndEnabled(); }

} // namespace

// The Push methods and PressBack just queue; handlers run in Dispatch, in the order of arrival.
void InputSystem::PushPointerDown(int id, Vector2 p) { queue.push_back({EventType::Down, id, p, {}}); }
void InputSystem::PushPointerMove(int id, Vector2 p) { queue.push_back({EventType::Move, id, p, {}}); }
void InputSystem::PushPointerUp(int id, Vector2 p) { queue.push_back({EventType::Up, id, p, {}}); }
void InputSystem::PushPointerCancel(int id) { queue.push_back({EventType::Cancel, id, {}, {}}); }
void InputSystem::PushTap(Vector2 p, int id) {
    PushPointerDown(id, p);
    PushPointerUp(id, p);
}
void InputSystem::PushKey(KeyPress key) { queue.push_back({EventType::Key, 0, {}, key}); }
void InputSystem::PressBack() { queue.push_back({EventType::Back, 0, {}, {}}); }

std::vector<Camera*> InputSystem::ScreenCameras(SceneTree& tree) {
    std::vector<Camera*> out;
    for (Camera* c : SceneWalk::CamerasInOrder(tree)) {
        if (!c->TargetTexture && c->IsEnabled()) {
            out.push_back(c);
        }
    }
    // Raycast takes the first camera that hits something, so the last in CamerasInOrder must be
    // asked first.
    std::reverse(out.begin(), out.end());
    return out;
}

Component* InputSystem::PressHandlerAt(SceneTree& tree, Vector2 windowPixels) const {
    Hit hit = Raycast(tree, windowPixels);
    return hit.element != nullptr ? HandlerFor(hit.element, false) : nullptr;
}

Camera* InputSystem::MainCamera(SceneTree& tree) {
    for (Camera* c : SceneWalk::CamerasInOrder(tree)) {
        if (!c->TargetTexture && c->IsEnabled()) {
            return c;
        }
    }
    return nullptr;
}

InputSystem::Hit InputSystem::Raycast(SceneTree& tree, Vector2 windowPixels) const {
    for (Camera* camera : ScreenCameras(tree)) {
        // A camera whose rectangle misses the point, or that has no graphic hit there, leaves the
        // point to the next one.
        if (!camera->PixelRect(ScreenSize).Contains(windowPixels)) {
            continue;
        }
        Vector2 world = camera->ScreenToWorld(windowPixels, ScreenSize);
        Hit hit;
        // Draw order: the last graphic under the point is the topmost.
        SceneWalk::ForEachGraphic(*camera, tree, SceneWalk::Reach::All, [&](Graphic& g, const Matrix2D& m, float) {
            // A graphic shrunk to nothing (scale 0 while it grows in) covers no point at all.
            if (!g.RaycastTarget || m.a * m.d - m.b * m.c == 0.0f) {
                return;
            }
            Vector2 local = m.Inverse().Apply(world);
            if (g.HitTest(local)) {
                hit.element = g.GetElement();
                hit.graphic = &g;
            }
        });
        if (hit.element != nullptr) {
            hit.camera = camera;
            hit.world = world;
            return hit;
        }
    }
    return {};
}

void InputSystem::Dispatch(SceneTree& tree) {
    if (!pointers.empty()) {
        // Must come before any delivery, as the moves and ups below call through the stored
        // handler pointers.
        DropVanishedHandlers(tree);
    }
    for (auto& [id, state] : pointers) {
        // Cleared before the events so that UpdateVelocities divides this frame's movement alone.
        // A touch that did not move counts as 0 and its velocity dies down.
        state.moved = Vector2{};
    }
    if (!queue.empty()) {
        tree.Demand().NoteActivity(Time::PreciseTime());
    }
    // The focus first makes sure of its target: the last frame may have removed it.
    focus.Keep(tree);
    bool keys = false;
    while (!queue.empty()) {
        // Copied and popped before delivery. The loop runs until the queue is empty, so an event
        // pushed by a handler is still delivered in this call.
        PointerEvent event = queue.front();
        queue.pop_front();
        keys = keys || event.type == EventType::Key || event.type == EventType::Back;
        Deliver(tree, event);
    }
    if (keys) {
        focus.Keep(tree);  // what the keys did may have moved or covered it
    }
    UpdateVelocities(Time::deltaTime);
}

void InputSystem::Deliver(SceneTree& tree, const PointerEvent& event) {
    switch (event.type) {
    case EventType::Down:
        OnDown(tree, event);
        break;
    case EventType::Move:
        OnMove(tree, event);
        break;
    case EventType::Up:
        OnUp(tree, event, false);
        break;
    case EventType::Cancel:
        OnUp(tree, event, true);
        break;
    case EventType::Key:
        OnKey(tree, event.key);
        break;
    case EventType::Back:
        Back(tree);
        break;
    }
}

void InputSystem::OnKey(SceneTree& tree, KeyPress key) {
    if (key.key == KeyPress::Key::Escape) {
        Back(tree);
        return;
    }
    if (std::optional<Vector2> tap = focus.OnKey(tree, key)) {
        KeyTap(tree, *tap);
    }
}

InputSystem::BackTarget InputSystem::FindBack(SceneTree& tree) const {
    BackTarget found;
    // Hierarchy order is drawing order: the last one a touch reaches is the topmost.
    for (Button* button : tree.Root().GetComponentsInChildren<Button>()) {
        if (!button->AnswersBack || !button->Interactable || !button->IsActiveAndEnabled()) {
            continue;
        }
        if (std::optional<KeyboardFocus::Target> target = focus.Reach(tree, *button->GetElement(), *button)) {
            found = {button, target->touchPoint};
        }
    }
    return found;
}

bool InputSystem::Back(SceneTree& tree) {
    BackTarget target = FindBack(tree);
    // False tells the caller that no button answered; OnBackUnanswered has run by then.
    if (target.button == nullptr) {
        OnBackUnanswered.Invoke();
        return false;
    }
    KeyTap(tree, target.at);
    return true;
}

void InputSystem::KeyTap(SceneTree& tree, Vector2 windowPixels) {
    // Not queued: down and up both run now, before the next event in the queue. KeyPointer keeps
    // OnDown from hiding the focus ring.
    OnDown(tree, {EventType::Down, KeyPointer, windowPixels, {}});
    OnUp(tree, {EventType::Up, KeyPointer, windowPixels, {}}, false);
}

void InputSystem::OnDown(SceneTree& tree, const PointerEvent& event) {
    if (event.pointerId != KeyPointer) {
        focus.Hide(tree);  // a finger: the ring goes until the next key
    }
    if (pointers.count(event.pointerId) != 0) {
        // A down without its up (a lost event): end the old touch first.
        OnUp(tree, {EventType::Cancel, event.pointerId, event.position, {}}, true);
    }
    Hit hit = Raycast(tree, event.position);
    // No state is stored for a down on nothing, so its later moves and up find no entry and are
    // ignored.
    if (hit.element == nullptr) {
        return;
    }
    PointerState state;
    // The two may differ: a press on a button inside a scrolling list has the button as press
    // handler and the list as drag handler.
    state.pressHandler = HandlerFor(hit.element, false);
    state.dragHandler = HandlerFor(hit.element, true);
    state.data.PointerId = event.pointerId;
    state.data.ScreenPosition = event.position;
    state.data.WorldPosition = hit.world;
    state.data.PressWorldPosition = hit.world;
    state.data.PressElement = hit.element;
    state.data.PressCamera = hit.camera;
    state.downScreen = event.position;
    // Stored before the callback, so the touch is already in pointers while OnPointerDown runs.
    auto& stored = pointers[event.pointerId] = state;
    if (Usable(stored.pressHandler)) {
        AsHandler(stored.pressHandler)->OnPointerDown(stored.data);
    }
}

void InputSystem::OnMove(SceneTree& /*tree*/, const PointerEvent& event) {
    auto it = pointers.find(event.pointerId);
    if (it == pointers.end()) {
        return;
    }
    PointerState& s = it->second;
    Camera* camera = s.data.PressCamera;
    // The camera of the press goes on converting the point even when the touch leaves its
    // rectangle, so Delta stays in one world space.
    Vector2 world = camera ? camera->ScreenToWorld(event.position, ScreenSize) : event.position;
    s.data.Delta = world - s.data.WorldPosition;
    // Delta is the step since the last event, moved the sum for the frame: steps of 5 and 3 leave
    // Delta at 3 and moved at 8.
    s.moved += s.data.Delta;
    s.data.WorldPosition = world;
    s.data.ScreenPosition = event.position;
    // The straight distance from the down point in window pixels, not the length of the path: a
    // touch that wanders but stays near its start can still be a click.
    if (!s.data.Dragging && (event.position - s.downScreen).Length() > DragThreshold && Usable(s.dragHandler)) {
        s.data.Dragging = true;
        // The drag takes the touch over: the pressed button lets go without a click.
        if (s.pressLive && s.pressHandler != s.dragHandler && Usable(s.pressHandler)) {
            AsHandler(s.pressHandler)->OnPointerUp(s.data);
        }
        // Keeps OnUp from sending a second up. A component that handles both press and drag stays
        // live and gets its up when the touch ends, but no click.
        if (s.pressHandler != s.dragHandler) {
            s.pressLive = false;
        }
        AsHandler(s.dragHandler)->OnBeginDrag(s.data);
    }
    // The move that starts a drag also gets here, so OnBeginDrag is followed at once by an OnDrag
    // with the same data.
    if (s.data.Dragging && Usable(s.dragHandler)) {
        AsHandler(s.dragHandler)->OnDrag(s.data);
    }
}

void InputSystem::OnUp(SceneTree& tree, const PointerEvent& event, bool cancelled) {
    auto it = pointers.find(event.pointerId);
    if (it == pointers.end()) {
        return;
    }
    // Copied and erased first, so the callbacks below find the touch already gone and changes to
    // pointers cannot pull the state from under them.
    PointerState s = it->second;
    pointers.erase(it);
    // A cancel pushed from outside carries no position, so the last known one is kept.
    if (!cancelled) {
        s.data.ScreenPosition = event.position;
        if (s.data.PressCamera) {
            s.data.WorldPosition = s.data.PressCamera->ScreenToWorld(event.position, ScreenSize);
        }
    }
    // Velocity here is from the last Dispatch that updated it, as UpdateVelocities runs after the
    // events.
    if (s.data.Dragging && Usable(s.dragHandler)) {
        AsHandler(s.dragHandler)->OnEndDrag(s.data);
    }
    if (s.pressLive && Usable(s.pressHandler)) {
        AsHandler(s.pressHandler)->OnPointerUp(s.data);
    }
    if (cancelled || s.data.Dragging || !s.pressLive || !Usable(s.pressHandler)) {
        return;
    }
    // A click: it comes up over the handler it went down on.
    Hit hit = Raycast(tree, event.position);
    // Handlers are compared, not elements, so a touch that slides from a button's label to its
    // background still clicks.
    if (hit.element != nullptr && HandlerFor(hit.element, false) == s.pressHandler) {
        AsHandler(s.pressHandler)->OnPointerClick(s.data);
    }
}

void InputSystem::UpdateVelocities(float deltaTime) {
    // Without time passed there is nothing to divide by; the old velocities stay.
    if (deltaTime <= 0) {
        return;
    }
    for (auto& [id, s] : pointers) {
        // For example, 20 units in 0.02 s are 1000 per second: from rest the smoothed velocity
        // goes to 600, then to 840 if the next frame is the same.
        Vector2 now = s.moved / deltaTime;
        // Smoothed over a few frames, as a flick is judged by its last moments.
        s.data.Velocity = Vector2::Lerp(s.data.Velocity, now, 0.6f);
    }
}

namespace {
// Gathers addresses from the whole subtree, inactive elements and disabled components included,
// since those still exist.
void CollectLive(Element& e, std::set<const void*>& live) {
    live.insert(&e);
    for (const auto& c : e.GetComponents()) {
        live.insert(c.get());
    }
    for (size_t i = 0; i < e.ChildCount(); ++i) {
        CollectLive(*e.GetChild(i), live);
    }
}
} // namespace

void InputSystem::DropVanishedHandlers(SceneTree& tree) {
    // Elements are removed at the end of a frame; a touch held across it must not keep pointers into them.
    std::set<const void*> live;
    CollectLive(tree.Root(), live);
    // Stored pointers are looked up by address and not followed, as the object may be gone. The
    // touch itself stays, and Usable turns down its null handlers until it ends.
    for (auto& [id, s] : pointers) {
        if (s.pressHandler && live.count(s.pressHandler) == 0) {
            s.pressHandler = nullptr;
        }
        if (s.dragHandler && live.count(s.dragHandler) == 0) {
            s.dragHandler = nullptr;
        }
        if (s.data.PressElement && live.count(s.data.PressElement) == 0) {
            s.data.PressElement = nullptr;
        }
        if (s.data.PressCamera && live.count(s.data.PressCamera) == 0) {
            s.data.PressCamera = nullptr;
        }
    }
}

Vector2 InputSystem::ScreenPointOf(const Element& element) const {
    SceneTree* tree = element.GetTree();
    if (tree == nullptr) {
        return {};
    }
    Vector2 centreWorld = element.LocalToWorld().Apply((element.RectMin() + element.RectMax()) * 0.5f);
    Camera* fallback = nullptr;
    for (Camera* camera : ScreenCameras(*tree)) {
        if (!camera->Draws(element)) {
            continue;
        }
        Vector2 p = camera->WorldToScreen(centreWorld, ScreenSize);
        Rect r = camera->PixelRect(ScreenSize);
        // The first camera that draws the element and has its centre inside its rectangle wins.
        // Failing that, the first that draws it is used, then the main camera, and with no camera
        // the world point comes back unchanged.
        if (r.Contains(p)) {
            return p;
        }
        if (fallback == nullptr) {
            fallback = camera;
        }
    }
    Camera* main = MainCamera(*tree);
    Camera* use = fallback ? fallback : main;
    return use ? use->WorldToScreen(centreWorld, ScreenSize) : centreWorld;
}

Vector2 InputSystem::CanvasToScreen(SceneTree& tree, Vector2 canvas) const {
    Camera* main = MainCamera(tree);
    Rect r = main ? main->PixelRect(ScreenSize) : Rect{0, 0, ScreenSize.x, ScreenSize.y};
    // The canvas is 1920 by 1080 and is mapped onto the main camera's rectangle: with x 240 and
    // width 1440, canvas x 480 gives 240 + 0.25 * 1440 = 600.
    return {r.x + canvas.x / 1920.0f * r.width, r.y + canvas.y / 1080.0f * r.height};
}

} // namespace zb
