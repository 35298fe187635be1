#pragma once
#include "engine/physics/collider.hpp"

namespace engine {

// A capsule `height` long end to end, of `radius`, along the object's X, Y or Z axis
// (`direction` 0, 1 or 2). A height below twice the radius makes it a ball.
class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void set_radius(float radius);
    float height() const { return height_; }
    void set_height(float height);
    int direction() const { return direction_; }
    void set_direction(int axis);
    ColliderShape shape() const override;

    static void describe(Describe<CapsuleCollider>& d) {
        describe_collider(d);
        d.property("radius", &CapsuleCollider::radius, &CapsuleCollider::set_radius)
            .property("height", &CapsuleCollider::height, &CapsuleCollider::set_height)
            .property("direction", &CapsuleCollider::direction, &CapsuleCollider::set_direction);
    }

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
