#pragma once
#include <initializer_list>
#include <string>

#include "engine/core/Sequence.h"

namespace zb {

class Element;
class SceneTree;

// Behaviour attached to an element. The lifecycle, as the scene tree drives it:
//   Awake      once, the first time the element is active in a live tree
//   OnEnable   every time the component becomes active and enabled
//   Start      once, before the component's first Update
//   Update     every frame while active and enabled
//   Animate    the engine's animation step (animators), after the sequences
//   LateUpdate every frame, after the animators
//   OnDisable  every time it stops being active and enabled; its sequences end first
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    Element* GetElement() const { return element; }
    SceneTree* GetTree() const;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled, on an element active in a live tree.
    bool IsActiveAndEnabled() const;

    // Timed sequences, started and stopped by name. Starting one on an inactive element does nothing
    // (and says so in the log). All of them end when the element becomes inactive.
    void StartSequence(const std::string& name, Sequence sequence);
    void StopSequence(const std::string& name);
    bool IsSequenceRunning(const std::string& name) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void Animate(float /*deltaTime*/) {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // One line for the automation driver's `dump`: the component's type and what it shows
    // (text, animator parameters, sprite path, audio clip...). Empty for components with nothing to say.
    virtual std::string DumpState() const { return ""; }

    // A reference the scene sets on a component, by the name it has in the component.
    struct Wire {
        const char* Name;
        const void* Target;
    };

protected:
    // Says in one log line which of these references the scene left unset, naming the component and its
    // element; true when every one is set. A component checks its wiring once, when it wakes, and then uses
    // its references plainly.
    bool CheckWiring(const char* componentName, std::initializer_list<Wire> wires) const;

private:
    friend class Element;
    friend class SceneTree;

    Element* element = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool live = false;  // OnEnable has run and OnDisable has not
};

} // namespace zb
