#pragma once
// Models by name, each read from <content>/models/<name>.glb once and kept on the GPU. A model
// that cannot be read is written to the log once, naming the file and why, and is drawn as the
// stand-in box from then on; the game goes on.
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "render/gl.hpp"
#include "render/mesh.hpp"

namespace render {

// A mesh on the GPU: interleaved Vertex data and 32-bit triangle indices in one vertex array.
struct GpuMesh {
    gl::VertexArray vao;
    gl::Buffer vertices, indices;
    GLsizei index_count = 0;
};
GpuMesh upload(const MeshData& mesh);

struct Model {
    MeshData data;  // kept for the static batches, which copy it into the world
    MeshData far;   // far_box(data), for the batches' far version
    GpuMesh gpu;
    bool stand_in = false;
    float radius = 0.0f;  // of the bounding sphere about the bounds' centre, in model space
};

class ModelCache {
public:
    explicit ModelCache(std::filesystem::path models_dir);
    const Model& get(const std::string& name);
    std::size_t size() const { return models_.size(); }

private:
    std::filesystem::path dir_;
    std::unordered_map<std::string, std::unique_ptr<Model>> models_;
};

}  // namespace render
