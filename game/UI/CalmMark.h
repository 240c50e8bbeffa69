#pragma once
#include "engine/core/Component.h"

// A still picture that stands in for moving sparkles in calm mode (the star over the card whose turn it is):
// placed under the element of a particle emitter, it is seen only while calm mode is on and that emitter emits.
// Both are read at every frame.
class CalmMark : public zb::Component {
public:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Show();
};
