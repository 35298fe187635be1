// Boxes and bounds: a box is six faces of four vertices, each face with its own normal so it
// shades flat. A far box stands for a whole model seen from afar: its bounds in the model's
// average colour, glowing with its average glow (lit windows become a haze over the block).
#include <algorithm>
#include <glm/common.hpp>

#include "render/mesh.hpp"

namespace render {

Bounds bounds_of(const std::vector<Vertex>& vertices) {
    if (vertices.empty()) return {};
    Bounds b{glm::vec3(vertices[0].position[0], vertices[0].position[1], vertices[0].position[2]),
             glm::vec3(0.0f)};
    b.max = b.min;
    for (const Vertex& v : vertices) {
        const glm::vec3 p(v.position[0], v.position[1], v.position[2]);
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

MeshData box_mesh(const Bounds& b, glm::vec3 color, glm::vec4 glow) {
    MeshData m;
    // Each face: its normal, and two axes spanning it so the corners come out counter-clockwise
    // seen from outside.
    struct Face {
        glm::vec3 n, u, v;
    };
    const Face faces[6] = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                           {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                           {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const glm::vec3 c = b.centre(), h = b.half();
    for (const Face& f : faces) {
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        for (const auto& k : corners) {
            const glm::vec3 p = c + (f.n + f.u * k[0] + f.v * k[1]) * h;
            m.vertices.push_back({{p.x, p.y, p.z},
                                  {f.n.x, f.n.y, f.n.z},
                                  {color.x, color.y, color.z},
                                  {glow.x, glow.y, glow.z, glow.w}});
        }
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
    }
    m.bounds = bounds_of(m.vertices);
    return m;
}

MeshData stand_in_box() {
    return box_mesh({{-0.5f, 0.0f, -0.5f}, {0.5f, 1.0f, 0.5f}}, glm::vec3(0.7f), glm::vec4(0.0f));
}

MeshData far_box(const MeshData& mesh) {
    glm::vec3 color(0.0f);
    glm::vec4 glow(0.0f);
    for (const Vertex& v : mesh.vertices) {
        color += glm::vec3(v.color[0], v.color[1], v.color[2]);
        glow += glm::vec4(v.glow[0], v.glow[1], v.glow[2], v.glow[3]);
    }
    const float n = static_cast<float>(std::max<std::size_t>(mesh.vertices.size(), 1));
    glow /= n;
    // It takes the object's emissive colour if any part of the model does.
    glow.w = glow.w > 0.0f ? 1.0f : 0.0f;
    return box_mesh(mesh.bounds, color / n, glow);
}

}  // namespace render
