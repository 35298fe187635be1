#pragma once
#include "engine/physics/collider.hpp"

namespace engine {

// A box of `size` (scaled by its object) around `center`, in the object's frame.
class BoxCollider : public Collider {
public:
    glm::vec3 size() const { return size_; }
    void set_size(glm::vec3 size);
    ColliderShape shape() const override;

    static void describe(Describe<BoxCollider>& d) {
        describe_collider(d);
        d.property("size", &BoxCollider::size, &BoxCollider::set_size);
    }

private:
    glm::vec3 size_{1.0f};
};

}  // namespace engine
