#pragma once
// A camera stand-in: its settings for the host's renderer. It renders while enabled and its
// object is active; the host draws the rendering cameras in order of depth.
#include "engine/core/component.hpp"

namespace engine {

class Camera : public Component {
public:
    float field_of_view = 60.0f;  // vertical, degrees
    bool orthographic = false;
    float orthographic_size = 5.0f;  // half the view's height in world units, when orthographic
    int depth = 0;
    float near_clip = 0.3f;
    float far_clip = 1000.0f;

    bool renders() const { return active_and_enabled(); }

    // The first enabled camera on an object active in the hierarchy tagged "MainCamera",
    // in scene order; null when there is none.
    static Camera* main(const Engine& engine);
    static Camera* main();  // in the current engine

    static void describe(Describe<Camera>& d);
};

}  // namespace engine
