#pragma once
// The base of every component: its object, the enabled flag, the lifecycle hooks the frame
// loop calls, and scheduling of its own operations by name.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/describe.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"

namespace engine {

class SceneObject;
class Engine;

// What a solid contact tells each side about the other.
struct ContactInfo {
    SceneObject* other = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The object this component is on; an inert stand-in for a component on none.
    SceneObject* object() const;
    bool attached() const { return object_ != nullptr; }
    const TypeInfo& type() const { return *type_; }
    Engine* engine() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool on);
    bool active_and_enabled() const;  // enabled, and the object active in the hierarchy
    bool created() const { return created_; }
    bool started() const { return started_; }

    template <class T>
    T* get_component() const;

    // Scheduling by name: the name must be one of the type's operations.
    bool schedule(std::string_view operation, double delay);
    bool schedule_repeating(std::string_view operation, double delay, double interval);
    void cancel(std::string_view operation);
    void cancel_all();
    bool is_scheduled(std::string_view operation) const;

    // Runs the routine to its first wait now; it then belongs to this component.
    void start_routine(Routine routine);
    void stop_routines();
    std::size_t routine_count() const { return routines_.size(); }

    // Hooks, called by the frame loop.
    virtual void on_create() {}
    virtual void on_enable() {}
    virtual void on_start() {}
    virtual void on_physics_step() {}
    virtual void on_frame() {}
    virtual void on_late_frame() {}
    virtual void on_disable() {}
    virtual void on_destroy() {}
    virtual void on_contact_begin(const ContactInfo&) {}
    virtual void on_contact_end(const ContactInfo&) {}
    virtual void on_trigger_enter(SceneObject&) {}
    virtual void on_trigger_exit(SceneObject&) {}

private:
    friend class SceneObject;
    friend class Engine;
    friend class Scheduler;
    friend struct WaitAwaiter;

    SceneObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    LifePtr life_;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool start_queued_ = false;
    bool was_live_ = false;                  // enable hook has run without a matching disable
    std::vector<std::uint32_t> pending_;     // scheduler slots of this component's calls
    std::vector<Routine::Handle> routines_;  // routines it owns
    Routine::Handle running_;                // the routine being resumed right now, if any
    bool running_dropped_ = false;           // it was stopped from inside itself
    void resume(Routine::Handle routine);

    friend class ComponentHandle;
};

}  // namespace engine
