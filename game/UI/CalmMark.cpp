/*
 * Sets its element's alpha to 1 or 0 from the parent's emitter and the calm mode setting; with no
 * parent or no emitter there it stays hidden.
 */
#include "game/UI/CalmMark.h"

#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Element.h"
#include "game/SettingsContoller.h"

void CalmMark::OnEnable() { Show(); }

void CalmMark::LateUpdate() { Show(); }

void CalmMark::Show() {
    zb::Element* parent = GetElement()->GetParent();
    const zb::ParticleEmitter* sparkles = parent != nullptr ? parent->GetComponent<zb::ParticleEmitter>() : nullptr;
    const bool emitting = sparkles != nullptr && sparkles->Emitting;
    GetElement()->Alpha = emitting && SettingsContoller::GetCalmModeState() ? 1.0f : 0.0f;
}
