#pragma once
#include <functional>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace zb {
class Animator;
class Element;
class Text;
}
class CharacterCard;
class LevelCup;
class LevelPoint;

// The current deck's path on the progress screen: twelve points, one per level (the points of levels 4, 8 and
// 12 are the competition characters), and the deck cup at the end. The child "Levels" holds the path
// variants; decks take them in turn. A variant may start empty and be filled by BuildPath the first time a
// deck takes it, so the game's start builds only the path it shows. Every 5 to 8 seconds one of the
// characters waves.
class ProgressPanel : public zb::Component {
public:
    enum AnimationTypes { DEFAULT = 0, SHOW = 1, HIDE = 2 };

    zb::Animator* animator = nullptr;
    zb::Text* Title = nullptr;
    std::vector<LevelPoint*> LevelPoints;
    std::vector<CharacterCard*> CharacterPoints;
    ::LevelCup* LevelCup = nullptr;
    // Fills an empty path variant (the element under "Levels" and its number); it is off while it is built,
    // so what it builds wakes when it is shown.
    std::function<void(zb::Element& path, int variant)> BuildPath;
    zb::Action<> OnHide;
    zb::Action<> OnHiAnimationEnd;
    bool IsHiAnimation = false;

    // The first wave comes this long after the child reaches the path.
    static constexpr float firstHelloAnimationDelay = 5.0f;
    float characterAvatarHelloAnimationRemaining = firstHelloAnimationDelay;
    int minIntervalCharacterAvatarHelloAnimation = 5;
    float maxIntervalCharacterAvatarHelloAnimation = 8.0f;

    virtual void StartAnimation(int type);
    void SetProgressPath();
    void UpdateProgressPath(bool isLevelCompleted);
    void Hide();

    // Clip callbacks and scene bindings.
    void OnHideEnd();
    void OnShowStart() {}
    void ShowHelloAnimation();
    // Starts the wait for the first wave again: the panel stays active behind the title screen, so its
    // countdown starts over when the child comes to the path.
    void RestartHelloCountdown();

    // The variant a deck type uses among `variants` path variants.
    static int VariantIndex(int deckType, int variants);

    void Update() override;
    std::string DumpState() const override;

private:
    zb::Sequence SetHiAnimationState();
};
