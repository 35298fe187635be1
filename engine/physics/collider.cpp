/*
 * Keeps the centre and trigger flag that collider shapes share, and tells the engine's physics
 * world when a collider joins, leaves or changes. Setters store the value before calling
 * shape_changed, so the world finds the new state when told. With no world for the engine, these
 * notices do nothing.
 */
#include "engine/physics/collider.hpp"

#include <atomic>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {

namespace {
// Never reset: only the order of ids matters, and it must stay unique while colliders live.
std::atomic<std::uint64_t> g_next_collider_id{1};
}  // namespace

Collider::Collider() : id_(g_next_collider_id++) {}

void Collider::set_center(glm::vec3 center) {
    // One NaN or infinite component rejects the whole vector: center_ stays as it was and the
    // world is not told.
    if (!check(std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(center.z),
               "center", "must be a finite vector"))
        return;
    center_ = center;
    shape_changed();
}

void Collider::set_is_trigger(bool trigger) {
    // Writing the same value again must not cost the world a rebuild.
    if (trigger == is_trigger_) return;
    is_trigger_ = trigger;
    shape_changed();
}

Rigidbody* Collider::attached_rigidbody() const {
    for (SceneObject* o = object(); o; o = o->parent()) {
        for (const auto& c : o->components()) {
            auto* body = dynamic_cast<Rigidbody*>(c.get());
            // A disabled or inactive body is passed over and the climb goes on, so an active one
            // further up can still own the collider.
            if (body && body->active_and_enabled()) return body;
        }
    }
    return nullptr;
}

void Collider::on_enable() {
    if (PhysicsWorld* world = PhysicsWorld::of(engine())) world->add(*this);
}

void Collider::on_disable() {
    if (PhysicsWorld* world = PhysicsWorld::of(engine())) world->remove(*this);
}

void Collider::shape_changed() {
    if (PhysicsWorld* world = PhysicsWorld::of(engine())) world->changed(*this);
}

bool Collider::check(bool ok, const char* field, const char* why) const {
    if (!ok) {
        const std::string kind = attached() ? type().name : std::string("collider");
        log_error(kind + " on \"" + object()->name() + "\": " + field + " " + why +
                  "; kept as it was");
    }
    return ok;
}

}  // namespace engine
