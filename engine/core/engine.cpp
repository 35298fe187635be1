/*
 * Runs the object tree, from its roots down, through each frame and swaps one scene for another.
 * Destruction takes two phases: destroy marks a subtree and queues its top, and remove_destroyed
 * frees it later, so hooks can destroy objects while the frame's loops walk them. Creating,
 * destroying and building set lists_dirty_, and frame then rebuilds its flat per-hook lists before
 * the next pass. A component goes through wake, queue_start and run_starts before its frame hooks
 * run. Between begin_build and end_build new objects are only collected, and they join that path
 * together.
 */
#include "engine/core/engine.hpp"

#include <algorithm>

#include "engine/core/log.hpp"

namespace engine {

namespace {
Engine* g_current = nullptr;
constexpr double kStepSlack = 1e-9;  // so that 50 steps of 0.02 fit in exactly one second
}  // namespace

Engine::Engine() {
    g_current = this;
}

// Objects go first, while the scheduler and the systems still exist, because destroy and
// free_object call into both. A newer engine that has taken over as current stays current.
Engine::~Engine() {
    for (SceneObject* root : std::vector<SceneObject*>(roots_)) destroy(root);
    remove_destroyed();
    scheduler_.clear();
    systems_.clear();
    owned_systems_.clear();
    if (g_current == this) g_current = nullptr;
}

Engine* Engine::current() {
    return g_current;
}

// A null parent, or one that belongs to another engine, makes the object a root. Outside a build
// it is live at once and takes its active state from its parent.
SceneObject* Engine::create_object(std::string name, SceneObject* parent) {
    auto* object = new SceneObject(this, std::move(name));
    ++object_count_;
    if (parent && parent->engine_ == this) {
        object->parent_ = parent;
        parent->children_.push_back(object);
    } else {
        roots_.push_back(object);
    }
    if (building_) {
        built_.push_back(object);
    } else {
        object->live_ = true;
        object->active_in_hierarchy_ =
            object->active_ && (!object->parent_ || object->parent_->active_in_hierarchy_);
    }
    lists_dirty_ = true;
    return object;
}

void Engine::destroy(SceneObject* object) {
    if (!object || object->engine_ != this || object->destroying_) return;
    // The whole subtree is marked and silenced now, but only its top is queued, since free_object
    // reaches the descendants through it. The destroying_ flag turns a second call on any of them
    // into a no-op.
    std::vector<SceneObject*> stack{object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->destroying_ = true;
        for (const auto& c : o->components_) {
            scheduler_.cancel_all(*c);  // a call due later in this same frame no longer runs
            c->stop_routines();
        }
        notify_going(*o);
        for (SceneObject* child : o->children_) stack.push_back(child);
    }
    destroy_queue_.push_back(object);
    lists_dirty_ = true;
}

void Engine::begin_build() {
    building_ = true;
    built_.clear();
}

void Engine::end_build() {
    building_ = false;
    std::vector<SceneObject*> built;
    built.swap(built_);
    // First every object joins the world, then creation runs in scene order, so a creation
    // hook already sees the whole scene.
    for (SceneObject* o : built) {
        o->live_ = true;
        o->active_in_hierarchy_ = o->active_ && (!o->parent_ || o->parent_->active_in_hierarchy_);
    }
    std::vector<Component*> woke;
    for (SceneObject* o : built) {
        if (!o->active_in_hierarchy_) continue;
        for (const auto& c : o->components_) woke.push_back(c.get());
    }
    lists_dirty_ = true;
    wake(woke);
}

void Engine::wake(const std::vector<Component*>& woke) {
    for (Component* c : woke) {
        SceneObject* o = c->object_;
        // Tested per component, because a hook run earlier in this loop may have destroyed or
        // deactivated the object.
        if (!o || o->destroying_ || !o->live_ || !o->active_in_hierarchy_) continue;
        if (!c->created_) {
            c->created_ = true;
            c->on_create();
        }
        // on_create runs once even for a disabled component, while on_enable waits until it is
        // enabled. The state is read again here because on_create may just have changed it.
        // was_live_ is set before the hook so that a nested wake does not run on_enable twice.
        if (c->enabled_ && !c->was_live_ && c->active_and_enabled()) {
            c->was_live_ = true;
            c->on_enable();
            queue_start(*c);
        }
    }
}

// was_live_ pairs the hooks: on_disable runs only for a component whose on_enable was reached, and
// once for each such time.
void Engine::sleep(const std::vector<Component*>& slept) {
    for (Component* c : slept) {
        if (!c->was_live_) continue;
        c->was_live_ = false;
        c->on_disable();
    }
}

void Engine::queue_start(Component& c) {
    if (c.started_ || c.start_queued_) return;
    c.start_queued_ = true;
    start_queue_.push_back(&c);
}

void Engine::notify_going(SceneObject& object) {
    for (System* s : systems_) s->object_going(object);
}

void Engine::adopt_root(SceneObject* object) {
    roots_.push_back(object);
}

void Engine::drop_root(SceneObject* object) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), object), roots_.end());
}

// Appends without looking for a duplicate, so the object must not be listed already. The slot it
// stores lets unlist_changed find it without a search.
void Engine::list_changed(SceneObject* object) {
    object->changed_slot_ = static_cast<std::int32_t>(changed_.size());
    changed_.push_back(object);
}

// Removes in constant time by moving the last entry into the gap: taking A out of [A, B, C] leaves
// [C, B], with C's slot now 0. An unlisted object has slot -1, which becomes a huge unsigned value
// and returns at the bounds test.
void Engine::unlist_changed(SceneObject* object) {
    const auto slot = static_cast<std::size_t>(object->changed_slot_);
    object->changed_slot_ = -1;
    if (slot >= changed_.size() || changed_[slot] != object) return;
    if (slot + 1 != changed_.size()) {
        changed_[slot] = changed_.back();
        changed_[slot]->changed_slot_ = static_cast<std::int32_t>(slot);
    }
    changed_.pop_back();
}

void Engine::take_changed(std::vector<SceneObject*>& out) {
    out.clear();
    out.swap(changed_);
    // Back to -1, so that each object can be listed again in the new round.
    for (SceneObject* o : out) o->changed_slot_ = -1;
}

void Engine::set_time_scale(double scale) {
    // Written as a negated test so that NaN is refused too; the old scale then stays.
    if (!(scale >= 0.0)) {
        log_error("time scale must be 0 or more, not " + std::to_string(scale));
        return;
    }
    time_scale_ = scale;
}

void Engine::run_starts() {
    std::vector<Component*> queue;
    // The swap means a component queued by one of these on_start calls waits for the next frame's
    // run.
    queue.swap(start_queue_);
    for (Component* c : queue) {
        // Cleared even when the start is skipped, so a component that is inactive now can be
        // queued again when it wakes.
        c->start_queued_ = false;
        if (c->started_ || !c->active_and_enabled()) continue;
        c->started_ = true;
        c->on_start();
    }
}

void Engine::rebuild_lists() {
    frame_list_.clear();
    late_list_.clear();
    physics_list_.clear();
    // Pushing in reverse makes the stack pop in scene order: for children B and C, C is pushed
    // first and B comes off first, followed by B's own subtree.
    std::vector<SceneObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        // Skipping here leaves out the whole subtree, as the children are never pushed.
        if (!o->live_ || !o->active_in_hierarchy_ || o->destroying_) continue;
        for (const auto& c : o->components_) {
            if (!c->enabled_) continue;
            const TypeInfo& t = *c->type_;
            if (t.has_frame) frame_list_.push_back(c.get());
            if (t.has_late_frame) late_list_.push_back(c.get());
            if (t.has_physics_step) physics_list_.push_back(c.get());
        }
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
    lists_dirty_ = false;
}

void Engine::frame(double real_seconds) {
    // Negative and NaN lengths both count as zero, so time never runs backwards.
    if (!(real_seconds >= 0.0)) real_seconds = 0.0;
    ++frame_count_;
    real_time_ += real_seconds;
    delta_time_ = real_seconds * time_scale_;
    time_ += delta_time_;

    run_starts();

    accumulator_ += delta_time_;
    // Takes as many whole steps as fit and carries the rest over: 0.05 s of scaled time gives two
    // steps and leaves 0.01 for the next frame. At scale 0 nothing accumulates.
    while (accumulator_ + kStepSlack >= fixed_step) {
        accumulator_ -= fixed_step;
        if (lists_dirty_) rebuild_lists();
        for (std::size_t i = 0; i < physics_list_.size(); ++i) {
            Component* c = physics_list_[i];
            if (c->started_ && c->active_and_enabled()) c->on_physics_step();
        }
        for (System* s : systems_) s->simulate(fixed_step);
    }
    // The slack can let a step start slightly short and leave a tiny negative remainder, which is
    // dropped here.
    if (accumulator_ < 0.0) accumulator_ = 0.0;

    if (lists_dirty_) rebuild_lists();
    for (std::size_t i = 0; i < frame_list_.size(); ++i) {
        Component* c = frame_list_[i];
        // The list may be older than the last hook, so liveness is tested again right before the
        // call. A component that woke during this frame is not started yet and waits for the next
        // one.
        if (c->started_ && c->active_and_enabled()) c->on_frame();
    }

    scheduler_.run_due(time_);

    if (lists_dirty_) rebuild_lists();
    for (std::size_t i = 0; i < late_list_.size(); ++i) {
        Component* c = late_list_[i];
        if (c->started_ && c->active_and_enabled()) c->on_late_frame();
    }

    remove_destroyed();
    if (pending_load_) {
        // The name is moved out and the request cleared before loading, so a request made during
        // the load survives until the end of the next frame.
        std::string scene = std::move(*pending_load_);
        pending_load_.reset();
        load_now(scene);
    }
    for (System* s : systems_) s->end_of_frame();
}

void Engine::remove_destroyed() {
    if (destroy_queue_.empty()) return;
    // Destroy hooks may destroy more; a few rounds settle any sane chain.
    for (int round = 0; round < 64 && !destroy_queue_.empty(); ++round) {
        // References instead of raw pointers, because freeing one entry can take another queued
        // one with it. The queue is emptied first, so whatever the hooks destroy lands in the next
        // round; anything left after the last round stays queued for a later call.
        std::vector<ObjectRef> queue;
        for (SceneObject* o : destroy_queue_) queue.emplace_back(o);
        destroy_queue_.clear();
        // The round's roots leave the roots in one pass (one erase each would be quadratic in a
        // scene's unload). They are all destroying, so no hook that looks at the roots sees a
        // difference.
        bool roots_going = false;
        for (const ObjectRef& ref : queue) {
            SceneObject* o = ref.get();
            if (o && !o->parent_) o->leaving_roots_ = roots_going = true;
        }
        if (roots_going)
            roots_.erase(std::remove_if(roots_.begin(), roots_.end(),
                                        [](const SceneObject* o) { return o->leaving_roots_; }),
                         roots_.end());
        for (const ObjectRef& ref : queue) {
            SceneObject* o = ref.get();
            if (!o) continue;  // went with an ancestor
            if (o->parent_) {
                auto& siblings = o->parent_->children_;
                siblings.erase(std::remove(siblings.begin(), siblings.end(), o), siblings.end());
                o->parent_ = nullptr;
            }
            free_object(o);
        }
    }
    // The per-hook lists hold raw component pointers, so they must be rebuilt before they are
    // walked again.
    lists_dirty_ = true;
}

// Every on_disable on the object runs before its first on_destroy, and its own hooks run before
// those of its children. The object itself is deleted last, so its children can still reach it
// during their teardown.
void Engine::free_object(SceneObject* object) {
    for (const auto& c : object->components_) {
        if (c->was_live_) {
            c->was_live_ = false;
            c->on_disable();
        }
    }
    for (const auto& c : object->components_)
        if (c->created_) c->on_destroy();
    for (SceneObject* child : std::vector<SceneObject*>(object->children_)) free_object(child);
    for (const auto& c : object->components_) {
        scheduler_.cancel_all(*c);  // anything a destroy hook scheduled
        c->stop_routines();
    }
    // The start queue holds raw pointers too, so this object's components must leave it before the
    // delete.
    start_queue_.erase(std::remove_if(start_queue_.begin(), start_queue_.end(),
                                      [&](Component* c) { return c->object_ == object; }),
                       start_queue_.end());
    delete object;
    --object_count_;
}

SceneObject* Engine::find(std::string_view name) const {
    std::vector<SceneObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->destroying_ && o->name_ == name) return o;
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

// "Root/Child/Leaf" splits into "Root", matched here, and "Child/Leaf", left to find_child. When
// several roots share the name, the next is tried if one lacks the rest of the path.
SceneObject* Engine::find_path(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (SceneObject* root : roots_) {
        if (root->destroying_ || root->name_ != first) continue;
        if (slash == std::string_view::npos) return root;
        if (SceneObject* found = root->find_child(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::vector<SceneObject*> Engine::find_all_with_tag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    std::vector<SceneObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        // An inactive object hides its whole subtree from the search.
        if (!o->active_in_hierarchy_ || o->destroying_) continue;
        if (o->tag_ == tag) found.push_back(o);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
    return found;
}

SceneObject* Engine::find_with_tag(std::string_view tag) const {
    std::vector<SceneObject*> all = find_all_with_tag(tag);
    return all.empty() ? nullptr : all.front();
}

Component* Engine::find_component(const TypeInfo& type) const {
    std::vector<SceneObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (o->destroying_) continue;
        if (Component* c = o->get_component(type)) return c;
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

// Only notes the name, and a later valid request replaces it. A refused one leaves an earlier
// request in place.
bool Engine::request_load(std::string_view scene) {
    if (std::find(build_list_.begin(), build_list_.end(), scene) == build_list_.end()) {
        log_error("no scene \"" + std::string(scene) + "\" in the build list");
        return false;
    }
    pending_load_ = std::string(scene);
    return true;
}

bool Engine::request_load(int index) {
    if (index < 0 || index >= static_cast<int>(build_list_.size())) {
        log_error("no scene at build index " + std::to_string(index));
        return false;
    }
    pending_load_ = build_list_[static_cast<std::size_t>(index)];
    return true;
}

bool Engine::load_now(std::string_view scene) {
    if (!loader_) {
        log_error("no scene loader is set");
        return false;
    }
    // The copy keeps the name valid if the view points into scene_name_, which enter_scene
    // overwrites.
    std::string name(scene);
    return loader_(*this, name);
}

// survives_ is read on roots only, so a child shares the fate of its root. Removal happens here
// and not at the end of the frame, so the old objects are gone before the new scene is built.
void Engine::unload_scene() {
    for (System* s : systems_) s->scene_unloading();
    for (SceneObject* root : std::vector<SceneObject*>(roots_))
        if (!root->survives_) destroy(root);
    remove_destroyed();
}

void Engine::enter_scene(const std::string& name) {
    unload_scene();
    scene_name_ = name;
}

// Gives -1 when the current scene is not in the build list.
int Engine::scene_index() const {
    auto it = std::find(build_list_.begin(), build_list_.end(), scene_name_);
    return it == build_list_.end() ? -1 : static_cast<int>(it - build_list_.begin());
}

// Systems are called in the order they were added, and adding one twice has no effect.
void Engine::add_system(System* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end())
        systems_.push_back(system);
}

// Stops the calls only: a system the engine owns stays allocated until the engine is destroyed.
void Engine::remove_system(System* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

}  // namespace engine
