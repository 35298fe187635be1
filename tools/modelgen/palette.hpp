// The one palette every model draws from, so the city reads as one place. Colours are written
// as the sRGB hex an artist picks and stored linear, as glTF wants its base colours. Glowing
// parts use the names the renderer looks for: "emissive", "siren_red", "siren_blue".
#pragma once
#include <cmath>
#include <cstdint>
#include <string>

#include "tools/modelgen/mesh.hpp"

namespace modelgen::palette {

// Each channel is one byte of 0xRRGGBB scaled to 0..1 and put through the inverse sRGB curve. For
// example 0x80 becomes 128 / 255 = 0.502 and then about 0.216 linear. Alpha is fixed at 1, so bits
// above the low 24 have no effect.
inline glm::vec4 srgb(std::uint32_t hex) {
    auto channel = [&](int shift) {
        const float c = static_cast<float>((hex >> shift) & 0xff) / 255.0f;
        // The straight piece of the curve covers bytes 0 to 10 (10 / 255 = 0.039); from 11 upwards
        // the power applies.
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    return {channel(16), channel(8), channel(0), 1.0f};
}

inline Material paint(std::string name, std::uint32_t hex, float roughness = 0.8f,
                      float metallic = 0.0f) {
    return Material{std::move(name), srgb(hex), metallic, roughness, glm::vec3(0.0f)};
}

// The emissive colour is taken from the base after its conversion to linear, so strength scales
// light, not hex values. A strength above 1 pushes channels past 1: siren_red's red comes out as
// 2.0.
inline Material glow(std::string name, std::uint32_t hex, float strength = 1.0f) {
    Material m = paint(std::move(name), hex, 0.5f);
    m.emissive = glm::vec3(m.colour) * strength;
    return m;
}

// Vehicles
inline Material car_paint(std::string name, std::uint32_t hex) {
    return paint(std::move(name), hex, 0.35f, 0.3f);
}
inline Material glass() {
    return paint("glass", 0x1d2a36, 0.15f, 0.2f);
}
inline Material trim() {
    return paint("trim", 0x2b2d31, 0.6f);
}
inline Material chrome() {
    return paint("chrome", 0xb9bec4, 0.25f, 0.9f);
}
inline Material rubber() {
    return paint("rubber", 0x1a1a1c, 0.95f);
}
inline Material rim() {
    return paint("rim", 0x9aa0a6, 0.4f, 0.7f);
}
// Shares the name "emissive" with window_light but not its look, and Builder::use throws when one
// model asks for both.
inline Material headlight() {
    return glow("emissive", 0xfff3c4, 1.0f);
}
inline Material tail_light() {
    return paint("tail_light", 0xb3121b, 0.4f);
}
inline Material siren_red() {
    return glow("siren_red", 0xff2a2a, 2.0f);
}
inline Material siren_blue() {
    return glow("siren_blue", 0x2a5cff, 2.0f);
}

// Buildings and city
// Window glass by day; the renderer lights it with its emissive colour at night.
inline Material window_light() {
    // Built by hand because glow ties the emissive colour to the base, while here a dark bluish
    // pane has to give off a warm light.
    Material m = paint("emissive", 0x3a4a5c, 0.2f, 0.3f);
    m.emissive = glm::vec3(srgb(0xffd98a)) * 0.8f;
    return m;
}
inline Material concrete() {
    return paint("concrete", 0xb8b3a8);
}
inline Material stone() {
    return paint("stone", 0xd9cfbd);
}
inline Material brick() {
    return paint("brick", 0x9a4a32, 0.9f);
}
// The name stays "plaster" whatever the hex, so one model can hold a single plaster colour; a
// second hex makes Builder::use throw. The same holds for leaves, skin and hair.
inline Material plaster(std::uint32_t hex) {
    return paint("plaster", hex, 0.85f);
}
inline Material facade_glass() {
    return paint("facade_glass", 0x4f7a96, 0.2f, 0.4f);
}
inline Material roof() {
    return paint("roof", 0x4a4d52, 0.9f);
}
inline Material roof_tile() {
    return paint("roof_tile", 0x7a3b2e, 0.9f);
}
inline Material frame() {
    return paint("frame", 0x3a3f45, 0.6f, 0.3f);
}
// The number becomes part of the name, so awnings of several colours can share a model as long as
// each n keeps to one hex.
inline Material awning(int n, std::uint32_t hex) {
    return paint("awning_" + std::to_string(n), hex, 0.9f);
}
inline Material asphalt() {
    return paint("asphalt", 0x3b3d40, 0.95f);
}
inline Material marking() {
    return paint("marking", 0xeeeeea, 0.7f);
}
inline Material marking_yellow() {
    return paint("marking_yellow", 0xe8c23a, 0.7f);
}
inline Material kerb() {
    return paint("kerb", 0x9c9c98, 0.9f);
}
inline Material paving() {
    return paint("paving", 0xbdb8ae, 0.9f);
}
inline Material grass() {
    return paint("grass", 0x5f8f3e, 0.95f);
}
inline Material metal() {
    return paint("metal", 0x5d646b, 0.5f, 0.6f);
}
inline Material police_blue() {
    return paint("police_blue", 0x1f3c88, 0.6f);
}

// Nature
inline Material bark() {
    return paint("bark", 0x6b4a2f, 0.95f);
}
inline Material leaves(std::uint32_t hex = 0x4f8a3a) {
    return paint("leaves", hex, 0.9f);
}

// People
inline Material skin(std::uint32_t hex = 0xe0ac85) {
    return paint("skin", hex, 0.7f);
}
inline Material hair(std::uint32_t hex = 0x3a2a1e) {
    return paint("hair", hex, 0.9f);
}
// The caller picks the name, and within one model the same name must come with the same hex each
// time.
inline Material cloth(std::string name, std::uint32_t hex) {
    return paint(std::move(name), hex, 0.9f);
}
inline Material leather() {
    return paint("leather", 0x202022, 0.6f);
}

// Props
inline Material safety_orange() {
    return paint("safety_orange", 0xf06a1d, 0.7f);
}
inline Material reflective() {
    return paint("reflective", 0xf2f2f2, 0.3f);
}
inline Material wood() {
    return paint("wood", 0x9a6a3f, 0.9f);
}

}  // namespace modelgen::palette
