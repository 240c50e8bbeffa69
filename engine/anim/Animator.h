#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/anim/Clip.h"
#include "engine/core/Component.h"

namespace zb {

// An animation state machine driven by one integer parameter ("AnimationState" or "AnimState").
//
// Each state is a value of that parameter with a clip. When the parameter's value differs from the current
// state, the next step (Animate, or Update(0)) enters the state of the new value and plays its clip from time 0.
// Writing the value that is already current does not restart it; PlayCurrent() does. A value with no state
// leaves the current clip playing (and says so in the log once).
//
// The animator steps in Component::Animate, after Update and the sequences. Clip events are raised from
// there, in time order; they may set parameters (of this or other animators) and activate or deactivate
// elements. A parameter written by an event takes effect at the animator's next step, so the rest of the
// step's events still belong to the clip that raised them; a state change written by an event at a clip's
// end wins over the clip's NextState.
//
// While motion is reduced (ReducedMotion) ambient clips stand still at their first pose, an ambient clip with
// events plays to its end in one step, and every other clip plays at its CalmSpeed.
//
// Each time the element becomes active the animator starts afresh: parameters back to their defaults, no state
// entered, so the first step enters the state of the default value (unless KeepStateOnDisable). One switched on
// after the frame's animate step (by another clip's event) takes that first step before the frame is drawn
// (LateUpdate), so it is never drawn as built, ahead of its clip's first pose.
class Animator : public Component {
public:
    explicit Animator(std::string stateParameter = "AnimationState", int defaultValue = 0);

    // States.
    Clip& AddState(int value, std::string name, float length);
    Clip* GetState(int value);
    bool HasState(int value) const { return states.count(value) != 0; }

    // Parameters. The selecting parameter always exists; others are created by their first write and only
    // stored (for game code and the dump). Reading an unknown parameter gives 0.
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    const std::string& StateParameter() const { return stateParameter; }

    // Steps the animator by `deltaTime` seconds now. Update(0) enters a pending state and shows the clip's
    // current frame at once (raising the events due at that time).
    using Component::Update;
    void Update(float deltaTime);
    void Evaluate() { Update(0.0f); }
    // Restarts the current state's clip from time 0 at the next step.
    void PlayCurrent();

    // What is playing.
    std::optional<int> CurrentState() const { return current; }
    std::string CurrentStateName() const;
    float CurrentTime() const { return time; }
    bool IsPlaying() const;  // a clip is entered and has not reached its end (loops always play)

    bool KeepStateOnDisable = false;

    void OnEnable() override;
    void Animate(float deltaTime) override;
    void LateUpdate() override;
    std::string DumpState() const override;

private:
    void Enter(int value);
    void Step(float deltaTime);
    void StepPlay(Element& owner, float deltaTime, bool calm);
    // Calm: the current ambient clip goes back to its first pose and stays there.
    void HoldFirstPose(Element& owner);
    // Raises the events of the current play with times up to `until`; false when the animator was switched
    // off or its element left the scene by one of them.
    bool RaiseEventsUpTo(float until);
    bool StillRunning() const;
    // The current clip is ambient motion that may be frozen, and no other state is due.
    bool PlaysFrozenAmbient();

    std::string stateParameter;
    std::map<std::string, int> parameters;
    std::map<std::string, int> defaults;
    std::map<int, std::unique_ptr<Clip>> states;
    std::optional<int> current;
    float time = 0.0f;
    size_t nextEvent = 0;
    bool restart = false;
    bool ended = false;
    int warnedValue = 0;
    bool warned = false;
    bool stepping = false;
    bool wasRunning = false;
    int playGeneration = 0;
};

} // namespace zb
