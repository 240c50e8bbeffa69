#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Element.h"
#include "engine/core/FrameDemand.h"
#include "engine/core/SequenceScheduler.h"

namespace zb {

// The running scene: one root element and the frame loop.
//
// The order of one frame, the same on every backend:
//   1. time advances (Time::deltaTime, Time::time)
//   2. input: touches are delivered, buttons report their clicks     (InputPhase)
//   3. Start for components that have not started, then Update
//   4. sequences waiting for the next frame or for a time resume
//   5. animators advance and raise their clip events                 (Component::Animate)
//   6. LateUpdate
//   7. the frame is drawn                                            (RenderPhase)
//   8. sequences waiting for the end of the frame resume
//   9. destroyed elements are removed
//  10. the sequences still waiting say when they need the next frame                (Demand)
class SceneTree {
public:
    SceneTree();
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;
    ~SceneTree();

    Element& Root() { return *root; }
    SequenceScheduler& Sequences() { return sequences; }
    // What the last frame asked of the frame loop (and whether ambient motion is paused now).
    FrameDemand& Demand() { return demand; }

    // Hooks for the input system and the renderer; either may be empty.
    std::function<void()> InputPhase;
    std::function<void()> RenderPhase;

    void RunFrame(double deltaTime);

    // Frame counter of this tree, for tests and the driver.
    int64_t FramesRun() const { return framesRun; }

    void ScheduleSweep() { sweepPending = true; }

private:
    template <typename F>
    void ForEachRunningComponent(F&& call);
    void Sweep(Element& element);

    SequenceScheduler sequences;  // declared first: outlives the elements
    FrameDemand demand;
    std::vector<Component*> snapshot;  // reused every phase, so a steady frame allocates nothing
    std::unique_ptr<Element> root;
    int64_t framesRun = 0;
    bool sweepPending = false;
};

} // namespace zb
