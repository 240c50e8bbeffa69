#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/ReducedMotion.h"
#include "engine/core/Element.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"

namespace zb {

Animator::Animator(std::string stateParameter, int defaultValue) : stateParameter(std::move(stateParameter)) {
    defaults[this->stateParameter] = defaultValue;
    parameters[this->stateParameter] = defaultValue;
}

Clip& Animator::AddState(int value, std::string name, float length) {
    auto& slot = states[value];
    slot = std::make_unique<Clip>(std::move(name), length);
    if (current == value) {
        // The playing clip was replaced: start the new one cleanly.
        restart = true;
    }
    return *slot;
}

Clip* Animator::GetState(int value) {
    auto it = states.find(value);
    return it == states.end() ? nullptr : it->second.get();
}

void Animator::SetInteger(const std::string& name, int value) { parameters[name] = value; }

int Animator::GetInteger(const std::string& name) const {
    auto it = parameters.find(name);
    return it == parameters.end() ? 0 : it->second;
}

std::string Animator::CurrentStateName() const {
    if (!current) {
        return "";
    }
    auto it = states.find(*current);
    return it == states.end() ? "" : it->second->Name;
}

bool Animator::IsPlaying() const {
    if (!current) {
        return false;
    }
    auto it = states.find(*current);
    return it != states.end() && (it->second->Loop || !ended);
}

void Animator::PlayCurrent() { restart = true; }

void Animator::Update(float deltaTime) { Step(deltaTime); }

void Animator::OnEnable() {
    if (KeepStateOnDisable) {
        return;
    }
    parameters = defaults;
    current.reset();
    time = 0.0f;
    nextEvent = 0;
    ended = false;
    restart = false;
}

void Animator::Animate(float deltaTime) { Step(deltaTime); }

void Animator::LateUpdate() {
    if (!current) {
        Step(0.0f);  // switched on after this frame's animate step: its first pose before the frame is drawn
    }
}

void Animator::Enter(int value) {
    current = value;
    time = 0.0f;
    nextEvent = 0;
    ended = false;
    restart = false;
    ++playGeneration;
}

bool Animator::StillRunning() const { return !wasRunning || IsActiveAndEnabled(); }

bool Animator::RaiseEventsUpTo(float until) {
    Clip* clip = GetState(*current);
    int generation = playGeneration;
    while (clip != nullptr && nextEvent < clip->Events().size() && clip->Events()[nextEvent].time <= until) {
        // Copy: the callback may add states or events while it runs.
        auto callback = clip->Events()[nextEvent].callback;
        ++nextEvent;
        if (callback) {
            callback();
        }
        if (!StillRunning() || generation != playGeneration) {
            return false;
        }
        clip = GetState(*current);
    }
    return true;
}

void Animator::Step(float deltaTime) {
    if (stepping) {
        return;  // an event of this animator asked it to step again: the running step covers it
    }
    Element* owner = GetElement();
    if (owner == nullptr) {
        return;
    }
    SceneTree* tree = owner->GetTree();
    const bool calm = ReducedMotion::IsOn();
    if (calm && deltaTime > 0.0f && PlaysFrozenAmbient()) {
        HoldFirstPose(*owner);
        return;
    }
    if (tree != nullptr && tree->Demand().AmbientPaused() && deltaTime > 0.0f && PlaysFrozenAmbient()) {
        return;  // ambient motion is paused: the pose stays where it is until it resumes
    }
    stepping = true;
    wasRunning = IsActiveAndEnabled();
    StepPlay(*owner, std::max(0.0f, deltaTime), calm);
    stepping = false;
    if (calm && PlaysFrozenAmbient()) {
        HoldFirstPose(*owner);  // a calm scene shows ambient motion at its first pose, standing still
        return;
    }
    if (tree != nullptr && IsActiveAndEnabled() && IsPlaying()) {
        const Clip* clip = GetState(*current);
        if (clip != nullptr && clip->IsAmbient) {
            tree->Demand().Ambient();
        } else {
            tree->Demand().Full();
        }
    }
}

bool Animator::PlaysFrozenAmbient() {
    if (!current || restart || GetInteger(stateParameter) != *current) {
        return false;  // a new state is due: it is entered now, paused or not
    }
    const Clip* clip = GetState(*current);
    return clip != nullptr && clip->IsAmbient && clip->Events().empty();
}

void Animator::HoldFirstPose(Element& owner) {
    if (time != 0.0f) {
        time = 0.0f;
        GetState(*current)->Apply(owner, 0.0f);
    }
}

void Animator::StepPlay(Element& owner, float deltaTime, bool calm) {
    int wanted = GetInteger(stateParameter);
    if (!current || *current != wanted) {
        if (HasState(wanted)) {
            Enter(wanted);
        } else if (!warned || warnedValue != wanted) {
            warned = true;
            warnedValue = wanted;
            Log::Warning("animator on '" + owner.GetPath() + "': no state for " + stateParameter + " = " +
                         std::to_string(wanted));
        }
    } else if (restart) {
        Enter(*current);
    }
    restart = false;
    if (!current) {
        return;
    }
    Clip* clip = GetState(*current);
    if (clip == nullptr) {
        return;
    }
    if (calm) {
        // Ambient motion with events (a wave now and then) is over at once, its events raised; a move that
        // should be over sooner plays at its calm speed.
        deltaTime = deltaTime > 0.0f && clip->IsAmbient && !clip->Loop && !clip->Events().empty() ? clip->Length
                                                                               : deltaTime * clip->CalmSpeed;
    }

    if (clip->Loop && clip->Length > 0.0f) {
        time += deltaTime;
        if (time >= clip->Length * 64.0f) {
            // A very long jump: play the remaining loops' events once, not hundreds of times.
            time = std::fmod(time, clip->Length) + clip->Length;
        }
        while (time >= clip->Length) {
            if (!RaiseEventsUpTo(clip->Length)) {
                return;
            }
            time -= clip->Length;
            nextEvent = 0;
        }
        clip->Apply(owner, time);
        RaiseEventsUpTo(time);
        return;
    }

    if (!ended) {
        time = std::min(time + deltaTime, clip->Length);
    }
    clip->Apply(owner, time);
    if (!RaiseEventsUpTo(time)) {
        return;
    }
    if (time >= clip->Length && !ended) {
        ended = true;
        // A state written by an end event wins over the clip's own next state.
        if (clip->NextState && GetInteger(stateParameter) == *current && HasState(*clip->NextState)) {
            parameters[stateParameter] = *clip->NextState;
            Enter(*clip->NextState);
            GetState(*current)->Apply(owner, 0.0f);
        }
    }
}

std::string Animator::DumpState() const {
    std::string out = "Animator";
    for (const auto& [name, value] : parameters) {
        out += " " + name + "=" + std::to_string(value);
    }
    if (current) {
        out += " state=" + CurrentStateName();
    }
    return out;
}

} // namespace zb
