#pragma once
#include <optional>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/ui/KeyPress.h"

namespace zb {

class Component;
class Element;
class FocusRing;
class InputSystem;
class SceneTree;

// Play without touch: the focus a keyboard or a switch moves over what a finger could tap now, shown by the
// scene's FocusRing.
//
// The targets are the parts the pointer handlers offer (IPointerHandler::AddFocusTargets: usable buttons, a
// carousel's side panels) that a touch would reach: active, at least half visible, with a point inside their own
// rectangle and inside the window where the topmost thing under it hands the touch to that very handler.
// So nothing hidden, switched off, covered by a popup or outside the picture is ever focused.
//
// Tab goes through the targets in reading order (rows from the top, each from the left; Shift+Tab back, both
// wrap round); an arrow goes to the nearest target that way (none: the focus stays). The ring appears with
// the first key (on the target focused before, if it is still one, else on the first, the last for Shift+Tab),
// and a touch hides it again, so touch players never see it. When a popup comes over the focused target the
// focus goes to the popup's first target, and back to it once the popup has gone; when the focused target
// stops being one otherwise (it is used up, the screen changes), the focus goes to the target nearest to where
// it was, as soon as there is one.
class KeyboardFocus {
public:
    struct Target {
        Element* element = nullptr;    // what the ring goes round
        Component* handler = nullptr;  // the pointer handler a tap there reaches
        Rect screen;                   // the element's rectangle on the window (pixels)
        Vector2 touchPoint;            // where a tap reaches it (window pixels)
    };

    explicit KeyboardFocus(const InputSystem& input) : input(input) {}
    KeyboardFocus(const KeyboardFocus&) = delete;
    KeyboardFocus& operator=(const KeyboardFocus&) = delete;

    // Every target a key may focus now, in reading order.
    std::vector<Target> Targets(SceneTree& tree) const;
    // The element as a target of that handler now, or nothing when a touch could not reach it.
    std::optional<Target> Reach(SceneTree& tree, Element& element, Component& handler) const;

    // Tab, Shift+Tab and the arrows move the focus (the first key only shows it); Enter and Space give the
    // point to tap the focused target at. Escape is not the focus's (it is Back).
    std::optional<Vector2> OnKey(SceneTree& tree, KeyPress key);
    // Each input phase while it is shown: keeps the focus on a target and the ring round it.
    void Keep(SceneTree& tree);
    // A touch: the ring goes until the next key.
    void Hide(SceneTree& tree);

    bool IsShown() const { return shown; }
    // The focused element while the ring shows it, if it is still in the tree (null otherwise); between
    // frames it may have been removed since the focus last looked.
    Element* Focused(SceneTree& tree) const;

private:
    // An element a handler offers as a target.
    struct Offer {
        Element* element = nullptr;
        Component* handler = nullptr;
        bool operator==(const Offer&) const = default;
    };

    void FocusOn(SceneTree& tree, const Target& target);
    void Lose(SceneTree& tree);
    // What the handlers of the running tree offer now, reachable or not. Whether something remembered is still
    // there is asked of this list, pointers only compared, never followed: an element removed meanwhile is
    // no harm.
    static std::vector<Offer> Offers(SceneTree& tree);
    static bool IsOffered(const std::vector<Offer>& offers, const Offer& offer);
    // Whether the element is in the tree, active or not (pointers only compared).
    static bool IsLive(SceneTree& tree, const Element* element);
    // Whether something drawn over it (a popup, not what it lay on) now takes a touch at that point.
    bool IsCoveredAt(SceneTree& tree, const Element& element, Vector2 point) const;
    // Whether a comes after b in drawing order (depth-first, hierarchy order), so it lies over it.
    static bool DrawnAfter(const Element& a, const Element& b);
    static FocusRing* RingOf(SceneTree& tree);
    static int IndexOf(const std::vector<Target>& targets, const Element* element, const Component* handler);
    static int Nearest(const std::vector<Target>& targets, Vector2 from);
    static int NearestToward(const std::vector<Target>& targets, int from, Vector2 direction);

    const InputSystem& input;
    bool shown = false;
    Element* focused = nullptr;  // null while shown when nothing can be focused
    Component* focusedHandler = nullptr;
    // The focus of the last time the ring showed (pointers only compared), and where it was on the window.
    Element* remembered = nullptr;
    Component* rememberedHandler = nullptr;
    Vector2 lastCentre;
    Vector2 lastTouchPoint;
    // Focused targets a popup came over, the latest last: the focus goes back to them as the popups go.
    static constexpr size_t MaxCovered = 8;
    std::vector<Offer> covered;
    bool readFromTop = false;  // a popup came over the focus: the next one is the popup's first target
};

} // namespace zb
