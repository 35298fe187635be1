#pragma once
// Scene objects: a name, tag and layer, an own active flag, a transform in a parent/children
// hierarchy, and components. World placement is derived from the local one on demand by
// walking up the parents; Euler angles are degrees, Y is up, and a heading h faces
// (sin h, 0, cos h). Rotations compose as yaw * pitch * roll.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {

class Engine;

class SceneObject {
public:
    SceneObject(Engine* engine, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Engine* engine() const { return engine_; }
    bool is_null_stand_in() const { return engine_ == nullptr; }

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void set_layer(int layer);

    bool active_self() const { return active_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool on);
    bool destroying() const { return destroying_; }
    bool survives_scene_loads() const { return survives_; }
    void keep_across_scene_loads();  // moves a child to the top, as a root that survives

    // Hierarchy
    SceneObject* parent() const { return parent_; }
    SceneObject* root();
    void set_parent(SceneObject* parent, bool keep_world = true);
    const std::vector<SceneObject*>& children() const { return children_; }
    std::size_t child_count() const { return children_.size(); }
    SceneObject* child(std::size_t index) const {
        return index < children_.size() ? children_[index] : nullptr;
    }
    SceneObject* find_child(std::string_view path) const;  // "A/B/C" below this object
    int sibling_index() const;

    // Transform, local
    glm::vec3 local_position() const { return local_position_; }
    void set_local_position(glm::vec3 p) {
        local_position_ = p;
        moved();
    }
    glm::quat local_rotation() const { return local_rotation_; }
    void set_local_rotation(glm::quat q) {
        local_rotation_ = glm::normalize(q);
        moved();
    }
    glm::vec3 local_euler_angles() const;
    void set_local_euler_angles(glm::vec3 degrees);
    glm::vec3 local_scale() const { return local_scale_; }
    void set_local_scale(glm::vec3 s) {
        local_scale_ = s;
        moved();
    }
    // When the local transform or the parent last changed, on one clock for all objects (0:
    // never since it was made). The newest stamp along an object's ancestry changes whenever
    // its place in the world may have, so a caller that keeps it can skip recomputing.
    std::uint64_t transform_stamp() const { return transform_stamp_; }
    // Transform, world
    glm::vec3 position() const;
    void set_position(glm::vec3 p);
    glm::quat rotation() const;
    void set_rotation(glm::quat q);
    glm::vec3 euler_angles() const;
    void set_euler_angles(glm::vec3 degrees);
    glm::vec3 lossy_scale() const;
    // All three at once, from one look-up of the kept world placement.
    void world_transform(glm::vec3& position, glm::quat& rotation, glm::vec3& scale) const;
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 transform_point(glm::vec3 local) const;
    glm::vec3 inverse_transform_point(glm::vec3 world) const;
    void translate(glm::vec3 world_delta) { set_position(position() + world_delta); }
    void rotate(glm::vec3 local_euler_degrees);  // about its own axes
    void look_at(glm::vec3 world_target);

    // Components
    template <class T>
    T* add_component();
    Component* add_component(const TypeInfo& type);
    template <class T>
    T* get_component() const;
    Component* get_component(const TypeInfo& type) const;  // that type or one derived from it
    template <class T>
    T* get_component_in_children() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    ObjectRef handle() { return ObjectRef(this); }

private:
    friend class Engine;
    friend class ObjectRef;
    friend class Component;
    void attach(std::unique_ptr<Component> component, const TypeInfo& type);
    void refresh_active(bool parent_active, std::vector<Component*>& woke,
                        std::vector<Component*>& slept);

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool active_in_hierarchy_ = false;  // set when the object joins the running world
    bool live_ = false;                 // part of the running world (not being built)
    bool destroying_ = false;
    bool leaving_roots_ = false;  // marked for the one pass that takes destroyed roots out
    bool survives_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    glm::vec3 local_position_{0.0f};
    glm::quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 local_scale_{1.0f};
    std::uint64_t transform_stamp_ = 0;
    std::int32_t changed_slot_ = -1;  // its place in the engine's change list, or -1
    // The world placement as last worked out, and the transform clock then: it holds while no
    // object along the ancestry has a newer stamp. Worked out exactly as the walk up would.
    struct WorldCache {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        std::uint64_t at = 0;  // 0: never
    };
    mutable WorldCache world_;
    const WorldCache& world() const;
    void moved();
    void note_changed();
    std::vector<std::unique_ptr<Component>> components_;
    LifePtr life_;
};

template <class T>
T* SceneObject::add_component() {
    return static_cast<T*>(add_component(type_of<T>()));
}

template <class T>
T* SceneObject::get_component() const {
    for (const auto& c : components_) {
        if (T* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
T* SceneObject::get_component_in_children() const {
    if (T* t = get_component<T>()) return t;
    for (SceneObject* child : children_) {
        if (T* t = child->get_component_in_children<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* Component::get_component() const {
    return object()->get_component<T>();
}

}  // namespace engine

#include "engine/core/registry.hpp"
