#pragma once
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace zb {
class Animator;
}

// One point of the progress path: a level still ahead, the one to play next, won, or just won. Also the base
// of the competition's player cards, which override SetState.
class LevelPoint : public zb::Component {
public:
    enum AnimationTypes { DEFAULT = 0, CURRENT = 1, ACTIVE = 2, ACTIVATE = 3 };

    zb::Animator* animator = nullptr;  // parameter "AnimState"

    // ACTIVATE plays the magic sound and its clip; CURRENT marks the point after a short delay (3 s right
    // after a won level, else the next frame) and only while the point is active; any other value is written
    // as it is (the path also writes 4 to every point when a competition starts).
    virtual void SetState(int type, bool isLevelCompleted);

protected:
    void SetAnimState(int value);

private:
    zb::Sequence StartCurrentAnimation(bool isLevelCompleted);
};
