#pragma once
#include "engine/physics/collider.hpp"

namespace engine {

// A ball of `radius` around `center`; the largest part of its object's scale scales it.
class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void set_radius(float radius);
    ColliderShape shape() const override;

    static void describe(Describe<SphereCollider>& d) {
        describe_collider(d);
        d.property("radius", &SphereCollider::radius, &SphereCollider::set_radius);
    }

private:
    float radius_ = 0.5f;
};

}  // namespace engine
