// The stand-in box and bounds: six faces of four vertices, each face with its own normal so
// it shades flat.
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

MeshData stand_in_box() {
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
    for (const Face& f : faces) {
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        for (const auto& c : corners) {
            const glm::vec3 p = (f.n + f.u * c[0] + f.v * c[1]) * 0.5f + glm::vec3(0, 0.5f, 0);
            m.vertices.push_back(
                {{p.x, p.y, p.z}, {f.n.x, f.n.y, f.n.z}, {0.7f, 0.7f, 0.7f}, {0, 0, 0, 0}});
        }
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
    }
    m.bounds = bounds_of(m.vertices);
    return m;
}

}  // namespace render
