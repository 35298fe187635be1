/*
 * Keeps a body's settings and velocities in the component and carries them to Bullet, partly
 * through the PhysicsWorld. Numeric setters turn away bad values before storing anything, then
 * tell the world whether the change needs a rebuild. While body_ is null, velocities are read from
 * and written to the component's own fields; once it is set, reads come from Bullet. Enabling and
 * disabling add the component to the world and remove it.
 */
#include "engine/physics/rigidbody.hpp"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

namespace {
btVector3 bt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
glm::vec3 gl(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

// Returns `ok` unchanged so that a setter can test and log in one expression; on false the caller
// has to return before it stores anything.
bool Rigidbody::check(bool ok, const char* field, const char* why) const {
    if (!ok)
        log_error("Rigidbody on \"" + object()->name() + "\": " + field + " " + why +
                  "; kept as it was");
    return ok;
}

void Rigidbody::settings_changed(bool rebuild) {
    if (PhysicsWorld* world = PhysicsWorld::of(engine())) world->changed(*this, rebuild);
}

void Rigidbody::set_is_kinematic(bool kinematic) {
    // Setting the same value again must neither drop the velocities nor ask for a rebuild.
    if (kinematic == is_kinematic_) return;
    is_kinematic_ = kinematic;
    velocity_ = angular_velocity_ = glm::vec3(0.0f);
    settings_changed(true);
}

void Rigidbody::set_mass(float mass) {
    if (!check(std::isfinite(mass) && mass > 0, "mass", "must be more than 0")) return;
    mass_ = mass;
    settings_changed(false);
}

void Rigidbody::set_drag(float drag) {
    if (!check(std::isfinite(drag) && drag >= 0, "drag", "must be 0 or more")) return;
    drag_ = drag;
    settings_changed(false);
}

void Rigidbody::set_angular_drag(float drag) {
    if (!check(std::isfinite(drag) && drag >= 0, "angular_drag", "must be 0 or more")) return;
    angular_drag_ = drag;
    settings_changed(false);
}

void Rigidbody::set_use_gravity(bool on) {
    use_gravity_ = on;
    settings_changed(false);
}

void Rigidbody::set_freeze_rotation(bool on) {
    freeze_rotation_ = on;
    if (on) angular_velocity_ = glm::vec3(0.0f);
    settings_changed(false);
}

void Rigidbody::set_center_of_mass(glm::vec3 offset) {
    if (!check(finite(offset), "center_of_mass", "must be a finite vector")) return;
    center_of_mass_ = offset;
    settings_changed(true);
}

glm::vec3 Rigidbody::velocity() const {
    return body_ ? gl(body_->getLinearVelocity()) : velocity_;
}

glm::vec3 Rigidbody::angular_velocity() const {
    return body_ ? gl(body_->getAngularVelocity()) : angular_velocity_;
}

void Rigidbody::set_velocity(glm::vec3 velocity) {
    // The kinematic test comes first, so a kinematic body ignores even a NaN without logging.
    if (is_kinematic_ || !check(finite(velocity), "velocity", "must be a finite vector")) return;
    velocity_ = velocity;
    if (body_) {
        body_->setLinearVelocity(bt(velocity));
        // Bullet does not wake a sleeping body when its velocity is set, so without this the new
        // velocity would not move it.
        body_->activate(true);
    }
}

void Rigidbody::set_angular_velocity(glm::vec3 velocity) {
    if (is_kinematic_ || !check(finite(velocity), "angular_velocity", "must be a finite vector"))
        return;
    if (freeze_rotation_) velocity = glm::vec3(0.0f);
    angular_velocity_ = velocity;
    if (body_) {
        body_->setAngularVelocity(bt(velocity));
        body_->activate(true);
    }
}

void Rigidbody::add_force(glm::vec3 force) {
    if (is_kinematic_ || !finite(force)) return;
    if (PhysicsWorld* world = PhysicsWorld::of(engine())) world->flush();  // a body made this frame
    if (!body_) return;
    body_->applyCentralForce(bt(force));
    body_->activate(true);
}

void Rigidbody::add_impulse(glm::vec3 impulse) {
    if (is_kinematic_ || !finite(impulse)) return;
    // Flushing first lets the world build a body that is still pending. If there is none even
    // then, the impulse is kept as a change of velocity_: an impulse of 6 along x at a mass of 2
    // adds 3 to x.
    if (PhysicsWorld* world = PhysicsWorld::of(engine())) world->flush();
    if (!body_) {
        velocity_ += impulse / mass_;
        return;
    }
    body_->applyCentralImpulse(bt(impulse));
    body_->activate(true);
}

void Rigidbody::add_torque(glm::vec3 torque) {
    if (is_kinematic_ || !finite(torque)) return;
    if (PhysicsWorld* world = PhysicsWorld::of(engine())) world->flush();
    // Unlike an impulse, a torque has no field to wait in, so without a body it is dropped.
    if (!body_) return;
    body_->applyTorque(bt(torque));
    body_->activate(true);
}

bool Rigidbody::is_sleeping() const {
    // A kinematic body, or one not yet built, never counts as sleeping.
    return body_ && !is_kinematic_ && !body_->isActive();
}

void Rigidbody::wake_up() {
    if (body_) body_->activate(true);
}

void Rigidbody::on_enable() {
    if (PhysicsWorld* world = PhysicsWorld::of(engine())) world->add(*this);
}

void Rigidbody::on_disable() {
    if (PhysicsWorld* world = PhysicsWorld::of(engine())) world->remove(*this);
}

}  // namespace engine
