#pragma once
// What the generated objects look like: the visual components (a model by name, lights,
// particle emitters) and visual-only children that dress an object whose collider is a plain
// box. The models' own sizes are listed once here, so a model is scaled to the box it dresses
// (a block of buildings, a road segment, the ground) rather than by numbers spread over the
// generator.
#include <glm/vec3.hpp>
#include <string>
#include <string_view>

#include "tools/scenegen/scene_nodes.hpp"

namespace scenegen::visuals {

struct Look {
    glm::vec3 tint{1.0f};
    std::string glow = "night";  // when the emissive part glows: always, night, never
    bool casts_shadows = true;
    bool is_static = false;
};
Json model(std::string_view name, const Look& look = {});
Json static_model(std::string_view name, bool casts_shadows = true);

// The size of a shipped model at scale 1 (width x, height y, length z), in metres.
glm::vec3 model_size(std::string_view name);

// A visual-only child showing `name` over the footprint `size` (x, z) and height size.y,
// standing on the ground at `footprint` in its parent's space.
Node dressing(std::string_view object_name, std::string_view model, glm::vec3 footprint,
              glm::vec3 size, float heading = 0.0f, bool casts_shadows = true);

Json sun();
Json point_light(glm::vec3 color, float intensity, float range, std::string_view shines);
Json spot_light(glm::vec3 color, float intensity, float range, float angle,
                std::string_view shines);
Json flashing_light(glm::vec3 color, float range, float rate, float phase);

struct Burst {
    std::string look;  // dust, smoke, sparks, debris, flash, tracer, puff
    glm::vec3 color{0.8f};
    int count = 12;
    float lifetime = 1.0f, speed = 3.0f, size = 0.3f, gravity = 0.0f;
    bool on_contact = false, on_enable = false;
    float rate = 0.0f;  // particles a second besides the bursts (exhaust smoke)
};
Json emitter(const Burst& burst);

}  // namespace scenegen::visuals
