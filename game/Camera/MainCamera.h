#pragma once
#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace zb {
class Animator;
}

// The camera rig that travels between the title, progress and game screens. Its clips report their
// milestones by calling the public On... methods below; the screens listen to the callbacks those raise.
class MainCamera : public zb::Component {
public:
    enum AnimationType {
        MainToProgress = 0,
        ProgressToGame = 1,
        GameToProgress = 2,
        ProgressToMain = 3,
        StartLevel = 4,
        EndLevel = 5,
        EndLevelToProgress = 6,
        ProgressToCompetition = 7,
        CompetitionToProgress = 8,
        MainToProgressAppear = -2,
        OnCharacterAppearState = -3,
    };

    // True from the move toward a game or a competition until the move back from a game.
    bool IsInMovementState = false;

    // Several screens listen to these two.
    zb::Event<> FromMainToProgress;
    zb::Event<> FromProgressToMain;
    // One listener each, assigned by the screen that owns it.
    zb::Action<> FromMainToProgressAppear;
    zb::Action<> FromProgressToGameStart;
    zb::Action<> FromProgressToGameEnd;
    zb::Action<> FromProgressToGame;
    zb::Action<> FromGameToProgress;
    zb::Action<> FromProgressToGameCharacterAppear;
    zb::Action<> FromGameToLevel;

    void StartAnimation(AnimationType animationType);

    // Milestones, called by the rig's clips.
    void OnMoveFromMainToProgressEnd();
    void OnMoveFromProgressToMainEnd();
    void OnMainToProgressAppear();
    void OnProgressToGameStart();
    void OnProgressToGameEnd();
    void OnGameToProgress();
    void OnCharacterAppear();
    void OnStartLevelEnd();
    void OnMoveFromProgressToGameEnd() {}
    void OnMoveFromGameToProgressEnd() {}
    void OnEndLevelEnd() {}
    void OnEndLevelToProgressEnd() {}

    zb::Animator* GetAnimator() const { return animator; }
    void Awake() override;
    std::string DumpState() const override;

private:
    zb::Animator* animator = nullptr;
};
