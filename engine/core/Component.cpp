/*
 * Carries out the parts of a component that depend on its element: switching it on and off,
 * reporting unset references and handing named sequences to the scene tree. The tree is looked up
 * through the element on each call, so a component without an element has none. The live flag,
 * shared with Element's activation walks, keeps OnEnable and OnDisable paired.
 */
#include "engine/core/Component.h"

#include "engine/core/Element.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"

namespace zb {

Component::~Component() = default;

SceneTree* Component::GetTree() const { return element ? element->GetTree() : nullptr; }

void Component::SetEnabled(bool value) {
    if (enabled == value) {
        return;
    }
    // Stored even when the element is not running; Element::PropagateActivation reads it later and
    // calls OnEnable then.
    enabled = value;
    if (element == nullptr || !element->IsRunning()) {
        return;
    }
    if (value && !live) {
        // Awake can still be due here when an earlier component enables this one before the
        // activation walk has reached it.
        if (!awoken) {
            awoken = true;
            Awake();
        }
        // Set before the hook, so a SetEnabled(false) inside OnEnable finds the component live and
        // runs OnDisable.
        live = true;
        OnEnable();
    } else if (!value && live) {
        live = false;
        OnDisable();
    }
}

bool Component::CheckWiring(const char* componentName, std::initializer_list<Wire> wires) const {
    std::string missing;
    for (const Wire& wire : wires) {
        if (wire.Target == nullptr) {
            missing += (missing.empty() ? "" : ", ") + std::string(wire.Name);
        }
    }
    if (missing.empty()) {
        return true;
    }
    Log::Error(std::string("wiring: ") + componentName + " on '" + (element ? element->GetPath() : "?") +
               "' has no " + missing);
    return false;
}

bool Component::IsActiveAndEnabled() const { return enabled && element != nullptr && element->IsRunning(); }

void Component::StartSequence(const std::string& name, Sequence sequence) {
    SceneTree* tree = GetTree();
    if (element == nullptr || tree == nullptr || !element->IsActiveInHierarchy()) {
        Log::Warning("sequence '" + name + "' not started: element '" + (element ? element->GetPath() : "?") +
                     "' is inactive");
        return;
    }
    tree->Sequences().Start(this, name, std::move(sequence));
}

void Component::StopSequence(const std::string& name) {
    if (SceneTree* tree = GetTree()) {
        tree->Sequences().Stop(this, name);
    }
}

bool Component::IsSequenceRunning(const std::string& name) const {
    SceneTree* tree = GetTree();
    return tree != nullptr && tree->Sequences().IsRunning(this, name);
}

} // namespace zb
