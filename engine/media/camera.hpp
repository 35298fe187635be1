#pragma once
// A camera stand-in: its settings for the host's renderer. It renders while enabled and its
// object is active; the host draws the rendering cameras in order of depth.
#include <glm/vec4.hpp>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/field_codecs.hpp"

namespace engine {

class Camera : public Component {
public:
    float field_of_view = 60.0f;  // vertical, degrees
    bool orthographic = false;
    float orthographic_size = 5.0f;  // half the view's height in world units, when orthographic
    int depth = 0;
    float near_clip = 0.3f;
    float far_clip = 1000.0f;
    glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height as fractions of the screen
    // Drawn into the picture of this name instead of the screen (a briefing screen's live
    // view); an Image whose picture has the name shows it. Empty draws to the screen.
    std::string target_picture;

    bool renders() const { return active_and_enabled(); }

    // The first enabled camera on an object active in the hierarchy tagged "MainCamera",
    // in scene order; null when there is none.
    static Camera* main(const Engine& engine);
    static Camera* main();  // in the current engine

    static void describe(Describe<Camera>& d);
};

}  // namespace engine
