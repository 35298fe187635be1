#pragma once
// The world seen from above. A camera's view becomes a map view: centred where the camera
// looks on the ground, turned so that the camera's heading points up the screen, and as
// wide as its field of view would show at that distance. A narrower field of view (the
// scope's zoom) therefore magnifies the same place.
//
// Screen coordinates here are window pixels, origin top-left, y down (as the window has
// them); world x and z map onto the screen through the view's turn.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class SceneObject;
}

namespace host {

struct TopView {
    glm::vec2 centre{0.0f};    // world x, z at the middle of the screen
    glm::vec2 up{0.0f, 1.0f};  // world x, z direction that points up the screen (unit)
    float pixels_per_metre = 8.0f;
    glm::vec2 screen{1280.0f, 720.0f};  // the size of the area drawn into
    glm::vec2 origin{0.0f};             // its top-left corner in the window

    glm::vec2 to_screen(glm::vec3 world) const;
    glm::vec2 to_screen(glm::vec2 world_xz) const;
    glm::vec3 to_world(glm::vec2 pixel) const;  // on the ground, y = 0
    // A world heading (degrees, h faces (sin h, 0, cos h)) as an angle on the screen,
    // degrees clockwise from up.
    float screen_heading(float world_heading_degrees) const;
};

// The view a camera object gives with a vertical field of view in degrees.
TopView view_from_camera(const engine::SceneObject& camera, float field_of_view, glm::vec2 screen);

// The chase view: following the driven car from above, its heading up the screen and the
// car a little below the middle so that more of the road ahead shows.
TopView view_following(const engine::SceneObject& car, float field_of_view, glm::vec2 screen);

// Where a look from `eye` along `forward` meets the ground: the ground point itself when it
// looks down enough to meet it within `reach` metres, else a point ahead of the eye.
glm::vec3 ground_focus(glm::vec3 eye, glm::vec3 forward, float reach);

}  // namespace host
