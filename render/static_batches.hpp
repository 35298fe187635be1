#pragma once
// Static models merged into batches: every static item's model is copied into world space and
// appended to the batch of its 64 m ground cell, its glow setting and whether it casts shadows,
// so a city of thousands of buildings is a few hundred draws, each culled as one box.
//
// The batches are built again whenever the set of static renderers changes (a scene load). A
// static object that is moved after that is taken out of its batch and drawn on its own from
// then on. A static renderer's model, tint and emissive colour are read when its batch is built.
// Each batch has a far version too, every model in it a box (see far_box), for when it is so far
// off that its detail would be a few pixels.
#include <cstdint>
#include <glm/mat3x3.hpp>
#include <vector>

#include "engine/media/model_renderer.hpp"
#include "render/frame.hpp"
#include "render/model_cache.hpp"

namespace render {

struct Batch {
    GpuMesh gpu, far;
    Bounds bounds;  // world space
    std::size_t far_triangles = 0;
    engine::GlowWhen glow = engine::GlowWhen::never;
    bool casts_shadows = true;
    std::size_t triangles = 0;
};

class StaticBatches {
public:
    // Sorts the frame's items: static ones still in place stay in the batches (built again if
    // the set changed); everything to be drawn on its own goes to `loose`.
    void update(const std::vector<Item>& items, ModelCache& models,
                std::vector<const Item*>& loose);
    const std::vector<Batch>& batches() const { return batches_; }
    std::size_t builds() const { return builds_; }  // how many times they were built

private:
    void build(const std::vector<const Item*>& members, ModelCache& models);
    // Copies `mesh` into `out` placed, tinted and with its glow worked out as the item says.
    static void append(const MeshData& mesh, const Item& item, const glm::mat3& normals,
                       MeshData& out);

    struct Member {
        const engine::ModelRenderer* source;
        std::uint64_t stamp;
    };
    std::vector<Member> members_;     // as of the last build, in frame order
    std::vector<const void*> moved_;  // taken out of the batches for good
    std::vector<Batch> batches_;
    std::size_t builds_ = 0;
};

// The newest transform stamp along an object's ancestry: it changes whenever the object's place
// in the world may have.
std::uint64_t placement_stamp(const engine::SceneObject& object);

}  // namespace render
