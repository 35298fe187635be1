// Faces become fans of triangles from their first point; slivers (a lathe's points on the
// axis, a collapsed bevel) are dropped so no zero-area triangle reaches the file.
#include "tools/modelgen/mesh.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <stdexcept>

namespace modelgen {

std::size_t Model::triangle_count() const {
    std::size_t n = 0;
    for (const Part& p : parts) n += p.indices.size() / 3;
    return n;
}

glm::vec3 Model::min() const {
    glm::vec3 lo(std::numeric_limits<float>::max());
    bool any = false;
    for (const Part& p : parts)
        for (const glm::vec3& v : p.positions) lo = glm::min(lo, v), any = true;
    return any ? lo : glm::vec3(0.0f);
}

glm::vec3 Model::max() const {
    glm::vec3 hi(std::numeric_limits<float>::lowest());
    bool any = false;
    for (const Part& p : parts)
        for (const glm::vec3& v : p.positions) hi = glm::max(hi, v), any = true;
    return any ? hi : glm::vec3(0.0f);
}

Builder& Builder::use(const Material& m) {
    for (std::size_t i = 0; i < model_.parts.size(); ++i) {
        const Material& known = model_.parts[i].material;
        if (known.name == m.name) {
            // One name, one look: a second colour under a name the renderer keys on
            // ("emissive") would silently take the first one's.
            if (known.colour != m.colour || known.emissive != m.emissive ||
                known.metallic != m.metallic || known.roughness != m.roughness) {
                throw std::logic_error("modelgen: " + model_.name + ": two materials named " +
                                       m.name);
            }
            current_ = i;
            return *this;
        }
    }
    model_.parts.push_back(Part{m, {}, {}, {}});
    current_ = model_.parts.size() - 1;
    return *this;
}

Builder& Builder::push(const glm::mat4& m) {
    stack_.push_back(stack_.back() * m);
    return *this;
}

Builder& Builder::pop() {
    if (stack_.size() == 1) throw std::logic_error("modelgen: pop without a push");
    stack_.pop_back();
    return *this;
}

void Builder::face(const std::vector<glm::vec3>& points, glm::vec3 outward) {
    if (points.size() < 3) return;
    if (model_.parts.empty()) throw std::logic_error("modelgen: a face before any material");
    const glm::mat4& m = stack_.back();
    std::vector<glm::vec3> p;
    p.reserve(points.size());
    for (const glm::vec3& q : points) p.push_back(glm::vec3(m * glm::vec4(q, 1.0f)));
    // Newell's normal of the moved polygon, and the outward hint moved as normals move.
    glm::vec3 n(0.0f);
    for (std::size_t i = 0; i < p.size(); ++i) {
        const glm::vec3& a = p[i];
        const glm::vec3& b = p[(i + 1) % p.size()];
        n += glm::vec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x),
                       (a.x - b.x) * (a.y + b.y));
    }
    if (glm::length(n) < 1e-9f) return;
    n = glm::normalize(n);
    const glm::vec3 out = glm::transpose(glm::inverse(glm::mat3(m))) * outward;
    const bool flip = glm::dot(n, out) < 0.0f;
    if (flip) n = -n;

    if (flip) std::reverse(p.begin(), p.end());
    Part& part = model_.parts[current_];
    const auto first = static_cast<std::uint32_t>(part.positions.size());
    for (const glm::vec3& v : p) {
        part.positions.push_back(v);
        part.normals.push_back(n);
    }
    for (std::size_t i = 1; i + 1 < p.size(); ++i) {
        // Below a square millimetre a triangle shows nothing, and rounding its corners to the
        // file's grid could turn it over.
        if (glm::length(glm::cross(p[i] - p[0], p[i + 1] - p[0])) < 2e-6f) continue;
        part.indices.insert(part.indices.end(), {first, first + static_cast<std::uint32_t>(i),
                                                 first + static_cast<std::uint32_t>(i + 1)});
    }
}

glm::mat4 at(glm::vec3 p) {
    return glm::translate(glm::mat4(1.0f), p);
}
glm::mat4 at(glm::vec3 p, float yaw_degrees) {
    return at(p) * turn(yaw_degrees, {0, 1, 0});
}
glm::mat4 turn(float degrees, glm::vec3 axis) {
    return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), axis);
}
glm::mat4 scaled(glm::vec3 s) {
    return glm::scale(glm::mat4(1.0f), s);
}

}  // namespace modelgen
