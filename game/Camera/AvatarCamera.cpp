/*
 * Keeps an avatar's camera rendering while the avatar is active and otherwise runs it just long
 * enough to leave a picture in its target texture. SetState switches between the two and passes
 * the matching state to the animator of a neighbouring RawImage. Update asks for a single render
 * whenever the texture does not exist.
 */
#include "game/Camera/AvatarCamera.h"

#include "engine/anim/Animator.h"
#include "engine/core/Element.h"
#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/ui/RawImage.h"

zb::Camera* AvatarCamera::GetCamera() const { return GetElement()->GetComponent<zb::Camera>(); }

void AvatarCamera::Awake() {
    if (zb::Element* parent = GetElement()->GetParent()) {
        // The search goes on past a RawImage that has no Animator; if none is found the pointer
        // stays null and SetState leaves the animation alone.
        for (size_t i = 0; i < parent->ChildCount() && !rawImageAnimator; ++i) {
            zb::Element* child = parent->GetChild(i);
            if (child->GetComponent<zb::RawImage>()) {
                rawImageAnimator = child->GetComponent<zb::Animator>();
            }
        }
    }
    StartSequence("StopCamera", StopCamera());
}

void AvatarCamera::OnEnable() { StartSequence("StopCamera", StopCamera()); }

void AvatarCamera::SetState(bool isActive) {
    if (isActive) {
        // A pending StopCamera would otherwise switch the camera off again up to 0.1 s after this.
        StopSequence("StopCamera");
        if (zb::Camera* camera = GetCamera()) {
            camera->SetEnabled(true);
        }
    } else {
        StartSequence("StopCamera", StopCamera());
    }
    if (rawImageAnimator) {
        rawImageAnimator->SetInteger("AnimState", isActive ? IDLE : BREATHING);
    }
}

void AvatarCamera::Update() {
    // The texture was lost (or never made): draw the picture once by hand, even with the camera off.
    zb::Camera* camera = GetCamera();
    // The IsRenderRequested test keeps the warning and the request from repeating while one is
    // still waiting.
    if (camera && camera->TargetTexture && !camera->TargetTexture->IsCreated() && !camera->IsRenderRequested()) {
        zb::Log::Warning("Rendertexture is not created!!!!");
        camera->RequestRender();
    }
}

// The camera is enabled first, even if it was off, so that it can draw during the 0.1 s before it
// is disabled.
zb::Sequence AvatarCamera::StopCamera() {
    zb::Camera* camera = GetCamera();
    if (camera) {
        camera->SetEnabled(true);
    }
    co_await zb::Wait(0.1);
    if (camera) {
        camera->SetEnabled(false);
    }
}
