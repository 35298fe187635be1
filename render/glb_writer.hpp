#pragma once
// Writes small binary glTF files, for test fixtures and the benchmark's city: each part is one
// primitive with its own material (name and base colour), positions, normals and triangles.
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace render {

struct GlbPart {
    std::string material;
    glm::vec4 base_color{1.0f};
    std::vector<glm::vec3> positions, normals;
    std::vector<std::uint32_t> indices;
};

// A box from `min` to `max` as a part, faces wound counter-clockwise seen from outside.
GlbPart box_part(glm::vec3 min, glm::vec3 max, std::string material, glm::vec4 color);

bool write_glb(const std::string& path, const std::vector<GlbPart>& parts);

}  // namespace render
