/*
 * Builds flat map views from a camera or a followed car and converts points between the ground and
 * window pixels. Both builders choose a centre, a unit up direction and a scale, and the TopView
 * conversions rely on those three. The scale comes from the metres shown from top to bottom, so
 * the screen's height sets it and its width just shows more or less at the sides.
 */
#include "host/view.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/object.hpp"

namespace host {

namespace {
constexpr float max_extent = 900.0f;  // and at the widest
constexpr float level_look = 60.0f;   // metres a level camera shows at 60 degrees

glm::vec2 flat(glm::vec3 v) {
    return {v.x, v.z};
}
}  // namespace

glm::vec2 TopView::to_screen(glm::vec2 world_xz) const {
    const glm::vec2 d = world_xz - centre;
    // With up (0, 1), right is (1, 0), so at 8 pixels per metre a point 10 m along +x lands 80
    // pixels right of the middle.
    const glm::vec2 right{up.y, -up.x};  // up turned a quarter clockwise, seen from above
    const float across = glm::dot(d, right), along = glm::dot(d, up);
    return origin + glm::vec2(screen.x * 0.5f + across * pixels_per_metre,
                              screen.y * 0.5f - along * pixels_per_metre);
}

glm::vec2 TopView::to_screen(glm::vec3 world) const {
    return to_screen(flat(world));
}

// Inverts `to_screen`, which works because up and right are perpendicular unit vectors.
glm::vec3 TopView::to_world(glm::vec2 pixel) const {
    const glm::vec2 right{up.y, -up.x};
    const float across = (pixel.x - origin.x - screen.x * 0.5f) / pixels_per_metre;
    const float along = (origin.y + screen.y * 0.5f - pixel.y) / pixels_per_metre;
    const glm::vec2 p = centre + right * across + up * along;
    return {p.x, 0.0f, p.y};
}

float TopView::screen_heading(float world_heading_degrees) const {
    const float up_heading = glm::degrees(std::atan2(up.x, up.y));
    float a = world_heading_degrees - up_heading;
    a = std::fmod(a, 360.0f);
    // `fmod` keeps the sign, so negatives are shifted into 0 to 360. With up (1, 0), a world
    // heading of 0 gives -90, then 270.
    if (a < 0) a += 360.0f;
    return a;
}

glm::vec3 ground_focus(glm::vec3 eye, glm::vec3 forward, float reach) {
    // The threshold keeps near-level looks from dividing by almost zero. From 30 m up with
    // `forward.y` at -0.5, t is 60 m.
    if (forward.y < -0.05f) {
        const float t = eye.y / -forward.y;
        if (t <= reach) return eye + forward * t;
    }
    glm::vec2 ahead = flat(forward);
    if (glm::length(ahead) < 1e-4f) return {eye.x, 0.0f, eye.z};
    ahead = glm::normalize(ahead);
    // A level look centres a little ahead, so what the camera faces fills the screen.
    return {eye.x + ahead.x * level_look * 0.2f, 0.0f, eye.z + ahead.y * level_look * 0.2f};
}

TopView view_from_camera(const engine::SceneObject& camera, float field_of_view, glm::vec2 screen) {
    TopView view;
    view.screen = screen;
    const glm::vec3 eye = camera.position();
    const glm::vec3 forward = camera.forward();
    const glm::vec3 focus = ground_focus(eye, forward, 600.0f);
    view.centre = flat(focus);

    // Up the screen is the camera's heading; looking straight down, its own up.
    glm::vec2 heading = flat(forward);
    // Within about 3 degrees of vertical the flat part of `forward` is too short to give a steady
    // direction.
    if (glm::length(heading) < 0.05f) heading = flat(camera.up());
    view.up = glm::length(heading) > 1e-4f ? glm::normalize(heading) : glm::vec2(0, 1);

    const float fov = std::clamp(field_of_view, 1.0f, 170.0f);
    const float distance = glm::length(focus - eye);
    // The spread is relative to 60 degrees, where it is 1. At 30 degrees it is about 0.46, so the
    // same place appears roughly twice as large.
    const float spread = std::tan(glm::radians(fov) * 0.5f) / std::tan(glm::radians(30.0f));
    // From 100 m away this gives about 115 m, while closer than about 52 m the level-look minimum
    // takes over.
    const float base = std::max(level_look, distance * 2.0f * std::tan(glm::radians(30.0f)));
    const float extent = std::clamp(base * spread, 4.0f, max_extent);
    view.pixels_per_metre = screen.y / std::max(extent, 1.0f);
    return view;
}

}  // namespace host

namespace host {

TopView view_following(const engine::SceneObject& car, float field_of_view, glm::vec2 screen) {
    constexpr float chase_extent = 110.0f;  // metres top to bottom at 60 degrees
    TopView view;
    view.screen = screen;
    glm::vec2 heading = flat(car.forward());
    view.up = glm::length(heading) > 1e-4f ? glm::normalize(heading) : glm::vec2(0, 1);
    const float spread = std::tan(glm::radians(std::clamp(field_of_view, 1.0f, 170.0f)) * 0.5f) /
                         std::tan(glm::radians(30.0f));
    const float extent = std::clamp(chase_extent * spread, 20.0f, max_extent);
    view.pixels_per_metre = screen.y / extent;
    // At 60 degrees the centre lies 16.5 m ahead, which puts the car 15% of the screen height
    // below the middle at any zoom.
    view.centre = flat(car.position()) + view.up * (extent * 0.15f);
    return view;
}

}  // namespace host
