/*
 * Builds keyframed clips and writes their values onto an element tree. The builder methods break
 * vector, colour and on/off keys into curves that each carry one float, and all of them end in the
 * Track overload that takes a vector, which sorts the keys. Apply then samples each curve at the
 * given time and writes the result to the element found by the curve's path, or to the Graphic on
 * it. Events are only stored here, sorted by time; Apply raises none of them.
 */
#include "engine/anim/Clip.h"

#include <algorithm>

#include "engine/anim/ReducedMotion.h"
#include "engine/core/Element.h"
#include "engine/core/Log.h"
#include "engine/graphics/Graphic.h"

namespace zb {

// A negative length becomes 0, which also keeps the range 0..Length valid for the clamp in Event.
Clip::Clip(std::string name, float length) : Name(std::move(name)), Length(std::max(0.0f, length)) {}

Clip& Clip::Track(const std::string& path, ClipProperty property, std::initializer_list<Key> keys, Ease ease) {
    return Track(path, property, std::vector<Key>(keys), ease);
}

Clip& Clip::Track(const std::string& path, ClipProperty property, std::vector<Key> keys, Ease ease) {
    // No curve is stored without keys, because Sample reads the first and last key without
    // checking that they exist.
    if (keys.empty()) {
        return *this;
    }
    auto earlier = [](const Key& a, const Key& b) { return a.time < b.time; };
    // The stable sort keeps keys of equal time in the order written, which makes a jump possible:
    // with {0, 0}, {0.2, 0}, {0.2, 1}, {0.4, 1} the value is 0 just before 0.2 and 1 from 0.2 on.
    if (!std::is_sorted(keys.begin(), keys.end(), earlier)) {  // as written, mostly: no sort buffer then
        std::stable_sort(keys.begin(), keys.end(), earlier);
    }
    Curve& curve = curves.emplace_back();
    curve.path = path;
    curve.property = property;
    // Whatever ease was passed, on/off curves step. A ramp from 0 to 1 would pass the 0.5
    // threshold in Apply somewhere between the two keys instead of at the later one.
    curve.ease = property == ClipProperty::Active ? Ease::Step : ease;
    curve.keys = std::move(keys);
    return *this;
}

namespace {
// Takes one component out of each key and keeps its time, so the x and y curves share the same key
// times and stay in step.
std::vector<Key> Axis(std::initializer_list<Key2> keys, bool x) {
    std::vector<Key> out;
    for (const Key2& k : keys) {
        out.push_back({k.time, x ? k.value.x : k.value.y});
    }
    return out;
}
// The channel is an index in the order r, g, b, a and must be 0 to 3.
std::vector<Key> Channel(std::initializer_list<KeyColor> keys, int channel) {
    std::vector<Key> out;
    for (const KeyColor& k : keys) {
        const float values[4] = {k.value.r, k.value.g, k.value.b, k.value.a};
        out.push_back({k.time, values[channel]});
    }
    return out;
}
} // namespace

Clip& Clip::Position(const std::string& path, std::initializer_list<Key2> keys, Ease ease) {
    Track(path, ClipProperty::PositionX, Axis(keys, true), ease);
    return Track(path, ClipProperty::PositionY, Axis(keys, false), ease);
}
Clip& Clip::PositionX(const std::string& path, std::initializer_list<Key> keys, Ease ease) {
    return Track(path, ClipProperty::PositionX, keys, ease);
}
Clip& Clip::PositionY(const std::string& path, std::initializer_list<Key> keys, Ease ease) {
    return Track(path, ClipProperty::PositionY, keys, ease);
}
Clip& Clip::Scale(const std::string& path, std::initializer_list<Key> keys, Ease ease) {
    Track(path, ClipProperty::ScaleX, keys, ease);
    return Track(path, ClipProperty::ScaleY, keys, ease);
}
Clip& Clip::ScaleXY(const std::string& path, std::initializer_list<Key2> keys, Ease ease) {
    Track(path, ClipProperty::ScaleX, Axis(keys, true), ease);
    return Track(path, ClipProperty::ScaleY, Axis(keys, false), ease);
}
Clip& Clip::ScaleX(const std::string& path, std::initializer_list<Key> keys, Ease ease) {
    return Track(path, ClipProperty::ScaleX, keys, ease);
}
Clip& Clip::ScaleY(const std::string& path, std::initializer_list<Key> keys, Ease ease) {
    return Track(path, ClipProperty::ScaleY, keys, ease);
}
Clip& Clip::Rotation(const std::string& path, std::initializer_list<Key> keys, Ease ease) {
    return Track(path, ClipProperty::Rotation, keys, ease);
}
Clip& Clip::Alpha(const std::string& path, std::initializer_list<Key> keys, Ease ease) {
    return Track(path, ClipProperty::Alpha, keys, ease);
}
// Four separate curves, one per channel; Apply merges each into the Graphic's current colour.
Clip& Clip::Colour(const std::string& path, std::initializer_list<KeyColor> keys, Ease ease) {
    Track(path, ClipProperty::ColorR, Channel(keys, 0), ease);
    Track(path, ClipProperty::ColorG, Channel(keys, 1), ease);
    Track(path, ClipProperty::ColorB, Channel(keys, 2), ease);
    return Track(path, ClipProperty::ColorA, Channel(keys, 3), ease);
}
Clip& Clip::Active(const std::string& path, std::initializer_list<KeyBool> keys) {
    std::vector<Key> out;
    for (const KeyBool& k : keys) {
        // The values 1 and 0 lie on either side of the 0.5 threshold that Apply uses to turn the
        // float back into a bool.
        out.push_back({k.time, k.value ? 1.0f : 0.0f});
    }
    return Track(path, ClipProperty::Active, std::move(out), Ease::Step);
}

Clip& Clip::Custom(const std::string& path, std::function<void(Element&, float)> set,
                   std::initializer_list<Key> keys, Ease ease) {
    size_t before = curves.size();
    Track(path, ClipProperty::Custom, keys, ease);
    // Track adds nothing when the keys are empty. Without this test the setter would then replace
    // that of an earlier curve, or back() would be called on an empty vector.
    if (curves.size() > before) {
        curves.back().setter = std::move(set);
    }
    return *this;
}

Clip& Clip::Event(float time, std::function<void()> callback) {
    ClipEvent e;
    // Times outside the clip move to its nearest end: with Length 0.4, an event at 0.5 is stored
    // at 0.4. The length is the one at the time of this call.
    e.time = std::clamp(time, 0.0f, Length);
    e.callback = std::move(callback);
    // The upper bound places the event after those already stored for the same time, so events of
    // equal time keep the order in which they were added.
    auto at = std::upper_bound(events.begin(), events.end(), e.time,
                               [](float t, const ClipEvent& other) { return t < other.time; });
    events.insert(at, std::move(e));
    return *this;
}

float Clip::Sample(const Curve& curve, float time) { return Sample(curve, time, curve.ease); }

// Needs at least one key and keys sorted by time; Track ensures both. The ease is a separate
// argument so that Apply can replace it for one call without changing the curve.
float Clip::Sample(const Curve& curve, float time, Ease ease) {
    const auto& keys = curve.keys;
    // The two end tests also protect the search below: past them, some key is later than `time`
    // and the first key is not, so both `after` and the key before it exist.
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // The segment holding `time`: the first key later than it, and the one before.
    auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *after;
    const Key& a = *(after - 1);
    float span = b.time - a.time;
    if (span <= 0.0f) {
        return b.value;
    }
    // With keys {0, 10} and {0.4, 20} at time 0.1, the segment is a quarter done; OutQuad turns
    // 0.25 into 0.4375, which gives 14.375.
    float progress = ApplyEase(ease, (time - a.time) / span);
    return a.value + (b.value - a.value) * progress;
}

// Curves are written in the order they were added, so of two curves on the same property and
// element the later one wins.
void Clip::Apply(Element& root, float time) {
    const bool calm = ReducedMotion::IsOn();
    for (Curve& curve : curves) {
        // The path is looked up on each call rather than kept, so no pointer to an element
        // outlives the call.
        Element* target = curve.path.empty() ? &root : root.Find(curve.path);
        if (target == nullptr) {
            // The flag belongs to the curve and also covers the missing Graphic below, so a curve
            // logs at most one warning although Apply may run every frame.
            if (!curve.warned) {
                curve.warned = true;
                Log::Warning("clip '" + Name + "': no element '" + curve.path + "' under '" + root.GetPath() + "'");
            }
            continue;
        }
        // Calm: a pop-in settles on its value without overshooting it.
        float v = Sample(curve, time, calm && curve.ease == Ease::OutBack ? Ease::OutCubic : curve.ease);
        switch (curve.property) {
        case ClipProperty::PositionX: target->Position.x = v; break;
        case ClipProperty::PositionY: target->Position.y = v; break;
        case ClipProperty::ScaleX: target->Scale.x = v; break;
        case ClipProperty::ScaleY: target->Scale.y = v; break;
        case ClipProperty::Rotation: target->Rotation = v; break;
        case ClipProperty::Alpha: target->Alpha = v; break;
        case ClipProperty::Active: target->SetActive(v >= 0.5f); break;
        case ClipProperty::Custom:
            if (curve.setter) {
                curve.setter(*target, v);
            }
            break;
        case ClipProperty::ColorR:
        case ClipProperty::ColorG:
        case ClipProperty::ColorB:
        case ClipProperty::ColorA: {
            Graphic* graphic = target->GetComponent<Graphic>();
            if (graphic == nullptr) {
                if (!curve.warned) {
                    curve.warned = true;
                    Log::Warning("clip '" + Name + "': nothing drawn on '" + target->GetPath() + "' to colour");
                }
                break;
            }
            // The colour is read, changed in one channel and written back, so channels without a
            // curve keep what they had.
            Color c = graphic->GetColor();
            if (curve.property == ClipProperty::ColorR) c.r = v;
            if (curve.property == ClipProperty::ColorG) c.g = v;
            if (curve.property == ClipProperty::ColorB) c.b = v;
            if (curve.property == ClipProperty::ColorA) c.a = v;
            graphic->SetColor(c);
            break;
        }
        }
    }
}

} // namespace zb
