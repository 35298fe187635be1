#pragma once
// The base of the three collider components. A collider is solid unless `is_trigger`; its
// collision layer is its object's layer. It belongs to the nearest Rigidbody on its object or
// an ancestor (that body's compound shape); with none it is static. Writes to its values act
// at once: the world rebuilds the collider before the next step or query.
#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/core/component.hpp"
#include "engine/core/describe.hpp"

namespace engine {

class Rigidbody;

enum class ShapeKind { box, sphere, capsule };

// What a collider is, as authored, before its object's scale is applied.
struct ColliderShape {
    ShapeKind kind = ShapeKind::box;
    glm::vec3 size{1.0f};  // box
    float radius = 0.5f;   // sphere, capsule
    float height = 2.0f;   // capsule, end to end
    int direction = 1;     // capsule axis: 0 X, 1 Y, 2 Z
};

class Collider : public Component {
public:
    Collider();

    glm::vec3 center() const { return center_; }
    void set_center(glm::vec3 center);
    bool is_trigger() const { return is_trigger_; }
    void set_is_trigger(bool trigger);

    // Stable for the collider's life and increasing in order of creation; events are ordered by it.
    std::uint64_t physics_id() const { return id_; }
    // The active Rigidbody that owns this collider, or nullptr when it is static.
    Rigidbody* attached_rigidbody() const;
    virtual ColliderShape shape() const = 0;

    void on_enable() override;
    void on_disable() override;

protected:
    void shape_changed();  // tells the world to rebuild this collider
    bool check(bool ok, const char* field,
               const char* why) const;  // writes the error line when !ok

    template <class T>
    static void describe_collider(Describe<T>& d) {
        d.template property<glm::vec3>("center", &Collider::center, &Collider::set_center)
            .template property<bool>("is_trigger", &Collider::is_trigger,
                                     &Collider::set_is_trigger);
    }

private:
    glm::vec3 center_{0.0f};
    bool is_trigger_ = false;
    std::uint64_t id_;
};

}  // namespace engine
