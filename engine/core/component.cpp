/*
 * Connects a component to its object, its engine and the scheduler. Calls by name are looked up in
 * the type's operations and handed to the scheduler as an index into that list. Routines are owned
 * here: start_routine lists a handle, resume runs it to its next wait, and finished or stopped
 * ones are destroyed. A routine cannot be destroyed while it runs, so `running_` and
 * `running_dropped_` put that off until it has returned.
 */
#include "engine/core/component.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"

namespace engine {

Component::Component() : life_(std::make_shared<Life>()) {
    life_->target = this;
}

Component::~Component() {
    // The Life block is shared and can outlive the component; whoever still holds it then finds
    // null.
    life_->target = nullptr;
    for (Routine::Handle h : routines_)
        if (h != running_) h.destroy();
}

SceneObject* Component::object() const {
    return object_ ? object_ : detail::null_object();
}

Engine* Component::engine() const {
    return object_ ? object_->engine() : nullptr;
}

bool Component::active_and_enabled() const {
    return enabled_ && object_ && object_->active_in_hierarchy() && !object_->destroying();
}

// The flag is stored even if the object is not live or not active; the engine is told only when
// the change takes effect now.
void Component::set_enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!object_ || !object_->live_ || object_->destroying() || !object_->active_in_hierarchy())
        return;
    Engine* e = engine();
    e->hierarchy_changed();
    if (on) {
        e->wake({this});
    } else {
        e->sleep({this});
    }
}

namespace {
const OperationInfo* find_operation(const Component& c, std::string_view name, const char* what) {
    const OperationInfo* op = c.type().operation(name);
    if (!op)
        log_error(std::string(what) + ": " + c.type().name + " has no operation \"" +
                  std::string(name) + "\"");
    return op;
}
// `op` must point into this type's own operations vector, as find_operation's result does.
std::uint32_t index_of(const Component& c, const OperationInfo* op) {
    return static_cast<std::uint32_t>(op - c.type().operations.data());
}
}  // namespace

bool Component::schedule(std::string_view name, double delay) {
    const OperationInfo* op = find_operation(*this, name, "schedule");
    Engine* e = engine();
    // A non-null engine implies a non-null `object_`, which makes the destroying() call valid.
    if (!op || !e || object_->destroying()) return false;
    // The scheduler gets an absolute time, and a negative delay counts as 0.
    return e->scheduler().schedule(*this, index_of(*this, op), e->time() + std::max(0.0, delay),
                                   0.0);
}

bool Component::schedule_repeating(std::string_view name, double delay, double interval) {
    const OperationInfo* op = find_operation(*this, name, "schedule_repeating");
    Engine* e = engine();
    if (!op || !e || object_->destroying()) return false;
    // Written as a negation so that NaN is refused too.
    if (!(interval > 0.0)) {
        log_error("schedule_repeating " + std::string(name) + ": the interval must be more than 0");
        return false;
    }
    return e->scheduler().schedule(*this, index_of(*this, op), e->time() + std::max(0.0, delay),
                                   interval);
}

void Component::cancel(std::string_view name) {
    const OperationInfo* op = find_operation(*this, name, "cancel");
    if (op && engine()) engine()->scheduler().cancel(*this, index_of(*this, op));
}

void Component::cancel_all() {
    if (!engine()) return;
    // Only calls: routines are stopped with stop_routines.
    for (const OperationInfo& op : type().operations)
        engine()->scheduler().cancel(*this, index_of(*this, &op));
}

bool Component::is_scheduled(std::string_view name) const {
    const OperationInfo* op = find_operation(*this, name, "is_scheduled");
    return op && engine() && engine()->scheduler().is_scheduled(*this, index_of(*this, op));
}

void Component::start_routine(Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    if (!object_ || !object_->active_in_hierarchy() || object_->destroying()) {
        log_error("routine not started: " + object()->name() + " is not active");
        h.destroy();
        return;
    }
    // The owner and the list entry must be in place before the first resume, because the body may
    // already call stop_routines.
    h.promise().owner = this;
    routines_.push_back(h);
    resume(h);
}

void Component::resume(Routine::Handle h) {
    // A routine can start another one from its own body, so the outer state is saved and put back
    // afterwards.
    Routine::Handle outer = running_;
    bool outer_dropped = running_dropped_;
    running_ = h;
    running_dropped_ = false;
    h.resume();
    const bool dropped = running_dropped_;
    running_ = outer;
    running_dropped_ = outer_dropped;
    // After stopping itself the routine still ran on to its next suspension, and may have
    // registered a new wait on the way.
    if (dropped && engine()) engine()->scheduler().cancel_routines(*this);
    if (h.done() || dropped) {
        // The handle leaves the list before its frame is destroyed, so no dead handle stays in it.
        routines_.erase(std::remove(routines_.begin(), routines_.end(), h), routines_.end());
        h.destroy();
    }
}

void Component::stop_routines() {
    if (engine()) engine()->scheduler().cancel_routines(*this);
    std::vector<Routine::Handle> keep;
    for (Routine::Handle h : routines_) {
        if (h == running_) {
            running_dropped_ = true;  // destroyed once it returns to the scheduler
            keep.push_back(h);
        } else {
            h.destroy();
        }
    }
    routines_ = std::move(keep);
}

}  // namespace engine
