// The in-memory form of a model: one part (a glTF primitive) per material, each a flat list
// of triangles with their own vertices, so every face keeps its own normal (flat shading).
//
// Shapes are added through a Builder. A face is given with the direction it should face
// outward, in the builder's local frame; the builder moves the points through its current
// transform, computes the face's normal from the moved points and turns the winding round when
// it points inward. So shapes never worry about winding, and a mirrored or squashed transform
// still gives outward faces with correct normals.
#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace modelgen {

struct Material {
    std::string name;
    glm::vec4 colour{1.0f};  // linear base colour
    float metallic = 0.0f;
    float roughness = 0.8f;
    glm::vec3 emissive{0.0f};
};

struct Part {
    Material material;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<std::uint32_t> indices;
};

struct Model {
    std::string name;
    std::vector<Part> parts;  // in the order their materials were first used

    std::size_t triangle_count() const;
    // The smallest box around every position; both zero for an empty model.
    glm::vec3 min() const;
    glm::vec3 max() const;
};

class Builder {
public:
    explicit Builder(std::string name) { model_.name = std::move(name); }

    // Following faces go into this material's part (one part per material name).
    Builder& use(const Material& m);
    // Transforms compose: a pushed transform applies inside the current one.
    Builder& push(const glm::mat4& m);
    Builder& pop();

    // A flat convex polygon; `outward` says which side is outside (need not be exact).
    void face(const std::vector<glm::vec3>& points, glm::vec3 outward);

    Model finish() { return std::move(model_); }

private:
    Model model_;
    std::size_t current_ = 0;
    std::vector<glm::mat4> stack_{glm::mat4(1.0f)};
};

// Pushes a transform for the life of a scope.
class Place {
public:
    Place(Builder& b, const glm::mat4& m) : b_(b) { b_.push(m); }
    ~Place() { b_.pop(); }
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;

private:
    Builder& b_;
};

// Common transforms: translation, rotation about an axis in degrees, scale.
glm::mat4 at(glm::vec3 p);
glm::mat4 at(glm::vec3 p, float yaw_degrees);
glm::mat4 turn(float degrees, glm::vec3 axis);
glm::mat4 scaled(glm::vec3 s);

}  // namespace modelgen
