#include "engine/core/SceneTree.h"

#include <vector>

#include "engine/core/Time.h"

namespace zb {

SceneTree::SceneTree() : root(std::make_unique<Element>("Root")) {
    root->tree = this;
    root->PropagateActivation();
}

SceneTree::~SceneTree() {
    // Components still get OnDestroy while the tree exists; sequences die with the scheduler after.
    root.reset();
}

template <typename F>
void SceneTree::ForEachRunningComponent(F&& call) {
    // Take a snapshot first: components may change the tree while they run. Elements are only removed at the
    // end of the frame, so the pointers stay valid; each one is checked again before it is called.
    snapshot.clear();
    root->VisitDepthFirst(false, [&](const Element& e) {
        for (auto& c : e.components) {
            if (c->enabled) {
                snapshot.push_back(c.get());
            }
        }
        return true;
    });
    for (size_t i = 0; i < snapshot.size(); ++i) {
        Component* c = snapshot[i];
        if (c->IsActiveAndEnabled()) {
            call(*c);
        }
    }
}

void SceneTree::RunFrame(double deltaTime) {
    Time::Advance(deltaTime);
    ++framesRun;
    demand.BeginFrame(Time::PreciseTime());

    if (InputPhase) {
        InputPhase();
    }
    ForEachRunningComponent([](Component& c) {
        if (!c.started) {
            c.started = true;
            c.Start();
        }
    });
    ForEachRunningComponent([](Component& c) {
        if (c.started) {
            c.Update();
        }
    });
    sequences.ResumeTimed();
    float dt = Time::deltaTime;
    ForEachRunningComponent([dt](Component& c) { c.Animate(dt); });
    ForEachRunningComponent([](Component& c) { c.LateUpdate(); });
    if (RenderPhase) {
        RenderPhase();
    }
    sequences.ResumeEndOfFrame();

    if (sweepPending) {
        sweepPending = false;
        Sweep(*root);
    }
    sequences.AddDemand(demand);
}

void SceneTree::Sweep(Element& element) {
    std::erase_if(element.children, [](const std::unique_ptr<Element>& c) { return c->destroyed; });
    for (auto& child : element.children) {
        Sweep(*child);
    }
}

} // namespace zb
