#pragma once
// What an object looks like: a model from content/models (by name, without ".glb"), tinted,
// with an emissive part (the model's material named "emissive": lit windows, lamps, light
// bars) that glows always or only at night. The renderer draws the model at the object's world
// placement while the component is enabled and its object active; it never looks at names or
// tags to decide what to draw.
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/field_codecs.hpp"

namespace engine {

// When the emissive part glows.
enum class GlowWhen { always, night, never };
template <>
struct ChoiceNames<GlowWhen> {
    static std::vector<const char*> words() { return {"always", "night", "never"}; }
};

class ModelRenderer : public Component {
public:
    std::string model;                       // "police_car_01" is content/models/police_car_01.glb
    glm::vec3 tint{1.0f, 1.0f, 1.0f};        // multiplies the model's own colours
    glm::vec3 emissive{1.0f, 0.85f, 0.55f};  // the glow of the emissive part
    GlowWhen glow = GlowWhen::night;
    bool casts_shadows = true;
    // Never moves once loaded (buildings, roads, props at rest): the renderer may merge it
    // into a static batch. A moved static object is drawn where it is, out of its batch.
    bool is_static = false;

    static void describe(Describe<ModelRenderer>& d);
};

}  // namespace engine
