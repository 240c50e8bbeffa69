#include "engine/core/Sequence.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/SequenceTask.h"
#include "engine/core/Time.h"

namespace zb {

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle finished) noexcept {
    auto next = finished.promise().continuation;
    if (next) {
        return next;
    }
    return std::noop_coroutine();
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

std::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept {
    auto& child = handle.promise();
    child.task = parent.promise().task;
    child.continuation = parent;
    return handle;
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
