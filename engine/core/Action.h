#pragma once
#include <functional>
#include <utility>

namespace zb {

// A callback with one listener, assigned by its owner (`OnClose = [this] { ... };`).
// Invoking an unset action does nothing.
template <typename... Args>
class Action {
public:
    Action() = default;
    template <typename F>
    Action(F&& f) : callback(std::forward<F>(f)) {}

    template <typename F>
    Action& operator=(F&& f) {
        callback = std::forward<F>(f);
        return *this;
    }
    Action& operator=(std::nullptr_t) {
        callback = nullptr;
        return *this;
    }

    void Invoke(Args... args) const {
        if (callback) {
            // Copy first: the listener may reassign this action while it runs.
            auto running = callback;
            running(args...);
        }
    }
    bool IsSet() const { return static_cast<bool>(callback); }
    explicit operator bool() const { return IsSet(); }

private:
    std::function<void(Args...)> callback;
};

} // namespace zb
