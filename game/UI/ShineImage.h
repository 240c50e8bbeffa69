#pragma once
#include <map>
#include <string>

#include "engine/core/Component.h"

namespace zb {
class Image;
}

// A band of light sweeping across an image (the deck cup). The three values are driven by the element's
// animations; after the animations of each frame, the values that changed are written to the image's shine
// material, and only those. The band itself is the optional child "Shine": placed across the image by the
// location, as wide as the width and as bright as the strength; in calm mode it is not shown.
class ShineImage : public zb::Component {
public:
    zb::Image* image = nullptr;

    float _shineStrength = 2.0f;   // 1..10
    float _shineLocation = 0.0f;   // 0..1
    float _shineWidth = 0.01f;     // 0..1

    // The shine material's parameters ("_ShineStrength", "_ShineLocation", "_ShineWidth").
    std::map<std::string, float> Material{{"_ShineStrength", 2.0f}, {"_ShineLocation", 0.0f}, {"_ShineWidth", 0.01f}};
    int MaterialWrites() const { return materialWrites; }

    void Awake() override;
    void LateUpdate() override;

protected:
    float _shineStrengthActualValue = 0.0f;
    float _shineLocationActualValue = 0.0f;
    float _shineWidthActualValue = 0.0f;

private:
    void Write(const std::string& name, float value);
    void PlaceBand();
    int materialWrites = 0;
    bool calmShown = false;  // the band was last placed for calm mode (hidden)
};
