#include "engine/core/Sequence.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/SequenceTask.h"
#include "engine/core/Time.h"

namespace zb {

void Sequence::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    if (promise.starting || !promise.continuation) {
        return;
    }
    // The awaiting sequence may destroy this one's frame as it goes on: nothing of it is touched after this.
    promise.continuation.resume();
}

void Sequence::promise_type::unhandled_exception() {
    Log::Error("a sequence threw an exception; the game's sequences must not throw");
    std::terminate();
}

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    if (this != &o) {
        if (handle) {
            handle.destroy();
        }
        handle = std::exchange(o.handle, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle) {
        handle.destroy();
    }
}

bool Sequence::await_suspend(Handle parent) noexcept {
    auto& child = handle.promise();
    child.task = parent.promise().task;
    child.continuation = parent;
    child.starting = true;
    handle.resume();
    child.starting = false;
    // Finished at once: the awaiting sequence goes on without suspending; otherwise the inner one waits and
    // resumes it when it ends.
    return !handle.done();
}

void WaitAwaiter::await_suspend(Sequence::Handle h) const noexcept {
    SequenceTask* task = h.promise().task;
    if (task == nullptr) {
        return;  // a sequence that was never started; nothing will resume it
    }
    task->resumePoint = h;
    task->waitKind = kind;
    switch (kind) {
    case WaitKind::Seconds:
        task->resumeAt = Time::PreciseTime() + seconds;
        task->earliestFrame = Time::frameCount + 1;
        break;
    case WaitKind::NextFrame:
        task->earliestFrame = Time::frameCount + 1;
        break;
    case WaitKind::EndOfFrame:
        task->earliestFrame = Time::frameCount;
        break;
    case WaitKind::None:
        break;
    }
}

} // namespace zb
