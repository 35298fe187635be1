/*
 * Picks the main camera by searching the tagged objects afresh on each call. Nothing is kept here
 * between calls, so switching one camera off lets the next call return another.
 */
#include "engine/media/camera.hpp"

#include "engine/core/engine.hpp"

namespace engine {

Camera* Camera::main(const Engine& engine) {
    for (SceneObject* o : engine.find_all_with_tag("MainCamera")) {
        for (const auto& c : o->components()) {
            auto* camera = dynamic_cast<Camera*>(c.get());
            // A disabled camera is passed over, and the search goes on through the same object's
            // components before the next object.
            if (camera && camera->enabled()) return camera;
        }
    }
    return nullptr;
}

Camera* Camera::main() {
    const Engine* e = Engine::current();
    return e ? main(*e) : nullptr;
}

void Camera::describe(Describe<Camera>& d) {
    d.field("field_of_view", &Camera::field_of_view)
        .field("orthographic", &Camera::orthographic)
        .field("orthographic_size", &Camera::orthographic_size)
        .field("depth", &Camera::depth)
        .field("near_clip", &Camera::near_clip)
        .field("far_clip", &Camera::far_clip)
        .field("viewport", &Camera::viewport)
        .field("target_picture", &Camera::target_picture);
}

}  // namespace engine
