#pragma once
// A light for the renderer: the sun (directional, along the object's forward axis), or a point
// or spot light at the object (a spot shines along its forward axis within `spot_angle`).
// `shines` says whether it is lit by day, at night or always, so street lamps and headlights
// switch with the environment; a flashing light (the siren's red and blue) is lit for the first
// half of each period of `flash_rate` flashes a second, shifted by `flash_phase` (0 to 1).
#include <glm/vec3.hpp>

#include "engine/core/component.hpp"
#include "engine/core/field_codecs.hpp"

namespace engine {

enum class LightKind { directional, point, spot };
template <>
struct ChoiceNames<LightKind> {
    static std::vector<const char*> words() { return {"directional", "point", "spot"}; }
};

enum class ShinesWhen { always, day, night };
template <>
struct ChoiceNames<ShinesWhen> {
    static std::vector<const char*> words() { return {"always", "day", "night"}; }
};

class Light : public Component {
public:
    LightKind kind = LightKind::point;
    glm::vec3 color{1.0f, 1.0f, 1.0f};
    float intensity = 1.0f;
    float range = 10.0f;       // metres; point and spot lights reach no further
    float spot_angle = 45.0f;  // degrees, the whole cone
    ShinesWhen shines = ShinesWhen::always;
    float flash_rate = 0.0f;  // flashes a second; 0 is steady
    float flash_phase = 0.0f;
    bool casts_shadows = false;  // the sun's shadow map; other lights cast none

    // Whether the light is lit at game time `time` in the given environment.
    bool lit(double time, bool night) const;

    static void describe(Describe<Light>& d);
};

}  // namespace engine
