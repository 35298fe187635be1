// The model cache: a look-up by name, loading on the first miss. Every failed name keeps its
// own entry pointing at a copy of the stand-in's data, so it is reported only once.
#include "render/model_cache.hpp"

#include <cstddef>
#include <glm/geometric.hpp>

#include "engine/core/log.hpp"

namespace render {

// The vertex array is bound first because it records the attribute layout, the buffer each
// attribute reads and the index buffer, so a draw later needs only that array and index_count.
// glBufferData copies, so `mesh` may be dropped afterwards. A GL context must be current.
GpuMesh upload(const MeshData& mesh) {
    GpuMesh g;
    g.vao = gl::make_vertex_array();
    g.vertices = gl::make_buffer();
    g.indices = gl::make_buffer();
    glBindVertexArray(g.vao.id());
    glBindBuffer(GL_ARRAY_BUFFER, g.vertices.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices.id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, glow)));
    // Unbound here so that a later index buffer binding is not recorded in this array.
    glBindVertexArray(0);
    g.index_count = static_cast<GLsizei>(mesh.indices.size());
    return g;
}

namespace {
std::unique_ptr<Model> make_model(MeshData data, bool stand_in) {
    auto m = std::make_unique<Model>();
    m->data = std::move(data);
    // Reads m->data, since `data` has already been moved from.
    m->far = far_box(m->data);
    m->gpu = upload(m->data);
    m->stand_in = stand_in;
    m->radius = glm::length(m->data.bounds.half());
    return m;
}
}  // namespace

ModelCache::ModelCache(std::filesystem::path models_dir) : dir_(std::move(models_dir)) {}

// A returned reference stays good as the map grows, because each Model sits behind its own
// unique_ptr and no entry is erased here.
const Model& ModelCache::get(const std::string& name) {
    if (auto it = models_.find(name); it != models_.end()) return *it->second;
    MeshData data;
    std::string error;
    const std::filesystem::path path = dir_ / (name + ".glb");
    bool ok = false;
    // Without this test an empty name would look for a file called just ".glb".
    if (name.empty()) {
        error = "a model renderer names no model";
    } else if (!std::filesystem::is_regular_file(path)) {
        error = "no such file";
    } else {
        ok = load_glb(path.string(), data, error);
    }
    if (!ok) {
        engine::log_warning("render: cannot draw model " + path.string() + " (" + error +
                            "); drawing a stand-in box");
        // Replaces whatever a failed load left in `data`.
        data = stand_in_box();
    }
    // Failures are stored under their name too, so the next call returns at the look-up without
    // touching the disk or the log.
    auto& slot = models_[name];
    slot = make_model(std::move(data), !ok);
    return *slot;
}

}  // namespace render
