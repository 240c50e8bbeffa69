/*
 * Shows the current deck's path and lets its characters wave. SetProgressPath picks and, if
 * needed, builds the deck's variant and collects its points, characters and cup;
 * UpdateProgressPath then gives them states from the deck's level. Update counts down to the next
 * wave, and IsHiAnimation is true until SetHiAnimationState ends it. After a change of deck
 * SetProgressPath must run before UpdateProgressPath, which otherwise keeps the points already
 * collected.
 */
#include "game/UI/Screens/ProgressPanel.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Element.h"
#include "engine/core/Random.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Time.h"
#include "game/Camera/CameraController.h"
#include "game/Camera/MainCamera.h"
#include "game/Decks/Decks.h"
#include "game/Games/Competition/CharacterAvatar.h"
#include "game/Games/Competition/CharacterCard.h"
#include "game/UI/LevelCup.h"
#include "game/UI/LevelPoint.h"

// With 3 variants deck type 4 uses variant 1; without variants the result is 0, which avoids a
// division by zero.
int ProgressPanel::VariantIndex(int deckType, int variants) { return variants > 0 ? deckType % variants : 0; }

void ProgressPanel::StartAnimation(int type) {
    GetElement()->SetActive(true);
    if (animator) {
        animator->SetInteger("AnimState", type);
        animator->PlayCurrent();
        animator->Evaluate();
    }
}

void ProgressPanel::SetProgressPath() {
    zb::Element* levels = GetElement()->Find("Levels");
    if (!levels || levels->ChildCount() == 0) {
        return;
    }
    const int count = static_cast<int>(levels->ChildCount());
    for (int i = 0; i < count; ++i) {
        levels->GetChild(i)->SetActive(false);
    }
    const int index = VariantIndex(static_cast<int>(Decks::GetCurrentDeck().Type()), count);
    zb::Element* variant = levels->GetChild(index);
    // Only an empty variant is built, so a later deck that shares it finds the finished path.
    if (variant->ChildCount() == 0 && BuildPath) {
        BuildPath(*variant, index);
    }
    variant->SetActive(true);
    LevelPoints = variant->GetComponentsInChildren<LevelPoint>(true);
    CharacterPoints = variant->GetComponentsInChildren<CharacterCard>(true);
    LevelCup = variant->GetComponentInChildren<::LevelCup>(true);
    for (CharacterCard* character : CharacterPoints) {
        character->InitAvatar(character->Type);
    }
}

void ProgressPanel::UpdateProgressPath(bool isLevelCompleted) {
    // Stopping the sequence also stops it from clearing the flag, so that is done by hand;
    // OnHiAnimationEnd is not raised for the wave cut short.
    StopSequence("SetHiAnimationState");
    IsHiAnimation = false;
    if (!LevelCup) {
        SetProgressPath();
    }
    const int level = Decks::GetCurrentDeck().Level();
    for (size_t index = 0; index < LevelPoints.size(); ++index) {
        const int i = static_cast<int>(index);
        LevelPoint* point = LevelPoints[index];
        const bool isCharacter = dynamic_cast<CharacterCard*>(point) != nullptr;
        if (i + 1 == level) {
            // Points count from 0 and levels from 1. With level 6 just reached, the sixth point
            // becomes current after the delay, the fifth gets 3 and the fourth, a character, gets
            // 4. At levels 5 and 9 the point just won is a character, which has no such clip to
            // wait for, so the delay is skipped.
            point->SetState(1, isLevelCompleted && level % 4 != 1);
        } else if (isCharacter) {
            point->SetState(4, false);
        } else if (i < level) {
            point->SetState(isLevelCompleted && i + 2 == level ? 3 : 2, false);
        } else {
            point->SetState(0, false);
        }
    }
    if (LevelCup) {
        LevelCup->UpdateState();
    }
}

void ProgressPanel::Hide() { StartAnimation(HIDE); }

void ProgressPanel::OnHideEnd() {
    // The panel is already inactive when the listeners of OnHide run.
    GetElement()->SetActive(false);
    OnHide.Invoke();
}

// At zero the next Update takes the waving branch instead of counting down.
void ProgressPanel::ShowHelloAnimation() { characterAvatarHelloAnimationRemaining = 0.0f; }

void ProgressPanel::RestartHelloCountdown() { characterAvatarHelloAnimationRemaining = firstHelloAnimationDelay; }

void ProgressPanel::Update() {
    if (CharacterPoints.empty()) {
        return;
    }
    zb::FrameDemand& demand = GetTree()->Demand();
    if (characterAvatarHelloAnimationRemaining > 0.0f) {
        characterAvatarHelloAnimationRemaining -= static_cast<float>(zb::Time::deltaTime);
        // A frame is requested for the moment the countdown ends. The clamp keeps an overshoot
        // from asking for a time in the past; the wave itself comes in the following Update.
        demand.WakeAt(zb::Time::PreciseTime() + std::max(0.0f, characterAvatarHelloAnimationRemaining));
        return;
    }
    // The next interval is drawn before the checks below, so a wave blocked by the camera or the
    // pause is dropped and the full wait starts again.
    characterAvatarHelloAnimationRemaining = zb::Random::Range(static_cast<float>(minIntervalCharacterAvatarHelloAnimation),
                                                               maxIntervalCharacterAvatarHelloAnimation);
    demand.WakeAt(zb::Time::PreciseTime() + characterAvatarHelloAnimationRemaining);
    MainCamera* rig = CameraController::MainCamera;
    if (rig && rig->IsInMovementState) {
        return;
    }
    const int pick = zb::Random::Range(0, static_cast<int>(CharacterPoints.size()));
    if (demand.AmbientPaused()) {
        return;  // the screen has been left alone: nobody waves until the next touch or spoken line
    }
    CharacterPoints[pick]->StartAnimation(CharacterAvatar::HI_1);
    IsHiAnimation = true;
    StartSequence("SetHiAnimationState", SetHiAnimationState());
}

zb::Sequence ProgressPanel::SetHiAnimationState() {
    // The flag stays set for 1.75 seconds and is cleared before the event, so listeners already
    // see the wave as over.
    co_await zb::Wait(1.75);
    IsHiAnimation = false;
    OnHiAnimationEnd.Invoke();
}

std::string ProgressPanel::DumpState() const {
    return "ProgressPanel points=" + std::to_string(LevelPoints.size()) + " hi=" + (IsHiAnimation ? "true" : "false");
}
