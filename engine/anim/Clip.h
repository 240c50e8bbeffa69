#pragma once
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace zb {

class Element;

// One animatable property of an element (or of the Graphic on it, for the colour channels).
// Custom writes a value through a setter the scene gives (a field of a game component).
enum class ClipProperty { PositionX, PositionY, ScaleX, ScaleY, Rotation, ColorR, ColorG, ColorB, ColorA, Alpha, Active, Custom };

// Keyframes for the builder: a time in seconds from the start of the clip and a value.
struct Key {
    float time = 0.0f;
    float value = 0.0f;
};
struct Key2 {
    float time = 0.0f;
    Vector2 value;
};
struct KeyColor {
    float time = 0.0f;
    Color value;
};
struct KeyBool {
    float time = 0.0f;
    bool value = true;
};

// An animation clip: keyframed tracks on the animator's element or on descendants found by path, and events.
//
// A track's path is relative to the animator's element ("" is the element itself, "Front/Image" a descendant).
// Between two keyframes the value follows the track's ease; before the first key it holds the first value and
// after the last key the last value. `Active` tracks always step. Colour tracks write the colour of the Graphic
// (Image, Text, RawImage) on the target element.
//
// Events are raised in time order as the animator's play head passes them, each once per play, including an
// event exactly at the clip's end and events at time 0 (raised by the first step or evaluation of the play).
//
//   Clip& show = animator->AddState(SHOW, "Show", 0.4f);
//   show.Scale("", {{0, 0}, {0.4f, 1}}, Ease::OutBack).Event(0.4f, [card] { card->OnShowEnd(); });
class Clip {
public:
    struct Curve {
        std::string path;
        ClipProperty property = ClipProperty::PositionX;
        Ease ease = Ease::Linear;
        std::vector<Key> keys;  // sorted by time
        bool warned = false;    // the target was missing once already
        std::function<void(Element&, float)> setter;  // Custom curves only
    };
    struct ClipEvent {
        float time = 0.0f;
        std::function<void()> callback;
    };

    Clip(std::string name, float length);

    std::string Name;
    float Length;
    // Plays again from the start when it ends (idle clips). A clip of length 0 never loops.
    bool Loop = false;
    // Ambient motion (a looping clip is, unless told otherwise): drawn at the ambient frame rate, and frozen
    // while ambient motion is paused. A clip with events is never frozen: its events may drive the game.
    bool IsAmbient = false;
    // When the clip ends (and does not loop) the animator moves to this state and writes its value into the
    // selecting parameter.
    std::optional<int> NextState;
    // How many times faster the clip plays while motion is reduced (see ReducedMotion): moves and openings
    // that should be over sooner say so; 1 keeps the clip's own pace.
    float CalmSpeed = 1.0f;

    // Builder. Each returns the clip so calls chain.
    Clip& Track(const std::string& path, ClipProperty property, std::initializer_list<Key> keys, Ease ease = Ease::Linear);
    Clip& Track(const std::string& path, ClipProperty property, std::vector<Key> keys, Ease ease = Ease::Linear);
    Clip& Position(const std::string& path, std::initializer_list<Key2> keys, Ease ease = Ease::Linear);
    Clip& PositionX(const std::string& path, std::initializer_list<Key> keys, Ease ease = Ease::Linear);
    Clip& PositionY(const std::string& path, std::initializer_list<Key> keys, Ease ease = Ease::Linear);
    // Uniform scale (x and y together).
    Clip& Scale(const std::string& path, std::initializer_list<Key> keys, Ease ease = Ease::Linear);
    Clip& ScaleXY(const std::string& path, std::initializer_list<Key2> keys, Ease ease = Ease::Linear);
    Clip& ScaleX(const std::string& path, std::initializer_list<Key> keys, Ease ease = Ease::Linear);
    Clip& ScaleY(const std::string& path, std::initializer_list<Key> keys, Ease ease = Ease::Linear);
    Clip& Rotation(const std::string& path, std::initializer_list<Key> keys, Ease ease = Ease::Linear);
    // The element's Alpha (multiplies its whole subtree).
    Clip& Alpha(const std::string& path, std::initializer_list<Key> keys, Ease ease = Ease::Linear);
    // The Graphic's colour, all four channels.
    Clip& Colour(const std::string& path, std::initializer_list<KeyColor> keys, Ease ease = Ease::Linear);
    Clip& Active(const std::string& path, std::initializer_list<KeyBool> keys);
    // Any float of the target element, written by `set` (for example a field of a game component:
    // `c.Custom("Cup", [](Element& e, float v) { e.GetComponent<ShineImage>()->_shineLocation = v; }, keys)`).
    Clip& Custom(const std::string& path, std::function<void(Element&, float)> set, std::initializer_list<Key> keys,
                 Ease ease = Ease::Linear);
    // An event at a time in seconds (clamped to 0..Length).
    Clip& Event(float time, std::function<void()> callback);
    Clip& AddEvent(float time, std::function<void()> callback) { return Event(time, std::move(callback)); }
    Clip& Looping(bool value = true) {
        Loop = value;
        IsAmbient = value;
        return *this;
    }
    Clip& Ambient(bool value = true) {
        IsAmbient = value;
        return *this;
    }
    Clip& Then(int state) { NextState = state; return *this; }
    Clip& Calm(float speed) {
        CalmSpeed = speed;
        return *this;
    }

    // Writes every track's value at `time` onto the element tree under `root`.
    void Apply(Element& root, float time);
    // A curve's value at a time (used by Apply; public for tests).
    static float Sample(const Curve& curve, float time);
    static float Sample(const Curve& curve, float time, Ease ease);

    const std::vector<Curve>& Curves() const { return curves; }
    const std::vector<ClipEvent>& Events() const { return events; }  // sorted by time, stable

private:
    std::vector<Curve> curves;
    std::vector<ClipEvent> events;
};

} // namespace zb
