#pragma once
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace zb {
class Animator;
class Camera;
}

// Keeps an avatar's own camera off while the avatar is idle: the camera draws into a texture shown by a raw
// image beside it, the texture keeps the last frame, and the raw image's slow breathing clip keeps the idle
// picture alive. A reaction switches the camera on for the length of its clip.
class AvatarCamera : public zb::Component {
public:
    enum RawImageAnimStates { BREATHING = 0, IDLE = 1 };

    zb::Animator* rawImageAnimator = nullptr;  // of the raw image, parameter "AnimState"

    // On: the camera runs and the picture holds still. Off: the camera stops after one more short look and
    // the picture breathes.
    void SetState(bool isActive);

    zb::Camera* GetCamera() const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    zb::Sequence StopCamera();
};
