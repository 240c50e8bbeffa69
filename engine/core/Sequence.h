#pragma once
#include <coroutine>
#include <utility>

namespace zb {

struct SequenceTask;

// A timed sequence: a coroutine that waits for time, the next frame or the end of the frame.
//
//     Sequence ShowCards() {
//         for (auto* card : cards) { card->Show(); co_await Wait(0.2f); }
//     }
//     StartSequence("ShowCards", ShowCards());
//
// A sequence runs to its first wait as soon as it is started. One sequence may await another
// (`co_await Flip();`): the inner one runs to its end before the outer goes on.
class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // At its end a sequence resumes the one awaiting it, unless that one is still starting it (then the
    // awaiting one simply goes on). Plain resumption, not a handover of the coroutine: the browsers' engines
    // without tail calls run it too.
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        void await_suspend(Handle finished) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        SequenceTask* task = nullptr;          // the running entry this frame belongs to
        std::coroutine_handle<> continuation;  // the sequence awaiting this one, if any
        bool starting = false;                 // inside the awaiting sequence's co_await, running to its first wait

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Sequence() = default;
    explicit Sequence(Handle h) : handle(h) {}
    Sequence(Sequence&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Sequence& operator=(Sequence&& o) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    bool IsValid() const { return static_cast<bool>(handle); }
    bool IsDone() const { return !handle || handle.done(); }
    Handle GetHandle() const { return handle; }

    // Awaiting a sequence from another runs it inline.
    bool await_ready() const noexcept { return IsDone(); }
    bool await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle handle;
};

// Awaitables for use inside sequences.
enum class WaitKind { None, Seconds, NextFrame, EndOfFrame };

struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits at least `seconds` of game time; a wait shorter than a frame lasts one frame.
inline WaitAwaiter Wait(double seconds) { return {WaitKind::Seconds, seconds}; }
// Resumes in the next frame, after the components' Update.
inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0.0}; }
// Resumes after this frame has been drawn.
inline WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0.0}; }

} // namespace zb
