#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Sequence.h"
#include "engine/core/SequenceTask.h"

namespace zb {

class Component;
class FrameDemand;

// Keeps every running sequence of one scene tree and resumes them at their points of the frame.
class SequenceScheduler {
public:
    SequenceScheduler() = default;
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;
    ~SequenceScheduler();

    // Runs the sequence to its first wait and keeps it if it has not finished.
    void Start(Component* owner, std::string name, Sequence sequence);
    void Stop(const Component* owner, const std::string& name);
    void StopAll(const Component* owner);
    bool IsRunning(const Component* owner, const std::string& name) const;

    // Called by the frame loop.
    void ResumeTimed();
    void ResumeEndOfFrame();

    size_t RunningCount() const;
    // When the waiting sequences need the next frame: at once for a frame wait, at its time for a timed one.
    void AddDemand(FrameDemand& demand) const;

private:
    void Resume(SequenceTask& task);
    void Collect();

    std::vector<std::unique_ptr<SequenceTask>> tasks;
    std::vector<SequenceTask*> due;  // reused every frame
    int resumeDepth = 0;  // tasks are only destroyed when no sequence is running
};

} // namespace zb
