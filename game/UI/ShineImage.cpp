/*
 * Copies animated shine values into the material and positions the light band from what the
 * material then holds. Awake takes the starting values and places the band once; LateUpdate then
 * acts only on differences.
 */
#include "game/UI/ShineImage.h"

#include <algorithm>

#include "engine/core/Element.h"
#include "engine/ui/Image.h"
#include "game/SettingsContoller.h"

void ShineImage::Awake() {
    if (!image) {
        image = GetElement()->GetComponent<zb::Image>();
    }
    // The baselines come from the material and not from the animated fields, so a field that
    // already differs is written on the first LateUpdate.
    _shineStrengthActualValue = Material["_ShineStrength"];
    _shineLocationActualValue = Material["_ShineLocation"];
    _shineWidthActualValue = Material["_ShineWidth"];
    calmShown = SettingsContoller::GetCalmModeState();
    PlaceBand();
}

void ShineImage::LateUpdate() {
    bool changed = false;
    if (_shineStrength != _shineStrengthActualValue) {
        _shineStrengthActualValue = _shineStrength;
        Write("_ShineStrength", _shineStrength);
        changed = true;
    }
    if (_shineLocation != _shineLocationActualValue) {
        _shineLocationActualValue = _shineLocation;
        Write("_ShineLocation", _shineLocation);
        changed = true;
    }
    if (_shineWidth != _shineWidthActualValue) {
        _shineWidthActualValue = _shineWidth;
        Write("_ShineWidth", _shineWidth);
        changed = true;
    }
    const bool calm = SettingsContoller::GetCalmModeState();
    if (changed || calm != calmShown) {
        calmShown = calm;
        PlaceBand();
    }
}

void ShineImage::Write(const std::string& name, float value) {
    Material[name] = value;
    ++materialWrites;
}

void ShineImage::PlaceBand() {
    zb::Element* band = GetElement()->Find("Shine");
    if (!band) {
        return;
    }
    const zb::Vector2 size = GetElement()->Size;
    band->Position = {(Material["_ShineLocation"] - 0.5f) * size.x * 1.4f, 0.0f};
    band->Size = {std::max(4.0f, Material["_ShineWidth"] * size.x * 4.0f), size.y};
    // Calm mode: no shine, the band stays out of sight.
    band->Alpha = calmShown ? 0.0f : std::clamp((Material["_ShineStrength"] - 1.0f) / 9.0f * 0.8f + 0.15f, 0.0f, 1.0f);
}
