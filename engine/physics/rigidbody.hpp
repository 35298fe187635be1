#pragma once
// A rigid body for its object. It owns the colliders on its object and on descendants that
// have no Rigidbody of their own, as one compound shape; without colliders it is a point mass.
//
// Dynamic (the default) bodies move under gravity, forces and contacts and write their placement
// back to the object after every step. Kinematic bodies (`is_kinematic`) follow their object,
// which movers place directly; they push dynamic bodies and take part in events. Switching to
// kinematic at run time stops the body dead where it is; switching back lets gravity and forces
// act again, from rest.
#include <glm/vec3.hpp>

#include "engine/core/component.hpp"
#include "engine/core/describe.hpp"

class btRigidBody;

namespace engine {

class Rigidbody : public Component {
public:
    bool is_kinematic() const { return is_kinematic_; }
    void set_is_kinematic(bool kinematic);
    float mass() const { return mass_; }
    void set_mass(float mass);
    // Linear and angular slowing, per second, as 1 / (1 + drag * dt) per step.
    float drag() const { return drag_; }
    void set_drag(float drag);
    float angular_drag() const { return angular_drag_; }
    void set_angular_drag(float drag);
    bool use_gravity() const { return use_gravity_; }
    void set_use_gravity(bool on);
    bool freeze_rotation() const { return freeze_rotation_; }
    void set_freeze_rotation(bool on);
    // Offset from the object's origin in its own (scaled) frame; the body turns about it.
    glm::vec3 center_of_mass() const { return center_of_mass_; }
    void set_center_of_mass(glm::vec3 offset);

    // World units per second. A kinematic body reports how its object moved in the last step;
    // writing the velocity of a kinematic body does nothing.
    glm::vec3 velocity() const;
    void set_velocity(glm::vec3 velocity);
    glm::vec3 angular_velocity() const;  // radians per second about each world axis
    void set_angular_velocity(glm::vec3 velocity);

    // Forces act over the next step (newtons); an impulse changes momentum at once.
    void add_force(glm::vec3 force);
    void add_impulse(glm::vec3 impulse);
    void add_torque(glm::vec3 torque);
    bool is_sleeping() const;
    void wake_up();

    // The Bullet body, once the world has built it (for kits that attach vehicles or joints).
    btRigidBody* bullet_body() const { return body_; }

    void on_enable() override;
    void on_disable() override;

    static void describe(Describe<Rigidbody>& d) {
        d.property("is_kinematic", &Rigidbody::is_kinematic, &Rigidbody::set_is_kinematic)
            .property("mass", &Rigidbody::mass, &Rigidbody::set_mass)
            .property("drag", &Rigidbody::drag, &Rigidbody::set_drag)
            .property("angular_drag", &Rigidbody::angular_drag, &Rigidbody::set_angular_drag)
            .property("use_gravity", &Rigidbody::use_gravity, &Rigidbody::set_use_gravity)
            .property("freeze_rotation", &Rigidbody::freeze_rotation,
                      &Rigidbody::set_freeze_rotation)
            .property("center_of_mass", &Rigidbody::center_of_mass, &Rigidbody::set_center_of_mass)
            .property("velocity", &Rigidbody::velocity, &Rigidbody::set_velocity)
            .property("angular_velocity", &Rigidbody::angular_velocity,
                      &Rigidbody::set_angular_velocity)
            .operation("wake_up", &Rigidbody::wake_up);
    }

private:
    friend class PhysicsWorld;
    void settings_changed(bool rebuild);  // applies the settings to a built body, or has it rebuilt
    bool check(bool ok, const char* field, const char* why) const;

    bool is_kinematic_ = false;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angular_drag_ = 0.05f;
    bool use_gravity_ = true;
    bool freeze_rotation_ = false;
    glm::vec3 center_of_mass_{0.0f};
    // Held until the body is built, then applied to it.
    glm::vec3 velocity_{0.0f}, angular_velocity_{0.0f};
    btRigidBody* body_ = nullptr;  // set and cleared by the world
};

}  // namespace engine
