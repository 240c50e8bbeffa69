#pragma once
#include <string>

#include "engine/core/Action.h"
#include "engine/core/Component.h"

namespace zb {
class Animator;
}

// One entry of the minigames menu: a hexagon picture that now and then shines to catch the child's eye. Its
// animator ("AnimState") plays IDLE or SHINE; the clips call OnShowEnd and OnShineEnd.
class MenuItem : public zb::Component {
public:
    enum AnimState { IDLE = 0, SHINE = 1 };

    zb::Action<> OnShow;
    zb::Action<> OnShine;

    // Writes the entry's "AnimState" and restarts that clip at once.
    void Play(AnimState state);
    int CurrentAnimState() const;

    // Clip callbacks.
    void OnShowEnd();
    void OnShineEnd();

    // Touches on the (nearly) transparent corners of the entry's pictures pass through.
    void Awake() override;

private:
    zb::Animator* Animator() const;
};
