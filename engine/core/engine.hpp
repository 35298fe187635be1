#pragma once
// The running world: objects, the frame loop, game time, scheduling and scene changes.
//
// One frame, in order:
//   1. pending on_start calls (components that became live before this frame began);
//   2. fixed physics steps of 0.02 s taken from the accumulated scaled time: each step runs
//      every on_physics_step, then the systems simulate and dispatch contact events;
//   3. on_frame of every live component, in scene order;
//   4. scheduled calls and routine waits due by the new game time;
//   5. on_late_frame;
//   6. end of frame: destroyed objects are removed, a requested scene load happens, and the
//      systems finish the frame (the progress store commits what the frame wrote).
// Scaled time is real time times the time scale, so a scale of 0 holds everything timed.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/scheduler.hpp"

namespace engine {

// Something that hooks into the frame: physics simulation, end-of-frame work.
class System {
public:
    virtual ~System() = default;
    virtual void simulate(double /*step*/) {}  // inside each fixed step, after on_physics_step
    virtual void object_going(SceneObject& /*object*/) {}  // an object is deactivated or destroyed
    virtual void scene_unloading() {}  // just before a scene's objects that do not survive go
    virtual void end_of_frame() {}
};

class Engine {
public:
    static constexpr double fixed_step = 0.02;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine game code talks to; the most recently made one.
    static Engine* current();

    // Objects
    SceneObject* create_object(std::string name, SceneObject* parent = nullptr);
    void destroy(SceneObject* object);  // now: calls cancelled; at the end of the frame: removed
    const std::vector<SceneObject*>& roots() const { return roots_; }
    SceneObject* find(std::string_view name) const;          // depth first, scene order
    SceneObject* find_path(std::string_view path) const;     // "Root/Child/Leaf"
    SceneObject* find_with_tag(std::string_view tag) const;  // active in the hierarchy only
    std::vector<SceneObject*> find_all_with_tag(std::string_view tag) const;
    Component* find_component(const TypeInfo& type) const;  // first in scene order, active or not
    template <class T>
    T* find_component() const {
        return static_cast<T*>(find_component(type_of<T>()));
    }
    std::size_t object_count() const { return object_count_; }

    // Building a scene: objects made between begin and end stay dormant (no hooks) until
    // end_build brings the active ones to life in scene order.
    void begin_build();
    void end_build();
    bool building() const { return building_; }

    // The frame loop
    void frame(double real_seconds);
    double time() const { return time_; }  // game time, scaled
    double real_time() const { return real_time_; }
    double delta_time() const { return delta_time_; }  // scaled length of this frame
    std::uint64_t frame_count() const { return frame_count_; }
    double time_scale() const { return time_scale_; }
    void set_time_scale(double scale);

    // Scenes: a load asked for during a frame happens at its end.
    void set_build_list(std::vector<std::string> scenes) { build_list_ = std::move(scenes); }
    const std::vector<std::string>& build_list() const { return build_list_; }
    // The loader checks the scene's file first; only when it is sound does it call
    // enter_scene (which unloads the current scene) and build the new one.
    using SceneLoader = std::function<bool(Engine&, const std::string& scene)>;
    void set_scene_loader(SceneLoader loader) { loader_ = std::move(loader); }
    bool request_load(std::string_view scene);  // by name; false if not in the build list
    bool request_load(int index);
    bool load_now(std::string_view scene);  // now, through the loader
    void enter_scene(
        const std::string& name);  // unloads what does not survive; names the new scene
    const std::string& scene_name() const { return scene_name_; }
    int scene_index() const;

    // A system the engine owns: it goes after every object, so objects can still leave it.
    template <class S, class... Args>
    S* emplace_system(Args&&... args) {
        owned_systems_.push_back(std::make_unique<S>(std::forward<Args>(args)...));
        add_system(owned_systems_.back().get());
        return static_cast<S*>(owned_systems_.back().get());
    }
    template <class S>
    S* find_system() const {
        for (System* s : systems_)
            if (auto* found = dynamic_cast<S*>(s)) return found;
        return nullptr;
    }
    // Systems owned elsewhere must outlive the engine or be removed.
    void add_system(System* system);
    void remove_system(System* system);

    Scheduler& scheduler() { return scheduler_; }

    // Objects whose local transform, parent or layer changed since the list was last taken,
    // each listed once; kept only after something asked for it (the physics world), so a
    // system can visit what moved instead of everything that might have.
    void track_changes() { track_changes_ = true; }
    bool tracks_changes() const { return track_changes_; }
    // Hands the list over (into `out`, which is cleared first) and starts a new one.
    void take_changed(std::vector<SceneObject*>& out);

    // Called by objects and components; not for game code.
    void hierarchy_changed() { lists_dirty_ = true; }
    void queue_start(Component& component);
    void notify_going(SceneObject& object);
    void wake(const std::vector<Component*>& woke);
    void sleep(const std::vector<Component*>& slept);
    void adopt_root(SceneObject* object);
    void drop_root(SceneObject* object);
    void list_changed(SceneObject* object);
    void unlist_changed(SceneObject* object);

private:
    void run_starts();
    void rebuild_lists();
    void remove_destroyed();
    void unload_scene();
    void free_object(SceneObject* object);

    std::vector<SceneObject*> roots_;
    std::vector<SceneObject*> destroy_queue_;
    std::vector<Component*> start_queue_;
    std::vector<Component*> frame_list_, late_list_, physics_list_;
    std::vector<System*> systems_;
    std::vector<std::unique_ptr<System>> owned_systems_;
    bool lists_dirty_ = true;
    bool building_ = false;
    std::vector<SceneObject*> built_;
    std::size_t object_count_ = 0;
    bool track_changes_ = false;
    std::vector<SceneObject*> changed_;

    Scheduler scheduler_;
    double time_ = 0.0, real_time_ = 0.0, delta_time_ = 0.0, accumulator_ = 0.0, time_scale_ = 1.0;
    std::uint64_t frame_count_ = 0;

    std::vector<std::string> build_list_;
    SceneLoader loader_;
    std::optional<std::string> pending_load_;
    std::string scene_name_;
};

// Shorthands for game code, through the current engine.
inline Engine& world() {
    return *Engine::current();
}

}  // namespace engine
