/*
 * Makes the component JSON for what a scene shows: models, lights and particle emitters. model()
 * is the base for static_model(), and dressing() goes one step further and returns a whole node,
 * with the model stretched to a wanted size. Optional fields are written only when they differ
 * from the value treated as the default, so the scene relies on the component reading a missing
 * field the same way.
 */
#include "tools/scenegen/visuals.hpp"

#include <map>
#include <stdexcept>

namespace scenegen::visuals {

Json model(std::string_view name, const Look& look) {
    Json f = {{"model", std::string(name)}};
    if (look.tint != glm::vec3(1.0f)) f["tint"] = vec(look.tint);
    // "night" is the unwritten default here, while for the lights below it is "always".
    if (look.glow != "night") f["glow"] = look.glow;
    if (!look.casts_shadows) f["casts_shadows"] = false;
    if (look.is_static) f["is_static"] = true;
    return component("ModelRenderer", std::move(f));
}

Json static_model(std::string_view name, bool casts_shadows) {
    Look look;
    look.is_static = true;
    look.casts_shadows = casts_shadows;
    return model(name, look);
}

glm::vec3 model_size(std::string_view name) {
    // The bounds of the shipped models that the scenes stretch over a footprint: tiles and
    // buildings (eaves and ledges included, so a building stays inside its plot).
    static const std::map<std::string, glm::vec3, std::less<>> sizes = {
        {"ground", {1, 0, 1}},
        {"road_straight", {12, 0, 12}},
        {"road_crossing", {12, 0, 12}},
        {"sidewalk", {12, 0, 12}},
        {"building_01", {8.3f, 11.33f, 8.3f}},
        {"building_02", {9.6f, 10.4f, 9.6f}},
        {"building_03", {8.06f, 11.1f, 9.2f}},
        {"building_04", {8.1f, 10.8f, 8.1f}},
        {"building_05", {8.6f, 10.6f, 8.6f}},
        {"building_06", {8.12f, 9.91f, 8.12f}},
        {"station", {48, 12.5f, 23.6f}},
    };
    // The map's transparent comparison lets the string_view be looked up without building a
    // string.
    const auto it = sizes.find(name);
    // A model has to be listed above before dressing() can stretch it.
    if (it == sizes.end())
        throw std::logic_error("no size listed for the model " + std::string(name));
    return it->second;
}

// `footprint` is the position and `size` the wanted extent along the model's own axes, before the
// turn: at heading 90 the x extent runs along the world's z.
Node dressing(std::string_view object_name, std::string_view name, glm::vec3 footprint,
              glm::vec3 size, float heading, bool casts_shadows) {
    // For example, building_01 with size {16.6, 0, 8.3} gets scale {2, 1, 1}. The y test also
    // avoids dividing by the zero height of flat tiles; x and z have no such test, so listed sizes
    // need both above zero.
    const glm::vec3 unit = model_size(name);
    // Flat models keep their own thickness; across the heading the footprint swaps axes.
    const glm::vec3 scale{size.x / unit.x, unit.y > 0 && size.y > 0 ? size.y / unit.y : 1.0f,
                          size.z / unit.z};
    Node n("", std::string(object_name));
    // The node has no id, so no "#id" reference can reach it.
    n.at(footprint, {0, heading, 0}).scaled(scale).add(static_model(name, casts_shadows));
    return n;
}

// Same colour and intensity as the menu's own sun, which has no "shines" because its backdrop is
// switched instead.
Json sun() {
    return component("Light", {{"kind", "directional"},
                               {"color", vec({1, 0.96f, 0.88f})},
                               {"intensity", 1.1},
                               {"shines", "day"},
                               {"casts_shadows", true}});
}

Json point_light(glm::vec3 color, float intensity, float range, std::string_view shines) {
    Json f = {{"kind", "point"},
              {"color", vec(color)},
              {"intensity", num(intensity)},
              {"range", num(range)}};
    if (shines != "always") f["shines"] = std::string(shines);
    return component("Light", std::move(f));
}

Json spot_light(glm::vec3 color, float intensity, float range, float angle,
                std::string_view shines) {
    Json f = {{"kind", "spot"},
              {"color", vec(color)},
              {"intensity", num(intensity)},
              {"range", num(range)},
              {"spot_angle", num(angle)}};
    if (shines != "always") f["shines"] = std::string(shines);
    return component("Light", std::move(f));
}

// Takes no "shines" value and writes none, which matches "always" in point_light().
Json flashing_light(glm::vec3 color, float range, float rate, float phase) {
    return component("Light", {{"kind", "point"},
                               {"color", vec(color)},
                               {"intensity", 2},
                               {"range", num(range)},
                               {"flash_rate", num(rate)},
                               {"flash_phase", num(phase)}});
}

// The burst count is written even when zero, but a steady rate only when set; the menu's car smoke
// sets a rate of 18 and leaves the count alone.
Json emitter(const Burst& b) {
    Json f = {{"look", b.look},        {"color", vec(b.color)},
              {"burst", b.count},      {"lifetime", num(b.lifetime)},
              {"speed", num(b.speed)}, {"size", num(b.size)}};
    if (b.gravity != 0.0f) f["gravity"] = num(b.gravity);
    if (b.on_contact) f["burst_on_contact"] = true;
    if (b.on_enable) f["burst_on_enable"] = true;
    if (b.rate != 0.0f) f["rate"] = num(b.rate);
    return component("ParticleEmitter", std::move(f));
}

}  // namespace scenegen::visuals
