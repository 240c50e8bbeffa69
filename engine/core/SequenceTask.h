#pragma once
#include <coroutine>
#include <cstdint>
#include <string>

#include "engine/core/Sequence.h"

namespace zb {

class Component;

// One running top-level sequence, as the scheduler keeps it.
struct SequenceTask {
    Component* owner = nullptr;
    std::string name;
    Sequence root;
    std::coroutine_handle<> resumePoint;  // the innermost suspended coroutine
    WaitKind waitKind = WaitKind::None;
    double resumeAt = 0.0;        // for Seconds
    int64_t earliestFrame = 0;    // never resumes before this frame
    bool running = false;         // inside resume() right now
    bool cancelled = false;       // stopped; destroyed once it is not running
};

} // namespace zb
