/*
 * Keeps the scene tree, its transforms and its activity in step. Transform setters store local
 * values and stamp the object from one shared clock; world getters compare the stamps along the
 * ancestry with a cached placement and work it out again when one is newer. A change of activity
 * or parent first walks the subtree to collect the affected components, then has the engine put
 * them to sleep or wake them. An object without an engine ignores activation, re-parenting and new
 * components.
 */
#include "engine/core/object.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtx/euler_angles.hpp>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

namespace engine {

namespace {
constexpr float kDegrees = 57.29577951308232f;

float wrap_degrees(float d) {
    float w = std::fmod(d, 360.0f);
    // fmod keeps the sign of its input, so -90 arrives here as -90 and becomes 270.
    if (w < 0) w += 360.0f;
    if (w >= 359.9999f) w = 0.0f;  // keeps 360 - epsilon from printing as 360
    return w;
}

// A turn of zero about an axis is the identity, and multiplying by it changes no bit of a
// finite quaternion, so such turns are left out: most calls turn about one axis only.
glm::quat quat_from_euler(glm::vec3 degrees) {
    const glm::vec3 r = degrees / kDegrees;
    glm::quat q(1.0f, 0.0f, 0.0f, 0.0f);
    bool any = false;
    const auto turn = [&](float angle, glm::vec3 axis) {
        if (angle == 0.0f) return;
        const glm::quat t = glm::angleAxis(angle, axis);
        // The first real turn is taken as it is; later ones multiply on the right, which gives yaw
        // * pitch * roll.
        q = any ? q * t : t;
        any = true;
    };
    turn(r.y, glm::vec3(0, 1, 0));
    turn(r.x, glm::vec3(1, 0, 0));
    turn(r.z, glm::vec3(0, 0, 1));
    return q;
}

glm::vec3 euler_from_quat(glm::quat q) {
    float yaw = 0, pitch = 0, roll = 0;
    // The extraction order must match the order in which quat_from_euler composes, or angles would
    // not convert back to the same rotation.
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), yaw, pitch, roll);
    return {wrap_degrees(pitch * kDegrees), wrap_degrees(yaw * kDegrees),
            wrap_degrees(roll * kDegrees)};
}

glm::vec3 safe_divide(glm::vec3 v, glm::vec3 s) {
    // An axis scaled to nothing cannot be undone, so it yields 0 instead of infinity or NaN.
    auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? 0.0f : a / b; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}
}  // namespace

SceneObject::SceneObject(Engine* engine, std::string name)
    : engine_(engine), name_(std::move(name)), life_(std::make_shared<Life>()) {
    life_->target = this;
}

SceneObject::~SceneObject() {
    life_->target = nullptr;
    // Leaves the engine's change list before the memory goes.
    if (changed_slot_ >= 0) engine_->unlist_changed(this);
}

void SceneObject::set_layer(int layer) {
    if (layer < 0 || layer > 31) {
        log_error("layer " + std::to_string(layer) + " of " + name_ + " is outside 0 to 31");
        return;
    }
    if (layer_ == layer) return;
    layer_ = layer;
    note_changed();
}

void SceneObject::set_active(bool on) {
    if (active_ == on || !engine_) {
        if (engine_) active_ = on;
        return;
    }
    active_ = on;
    // An object still being built or already being destroyed only records the flag; no component
    // is woken or put to sleep.
    if (!live_ || destroying_) return;
    std::vector<Component*> woke, slept;
    refresh_active(parent_ ? parent_->active_in_hierarchy_ : true, woke, slept);
    engine_->hierarchy_changed();
    engine_->sleep(slept);
    engine_->wake(woke);
}

// Works out the effective activity of a subtree and fills the two lists, which the caller acts on
// after the walk. A branch whose effective state stays the same is left at once: switching on a
// child of an inactive parent gives now = false, as before, and nothing below it is visited.
void SceneObject::refresh_active(bool parent_active, std::vector<Component*>& woke,
                                 std::vector<Component*>& slept) {
    const bool now = parent_active && active_;
    if (now == active_in_hierarchy_) return;
    active_in_hierarchy_ = now;
    for (const auto& c : components_) {
        if (now) {
            woke.push_back(c.get());
        } else {
            if (c->was_live_) slept.push_back(c.get());
            c->stop_routines();  // routines end with their object's activity; scheduled calls don't
        }
    }
    if (!now) engine_->notify_going(*this);  // contact ends reach the other side from here
    // A copy: a handler of those ends may re-parent children of this very object.
    const std::vector<SceneObject*> children = children_;
    for (SceneObject* child : children)
        if (child->parent_ == this) child->refresh_active(now, woke, slept);
}

void SceneObject::keep_across_scene_loads() {
    if (parent_) set_parent(nullptr, true);
    survives_ = true;
}

SceneObject* SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

void SceneObject::set_parent(SceneObject* parent, bool keep_world) {
    if (!engine_ || parent == parent_) return;
    // The walk starts at the new parent itself, so making an object its own parent is refused as
    // well as making a cycle.
    for (SceneObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            log_error("cannot put " + name_ + " under its own descendant " + parent->name_);
            return;
        }
    }
    // Read before the links change, because these values derive from the old parent.
    const glm::vec3 world_position = position();
    const glm::quat world_rotation = rotation();
    const glm::vec3 world_scale = lossy_scale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    } else {
        engine_->drop_root(this);
    }
    parent_ = parent;
    // The new stamp makes the cached placement of this object and of its descendants stale, so the
    // setters below work from the new ancestry.
    moved();
    if (parent_) {
        parent_->children_.push_back(this);
        survives_ = false;
    } else {
        engine_->adopt_root(this);
    }
    if (keep_world) {
        set_position(world_position);
        set_rotation(world_rotation);
        // Per axis: a world scale of 6 under a parent scaled by 2 becomes a local scale of 3.
        local_scale_ = parent_ ? safe_divide(world_scale, parent_->lossy_scale()) : world_scale;
        moved();
    }
    engine_->hierarchy_changed();
    if (live_ && !destroying_) {
        std::vector<Component*> woke, slept;
        refresh_active(parent_ ? parent_->active_in_hierarchy_ : true, woke, slept);
        engine_->sleep(slept);
        engine_->wake(woke);
    }
}

// Takes one name per step and follows the first child that has it. An empty path gives this object
// itself, and a trailing slash changes nothing.
SceneObject* SceneObject::find_child(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (SceneObject* c : at->children_)
            if (c->name_ == name) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

int SceneObject::sibling_index() const {
    const auto& list = parent_ ? parent_->children_ : engine_->roots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

glm::vec3 SceneObject::local_euler_angles() const {
    return euler_from_quat(local_rotation_);
}
void SceneObject::set_local_euler_angles(glm::vec3 degrees) {
    local_rotation_ = quat_from_euler(degrees);
    moved();
}

namespace {
std::uint64_t g_transform_clock = 0;
}

void SceneObject::moved() {
    transform_stamp_ = ++g_transform_clock;
    note_changed();
}

// The cache holds while no stamp from here to the root exceeds the clock value saved with it. If
// it was filled at 7 and a grandparent then moves and gets stamp 8, the test 8 <= 7 fails and the
// placement is worked out again, refreshing stale parents on the way. Before anything has moved
// the clock is 0, which reads as never, so nothing counts as cached yet.
const SceneObject::WorldCache& SceneObject::world() const {
    bool fresh = world_.at != 0;
    for (const SceneObject* o = this; fresh && o; o = o->parent_)
        fresh = o->transform_stamp_ <= world_.at;
    if (fresh) return world_;
    if (parent_) {
        const WorldCache& up = parent_->world();
        // Scale first, then rotation, then offset: local x 3 under an unrotated parent at x 10
        // with scale 2 lands at 10 + 2 * 3 = 16.
        world_.position = up.position + up.rotation * (up.scale * local_position_);
        world_.rotation = up.rotation * local_rotation_;
        world_.scale = up.scale * local_scale_;
    } else {
        world_.position = local_position_;
        world_.rotation = local_rotation_;
        world_.scale = local_scale_;
    }
    world_.at = g_transform_clock;
    return world_;
}

void SceneObject::note_changed() {
    // A slot of -1 means not listed, so an object that changes repeatedly is not listed again
    // while it holds a slot.
    if (changed_slot_ < 0 && engine_ && engine_->tracks_changes()) engine_->list_changed(this);
}

glm::vec3 SceneObject::position() const {
    return parent_ ? world().position : local_position_;
}
void SceneObject::set_position(glm::vec3 p) {
    local_position_ = parent_ ? parent_->inverse_transform_point(p) : p;
    moved();
}
glm::quat SceneObject::rotation() const {
    return parent_ ? world().rotation : local_rotation_;
}
void SceneObject::set_rotation(glm::quat q) {
    // World rotation is parent * local, so the parent's inverse goes on the left to recover the
    // local part.
    local_rotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    moved();
}
glm::vec3 SceneObject::euler_angles() const {
    return euler_from_quat(rotation());
}
void SceneObject::set_euler_angles(glm::vec3 degrees) {
    set_rotation(quat_from_euler(degrees));
}
glm::vec3 SceneObject::lossy_scale() const {
    return parent_ ? world().scale : local_scale_;
}
void SceneObject::world_transform(glm::vec3& position, glm::quat& rotation,
                                  glm::vec3& scale) const {
    if (!parent_) {
        position = local_position_;
        rotation = local_rotation_;
        scale = local_scale_;
        return;
    }
    const WorldCache& w = world();
    position = w.position;
    rotation = w.rotation;
    scale = w.scale;
}
glm::vec3 SceneObject::transform_point(glm::vec3 local) const {
    const WorldCache& w = world();
    return w.position + w.rotation * (w.scale * local);
}
// Undoes transform_point in reverse order: offset, rotation, then scale, so (16 - 10) / 2 gives
// back 3.
glm::vec3 SceneObject::inverse_transform_point(glm::vec3 point) const {
    const WorldCache& w = world();
    return safe_divide(glm::inverse(w.rotation) * (point - w.position), w.scale);
}
void SceneObject::rotate(glm::vec3 local_euler_degrees) {
    // Multiplying on the right turns about the object's own axes; on the left it would turn about
    // the parent's.
    local_rotation_ = glm::normalize(local_rotation_ * quat_from_euler(local_euler_degrees));
    moved();
}
void SceneObject::look_at(glm::vec3 target) {
    glm::vec3 d = target - position();
    float length = glm::length(d);
    if (length < 1e-6f) return;
    d /= length;
    // A positive pitch tips forward downwards, hence the minus: a target straight above gives
    // pitch -90, shown as 270. A target along +x gives atan2(1, 0), a yaw of 90.
    set_euler_angles({-std::asin(std::clamp(d.y, -1.0f, 1.0f)) * kDegrees,
                      std::atan2(d.x, d.z) * kDegrees, 0.0f});
}

Component* SceneObject::add_component(const TypeInfo& type) {
    if (!engine_) return nullptr;
    if (!type.is_component || !type.create) {
        log_error("cannot add " + type.name + " to " + name_ +
                  ": not a component that can be made");
        return nullptr;
    }
    std::unique_ptr<Component> c(type.create());
    Component* raw = c.get();
    attach(std::move(c), type);
    return raw;
}

// Needs an engine. Owner and type are set before the wake, and a component added to an inactive or
// unfinished object is not woken here.
void SceneObject::attach(std::unique_ptr<Component> component, const TypeInfo& type) {
    component->object_ = this;
    component->type_ = &type;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    engine_->hierarchy_changed();
    if (live_ && active_in_hierarchy_ && !destroying_) engine_->wake({raw});
}

// Components are tried in the order they were attached, and the first that is of the type or
// derived from it wins.
Component* SceneObject::get_component(const TypeInfo& type) const {
    for (const auto& c : components_) {
        if (&c->type() == &type || (type.is_kind && type.is_kind(*c))) return c.get();
    }
    return nullptr;
}

}  // namespace engine
