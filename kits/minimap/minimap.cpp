/*
 * Works out the map's icons afresh on each contents() call, from the live item list and the
 * target's current position and heading. Each item's offset from the centre is projected on the
 * map's right and up axes, and its heading is taken relative to the map's turn. Nothing is cached,
 * so icon_count() repeats the whole walk.
 */
#include "kits/minimap/minimap.hpp"

#include <cmath>

#include "engine/core/object.hpp"

namespace kits {

namespace {
constexpr float kDegrees = 57.29577951308232f;

// Heading of an object's forward on the ground, degrees clockwise from world +Z.
float heading_of(const engine::SceneObject& o) {
    const glm::vec3 f = o.forward();
    return std::atan2(f.x, f.z) * kDegrees;
}

// Brings an angle into -180 up to but not including 180: 270 becomes 450, then 90, then -90. fmod
// keeps the sign of its input, hence the added 360 for negatives.
float wrap_signed(float degrees) {
    float w = std::fmod(degrees + 180.0f, 360.0f);
    if (w < 0.0f) w += 360.0f;
    return w - 180.0f;
}
}  // namespace

bool Minimap::shown() const {
    if (engine::Canvas* canvas = display.get()) return canvas->drawn();
    return active_and_enabled();
}

void Minimap::show(bool on) {
    if (engine::Canvas* canvas = display.get()) {
        canvas->set_enabled(on);
    } else {
        set_enabled(on);
    }
}

std::vector<MinimapIcon> Minimap::contents() const {
    std::vector<MinimapIcon> out;
    if (!shown()) return out;

    glm::vec3 centre(0.0f);
    float turn = 0.0f;  // the target's heading, taken off everything when the map turns
    if (engine::SceneObject* t = target.get()) {
        centre = t->position();
        if (rotate_with_target) turn = heading_of(*t);
    }
    const float r = turn / kDegrees;
    // With a heading of 90, up is world +X and right is world -Z, so an item 10 units along +X
    // lands at offset (0, 10).
    const glm::vec3 up(std::sin(r), 0.0f, std::cos(r));      // the target's forward on the ground
    const glm::vec3 right(std::cos(r), 0.0f, -std::sin(r));  // and its right

    for (MinimapItem* item : minimap::live_items()) {
        if (!item->shown() || item->engine() != engine()) continue;
        engine::SceneObject& o = *item->object();
        const glm::vec3 d = o.position() - centre;
        MinimapIcon icon;
        icon.object = o.handle();
        icon.icon = item->icon;
        icon.color = item->color;
        icon.size = item->size;
        icon.offset = {d.x * right.x + d.z * right.z, d.x * up.x + d.z * up.z};
        icon.heading = item->turns ? wrap_signed(heading_of(o) - turn) : 0.0f;
        // The range is a square, not a circle, and icons outside it are still returned, only
        // flagged.
        icon.in_range = std::fabs(icon.offset.x) <= range && std::fabs(icon.offset.y) <= range;
        out.push_back(std::move(icon));
    }
    return out;
}

}  // namespace kits
