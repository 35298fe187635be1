#pragma once
// A model as plain data: one list of vertices and triangles for the whole model (every node's
// primitives placed by their node transforms), the colours already multiplied in, and its
// bounds. Loading fills one; the GPU side uploads it; static batches copy it into the world.
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace render {

// Glow of a vertex: rgb is the colour it glows with when its object's glow is on; a is 1 when
// that colour is to be multiplied by the object's emissive colour (the material "emissive"),
// 0 when it glows as it is (siren lenses, or a vertex a batch already worked out).
struct Vertex {
    float position[3];
    float normal[3];
    float color[3];
    float glow[4];
};

struct Bounds {
    glm::vec3 min{0.0f}, max{0.0f};
    glm::vec3 centre() const { return (min + max) * 0.5f; }
    glm::vec3 half() const { return (max - min) * 0.5f; }
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles
    Bounds bounds;
};

// The bounds of the mesh's vertices (all zero for an empty mesh).
Bounds bounds_of(const std::vector<Vertex>& vertices);

// The stand-in drawn for a model that cannot be loaded: a plain light grey 1 m box standing on
// the ground (y from 0 to 1), so a missing file is plain to see and the game goes on.
MeshData stand_in_box();

// A box filling `bounds`, one colour and glow.
MeshData box_mesh(const Bounds& bounds, glm::vec3 color, glm::vec4 glow);

// What a model is drawn as far away: its bounds as a box in its average colour and glow, twelve
// triangles however detailed the model.
MeshData far_box(const MeshData& mesh);

// Reads a binary glTF file. On any failure returns false and sets `error` to one short line.
bool load_glb(const std::string& path, MeshData& out, std::string& error);

}  // namespace render
