/*
 * Runs coroutines as tasks that sleep between points of the frame. Start and the two resume passes
 * hand a task to Resume, which lets the coroutine run until it suspends; its wait then writes the
 * resume point, the kind and the earliest frame back into the task. Stopping only sets a flag, and
 * Collect erases stopped or ended tasks once no resumed coroutine is on the stack, so the raw
 * pointers in the due list stay valid through a pass.
 */
#include "engine/core/SequenceScheduler.h"

#include <algorithm>

#include "engine/core/FrameDemand.h"
#include "engine/core/Time.h"

namespace zb {

namespace {
// Waits end on the first frame whose time has reached the target; the margin absorbs rounding of the
// fixed step (90 steps of 1/60 s must end a 1.5 s wait).
constexpr double timeMargin = 1e-7;
} // namespace

SequenceScheduler::~SequenceScheduler() {
    for (auto& task : tasks) {
        task->cancelled = true;
    }
    tasks.clear();
}

void SequenceScheduler::Start(Component* owner, std::string name, Sequence sequence) {
    if (!sequence.IsValid()) {
        return;
    }
    auto task = std::make_unique<SequenceTask>();
    task->owner = owner;
    task->name = std::move(name);
    task->root = std::move(sequence);
    // Must be set before the first resume: a wait finds its task through the promise and records
    // nothing when the pointer is null.
    task->root.GetHandle().promise().task = task.get();
    task->resumePoint = task->root.GetHandle();
    SequenceTask& started = *task;
    tasks.push_back(std::move(task));
    Resume(started);
    Collect();
}

// Cancels every task with this owner and name, since Start allows duplicates; a sequence that
// stops itself still runs on to its next suspension.
void SequenceScheduler::Stop(const Component* owner, const std::string& name) {
    for (auto& task : tasks) {
        if (task->owner == owner && task->name == name) {
            task->cancelled = true;
        }
    }
    Collect();
}

void SequenceScheduler::StopAll(const Component* owner) {
    for (auto& task : tasks) {
        if (task->owner == owner) {
            task->cancelled = true;
        }
    }
    Collect();
}

bool SequenceScheduler::IsRunning(const Component* owner, const std::string& name) const {
    return std::any_of(tasks.begin(), tasks.end(), [&](const auto& t) {
        return t->owner == owner && t->name == name && !t->cancelled && !t->root.IsDone();
    });
}

size_t SequenceScheduler::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(tasks.begin(), tasks.end(), [](const auto& t) { return !t->cancelled && !t->root.IsDone(); }));
}

void SequenceScheduler::AddDemand(FrameDemand& demand) const {
    for (const auto& task : tasks) {
        if (task->cancelled || task->root.IsDone()) {
            continue;
        }
        if (task->waitKind == WaitKind::Seconds) {
            demand.WakeAt(task->resumeAt);
        } else {
            demand.Full();
        }
    }
}

void SequenceScheduler::ResumeTimed() {
    // Sequences started while this runs wait for their own time: only those present now are looked at.
    due.clear();
    for (auto& task : tasks) {
        // A zero-second wait made in frame 10 is already due by the clock, but its earliest frame
        // of 11 holds it back.
        if (task->cancelled || task->earliestFrame > Time::frameCount) {
            continue;
        }
        bool ready = (task->waitKind == WaitKind::NextFrame) ||
                     (task->waitKind == WaitKind::Seconds && Time::PreciseTime() + timeMargin >= task->resumeAt);
        if (ready) {
            due.push_back(task.get());
        }
    }
    for (SequenceTask* task : due) {
        if (!task->cancelled) {
            Resume(*task);
        }
    }
    Collect();
}

void SequenceScheduler::ResumeEndOfFrame() {
    due.clear();
    for (auto& task : tasks) {
        // A wait begun during this pass is not in the list, so it resumes after the next frame's
        // drawing.
        if (!task->cancelled && task->waitKind == WaitKind::EndOfFrame && task->earliestFrame <= Time::frameCount) {
            due.push_back(task.get());
        }
    }
    for (SequenceTask* task : due) {
        if (!task->cancelled) {
            Resume(*task);
        }
    }
    Collect();
}

void SequenceScheduler::Resume(SequenceTask& task) {
    // Cleared first because the coroutine sets it again when it waits; if it is still None
    // afterwards, Collect takes the task as ended.
    task.waitKind = WaitKind::None;
    task.running = true;
    ++resumeDepth;
    auto point = task.resumePoint;
    point.resume();
    --resumeDepth;
    task.running = false;
}

void SequenceScheduler::Collect() {
    if (resumeDepth > 0) {
        return;
    }
    // A task stopped from inside its own sequence is destroyed here, after it has suspended.
    std::erase_if(tasks, [](const std::unique_ptr<SequenceTask>& t) {
        return !t->running && (t->cancelled || t->root.IsDone() || t->waitKind == WaitKind::None);
    });
}

} // namespace zb
