#pragma once
// Timed routines: C++20 coroutines owned by a component. A routine runs at once until its
// first `co_await wait(seconds)`, then the scheduler resumes it when that much scaled game
// time has passed. The owner keeps the coroutine frame; destroying the owner's object, or
// deactivating it, drops the routine at its current wait.
#include <coroutine>
#include <exception>

namespace engine {

class Component;

class Routine {
public:
    struct promise_type {
        Component* owner = nullptr;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    Handle handle_;
};

struct WaitAwaiter {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Suspends the routine for `seconds` of scaled game time (0 resumes it on the next frame).
inline WaitAwaiter wait(double seconds) {
    return WaitAwaiter{seconds};
}

}  // namespace engine
