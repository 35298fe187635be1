/*
 * Implements what a routine does when it throws, how its handle owns the coroutine frame, and how
 * a wait is handed to the scheduler.
 */
#include "engine/core/routine.hpp"

#include <exception>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        // Runs inside the handler that caught the routine's exception, so a bare throw recovers it
        // for logging; the routine then goes on to its final suspend.
        throw;
    } catch (const std::exception& e) {
        log_error(std::string("routine stopped by an error: ") + e.what());
    } catch (...) {
        log_error("routine stopped by an unknown error");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void WaitAwaiter::await_suspend(Routine::Handle h) const {
    Component* owner = h.promise().owner;
    Engine* engine = owner ? owner->engine() : nullptr;
    if (!engine) return;  // an orphaned routine just stays suspended until its owner drops it
    // A negative wait counts as 0: at time 12.5, wait(2) is due at 14.5 and wait(-1) at 12.5.
    engine->scheduler().schedule_resume(*owner, h, engine->time() + (seconds > 0 ? seconds : 0.0));
}

}  // namespace engine
