/*
 * Turns keys into a focus that moves over the elements a touch could press. Targets gathers what
 * the pointer handlers offer, keeps what Reach can hit by probing the input system, and sorts the
 * rest into reading order; OnKey and Keep then choose one and hand it to FocusOn, which records it
 * and moves the ring. Target lists are rebuilt on demand, while the focus, its last position and
 * the stack of covered targets live on between calls. Remembered elements may have been removed
 * meanwhile, so their pointers are looked up in the running tree before they are followed.
 */
#include "engine/ui/KeyboardFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Element.h"
#include "engine/core/SceneTree.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/InputSystem.h"

namespace zb {

namespace {

// An element fainter than this is taken for hidden: a carousel's panel fading out at its side, a card or a
// popup not yet faded in. The focus goes only to what is plainly there.
constexpr float HiddenAlpha = 0.5f;

// Where in its rectangle a target is tried, as fractions of its half-size from the centre: the middle first,
// then round it (a card picture takes touches only on its drawn pixels).
constexpr Vector2 TryPoints[] = {{0, 0},     {0.4f, 0},     {-0.4f, 0},   {0, 0.4f},    {0, -0.4f},
                                 {0.4f, 0.4f}, {-0.4f, 0.4f}, {0.4f, -0.4f}, {-0.4f, -0.4f}};

Vector2 Centre(const Rect& r) { return r.Center(); }

// Rows from the top, each from the left: two targets share a row when their centres are closer in height
// than half the smaller of the two.
void SortInReadingOrder(std::vector<KeyboardFocus::Target>& targets) {
    std::stable_sort(targets.begin(), targets.end(), [](const auto& a, const auto& b) {
        return Centre(a.screen).y < Centre(b.screen).y;
    });
    std::vector<KeyboardFocus::Target> ordered;
    ordered.reserve(targets.size());
    size_t rowStart = 0;
    while (rowStart < targets.size()) {
        // A row is measured against its topmost target, not the previous one, so a staircase of
        // small steps cannot run together into one long row.
        const KeyboardFocus::Target& first = targets[rowStart];
        size_t rowEnd = rowStart + 1;
        while (rowEnd < targets.size()) {
            const KeyboardFocus::Target& next = targets[rowEnd];
            float gap = Centre(next.screen).y - Centre(first.screen).y;
            // With heights 100 and 60 the limit is 30 pixels: centres at 200 and 225 share a row,
            // while one at 235 starts the next.
            if (gap > 0.5f * std::min(first.screen.height, next.screen.height)) {
                break;
            }
            ++rowEnd;
        }
        std::stable_sort(targets.begin() + static_cast<long>(rowStart), targets.begin() + static_cast<long>(rowEnd),
                         [](const auto& a, const auto& b) { return Centre(a.screen).x < Centre(b.screen).x; });
        ordered.insert(ordered.end(), targets.begin() + static_cast<long>(rowStart),
                       targets.begin() + static_cast<long>(rowEnd));
        rowStart = rowEnd;
    }
    targets = std::move(ordered);
}

} // namespace

// Probes points of the element through the screen cameras, topmost first, and accepts the first
// one where a touch would press this very handler. The point found becomes the touch point, so a
// later tap goes where the probe succeeded.
std::optional<KeyboardFocus::Target> KeyboardFocus::Reach(SceneTree& tree, Element& element,
                                                           Component& handler) const {
    if (!element.IsActiveInHierarchy() || element.WorldAlpha() < HiddenAlpha) {
        return std::nullopt;
    }
    const Matrix2D toWorld = element.LocalToWorld();
    const Vector2 min = element.RectMin(), max = element.RectMax();
    const Vector2 centre = (min + max) * 0.5f, half = (max - min) * 0.5f;
    const Rect window{0, 0, input.ScreenSize.x, input.ScreenSize.y};
    for (Camera* camera : InputSystem::ScreenCameras(tree)) {
        if (!camera->Draws(element)) {
            continue;
        }
        const Rect view = camera->PixelRect(input.ScreenSize);
        for (Vector2 at : TryPoints) {
            Vector2 local{centre.x + at.x * half.x, centre.y + at.y * half.y};
            Vector2 screen = camera->WorldToScreen(toWorld.Apply(local), input.ScreenSize);
            // PressHandlerAt searches all the screen cameras itself, so a point that this camera
            // shows still fails when something in a higher camera takes the touch.
            if (!window.Contains(screen) || !view.Contains(screen) || input.PressHandlerAt(tree, screen) != &handler) {
                continue;
            }
            Target target{&element, &handler, {}, screen};
            // The touch point lies inside the rectangle, so starting from it cannot widen the box.
            // All four corners are taken because a rotated element's extremes may be at any of
            // them; the result is the upright box round them, not clipped to the window.
            Vector2 low = screen, high = screen;
            for (Vector2 corner : {min, Vector2{max.x, min.y}, max, Vector2{min.x, max.y}}) {
                Vector2 p = camera->WorldToScreen(toWorld.Apply(corner), input.ScreenSize);
                low = {std::min(low.x, p.x), std::min(low.y, p.y)};
                high = {std::max(high.x, p.x), std::max(high.y, p.y)};
            }
            target.screen = {low.x, low.y, high.x - low.x, high.y - low.y};
            return target;
        }
    }
    return std::nullopt;
}

std::vector<KeyboardFocus::Target> KeyboardFocus::Targets(SceneTree& tree) const {
    std::vector<Target> targets;
    for (const Offer& offer : Offers(tree)) {
        if (std::optional<Target> target = Reach(tree, *offer.element, *offer.handler)) {
            targets.push_back(*target);
        }
    }
    SortInReadingOrder(targets);
    return targets;
}

int KeyboardFocus::IndexOf(const std::vector<Target>& targets, const Element* element, const Component* handler) {
    for (size_t i = 0; i < targets.size(); ++i) {
        if (targets[i].element == element && targets[i].handler == handler) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Gives -1 for an empty list. On equal distances the earlier target in the list wins, as only a
// strictly smaller distance replaces the best.
int KeyboardFocus::Nearest(const std::vector<Target>& targets, Vector2 from) {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (size_t i = 0; i < targets.size(); ++i) {
        float distance = (Centre(targets[i].screen) - from).Length();
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// Splits the way to each target into a part along the arrow and a part across it, and takes the
// lowest score. The direction must be a unit vector for both to be in pixels.
int KeyboardFocus::NearestToward(const std::vector<Target>& targets, int from, Vector2 direction) {
    const Vector2 start = Centre(targets[static_cast<size_t>(from)].screen);
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (size_t i = 0; i < targets.size(); ++i) {
        Vector2 d = Centre(targets[i].screen) - start;
        float along = d.x * direction.x + d.y * direction.y;
        float across = std::fabs(d.x * direction.y - d.y * direction.x);
        // Less than one pixel forward counts as level or behind, so Right never picks a target
        // straight above or below.
        if (static_cast<int>(i) == from || along < 1.0f) {
            continue;
        }
        // Straight on counts more than near: the card beside before the one diagonally closer.
        float score = along + 2.0f * across;
        // For Right, a card 300 pixels straight across scores 300; one 150 across and 100 down
        // scores 150 + 200 = 350 and loses, though it is nearer.
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// Works on targets gathered afresh for this key. Nothing is tapped here: for Enter and Space the
// caller gets the point and makes the tap.
std::optional<Vector2> KeyboardFocus::OnKey(SceneTree& tree, KeyPress key) {
    using Key = KeyPress::Key;
    if (key.key == Key::Escape) {
        return std::nullopt;
    }
    std::vector<Target> targets = Targets(tree);
    if (targets.empty()) {
        shown = true;  // the ring comes round the first target there is
        Lose(tree);
        return std::nullopt;
    }
    const bool backwards = key.key == Key::Tab && key.shift;
    if (!shown || focused == nullptr) {
        // The remembered target counts only when the ring was hidden. If it was shown with nothing
        // focused, the key starts at an end of the list. Enter and Space also stop here, so the
        // first press shows the ring without tapping.
        int again = shown ? -1 : IndexOf(targets, remembered, rememberedHandler);
        shown = true;
        int first = again >= 0 ? again : backwards ? static_cast<int>(targets.size()) - 1 : 0;
        FocusOn(tree, targets[static_cast<size_t>(first)]);
        return std::nullopt;
    }
    int at = IndexOf(targets, focused, focusedHandler);
    // The focused target may have gone since the last Keep; the move then starts from the one
    // nearest its old place. The list is not empty here, so an index is found.
    if (at < 0) {
        at = Nearest(targets, lastCentre);
    }
    const int count = static_cast<int>(targets.size());
    int next = at;
    switch (key.key) {
    case Key::Tab:
        // Adding count - 1 steps back without going negative: with 5 targets, from 0 it gives 4,
        // whereas -1 % 5 would stay -1 in C++.
        next = (at + (backwards ? count - 1 : 1)) % count;
        break;
    case Key::Left:
    case Key::Right:
    case Key::Up:
    case Key::Down: {
        Vector2 direction = key.key == Key::Left    ? Vector2{-1, 0}
                            : key.key == Key::Right ? Vector2{1, 0}
                            : key.key == Key::Up    ? Vector2{0, -1}
                                                    : Vector2{0, 1};
        int toward = NearestToward(targets, at, direction);
        next = toward >= 0 ? toward : at;
        break;
    }
    case Key::Enter:
    case Key::Space:
        // Focusing again matters when the old target was replaced by the nearest one: the ring
        // then surrounds what the tap will hit.
        FocusOn(tree, targets[static_cast<size_t>(at)]);
        return targets[static_cast<size_t>(at)].touchPoint;
    case Key::Escape:
        break;
    }
    FocusOn(tree, targets[static_cast<size_t>(next)]);
    return std::nullopt;
}

std::vector<KeyboardFocus::Offer> KeyboardFocus::Offers(SceneTree& tree) {
    std::vector<Offer> offers;
    std::vector<Element*> offered;
    for (IPointerHandler* handler : tree.Root().GetComponentsInChildren<IPointerHandler>()) {
        // A handler is found by its interface, so the cast across to Component is what gives
        // access to its enabled state.
        auto* component = dynamic_cast<Component*>(handler);
        if (component == nullptr || !component->IsActiveAndEnabled()) {
            continue;
        }
        offered.clear();
        handler->AddFocusTargets(offered);
        for (Element* element : offered) {
            offers.push_back({element, component});
        }
    }
    return offers;
}

bool KeyboardFocus::IsOffered(const std::vector<Offer>& offers, const Offer& offer) {
    return std::find(offers.begin(), offers.end(), offer) != offers.end();
}

// Asks the offers, not Reach, so being covered by a popup does not by itself make this null.
Element* KeyboardFocus::Focused(SceneTree& tree) const {
    if (!shown || focused == nullptr) {
        return nullptr;
    }
    return IsOffered(Offers(tree), {focused, focusedHandler}) ? focused : nullptr;
}

bool KeyboardFocus::IsLive(SceneTree& tree, const Element* element) {
    std::vector<const Element*> open{&tree.Root()};
    while (!open.empty()) {
        const Element* e = open.back();
        open.pop_back();
        if (e == element) {
            return true;
        }
        for (size_t i = 0; i < e->ChildCount(); ++i) {
            open.push_back(e->GetChild(i));
        }
    }
    return false;
}

// Both paths run from the element up to the root, so they are compared from their far ends. Where
// they part, the two entries are siblings and their order decides.
bool KeyboardFocus::DrawnAfter(const Element& a, const Element& b) {
    // The paths from the root; the first place they part says which comes later in the walk.
    std::vector<const Element*> pathA, pathB;
    for (const Element* e = &a; e != nullptr; e = e->GetParent()) {
        pathA.push_back(e);
    }
    for (const Element* e = &b; e != nullptr; e = e->GetParent()) {
        pathB.push_back(e);
    }
    auto ia = pathA.rbegin(), ib = pathB.rbegin();
    while (ia != pathA.rend() && ib != pathB.rend() && *ia == *ib) {
        ++ia;
        ++ib;
    }
    if (ia == pathA.rend()) {
        return false;  // a is b or holds it: b is drawn after a, or they are one
    }
    if (ib == pathB.rend()) {
        return true;  // b holds a: a is drawn after its ancestor
    }
    return (*ia)->GetSiblingIndex() > (*ib)->GetSiblingIndex();
}

// A hit on the element itself or on one of its ancestors does not count as covering, and neither
// does an empty point.
bool KeyboardFocus::IsCoveredAt(SceneTree& tree, const Element& element, Vector2 point) const {
    InputSystem::Hit hit = input.Raycast(tree, point);
    return hit.element != nullptr && DrawnAfter(*hit.element, element);
}

void KeyboardFocus::Keep(SceneTree& tree) {
    if (!shown) {
        return;
    }
    if (focused != nullptr) {
        // The offers are checked first because this only compares pointers; Reach follows them, so
        // it must wait until the pair is known to be in the tree.
        if (IsOffered(Offers(tree), {focused, focusedHandler})) {
            if (std::optional<Target> target = Reach(tree, *focused, *focusedHandler)) {
                FocusOn(tree, *target);
                return;
            }
        }
        // Lost. Something drawn over where it was is a popup (its screen may have switched its buttons off
        // meanwhile): the focus comes back to it once it can be reached again.
        if (IsLive(tree, focused) && IsCoveredAt(tree, *focused, lastTouchPoint)) {
            covered.push_back({focused, focusedHandler});
            // A ninth covered target pushes out the oldest, so the latest popups still find their
            // way back.
            if (covered.size() > MaxCovered) {
                covered.erase(covered.begin());
            }
            // Stays set until FocusOn clears it, so a popup that takes several frames to fade in
            // is still read from its top.
            readFromTop = true;
        }
        Lose(tree);
    }
    // Removed elements must go before the last entry is followed below.
    std::erase_if(covered, [&](const Offer& offer) { return !IsLive(tree, offer.element); });
    if (!covered.empty()) {
        // Only the latest entry is tried; older ones wait beneath it, so nested popups give the
        // focus back in reverse order.
        if (std::optional<Target> target = Reach(tree, *covered.back().element, *covered.back().handler)) {
            covered.pop_back();
            FocusOn(tree, *target);
            return;
        }
    }
    std::vector<Target> targets = Targets(tree);
    if (targets.empty()) {
        return;
    }
    // A popup is read from its top; anything else goes on from the target nearest to where the focus was.
    FocusOn(tree, targets[readFromTop ? 0 : static_cast<size_t>(Nearest(targets, lastCentre))]);
}

// The single place where a target becomes the focus, so the remembered pair, the last positions
// and the ring stay in step.
void KeyboardFocus::FocusOn(SceneTree& tree, const Target& target) {
    focused = target.element;
    focusedHandler = target.handler;
    remembered = focused;
    rememberedHandler = focusedHandler;
    lastCentre = Centre(target.screen);
    lastTouchPoint = target.touchPoint;
    readFromTop = false;
    if (FocusRing* ring = RingOf(tree)) {
        ring->Surround(focused);
    }
}

// Leaves the remembered pair and last positions alone: Keep needs them to find the nearest target,
// and OnKey to bring the ring back where it was.
void KeyboardFocus::Lose(SceneTree& tree) {
    focused = nullptr;
    focusedHandler = nullptr;
    if (FocusRing* ring = RingOf(tree)) {
        ring->Hide();
    }
}

void KeyboardFocus::Hide(SceneTree& tree) {
    if (!shown) {
        return;
    }
    shown = false;
    // Covered targets are dropped so that a later key does not pull the focus back to one from
    // before the touch.
    covered.clear();
    readFromTop = false;
    Lose(tree);
}

// Looked up on each call, so no pointer to the ring is held; callers do without it when the tree
// has none.
FocusRing* KeyboardFocus::RingOf(SceneTree& tree) { return tree.Root().GetComponentInChildren<FocusRing>(true); }

} // namespace zb
