// Static batches: see the header. Membership is checked each frame by comparing the static
// items, in order, with the last build's list (renderer and placement stamp), which costs one
// pass over them; any difference rebuilds everything, which only happens on loads and the rare
// moved static object.
#include "render/static_batches.hpp"

#include <algorithm>
#include <cmath>
#include <glm/mat3x3.hpp>
#include <limits>
#include <map>
#include <tuple>

#include "engine/core/object.hpp"

namespace render {

namespace {
constexpr float kCell = 64.0f;
}

std::uint64_t placement_stamp(const engine::SceneObject& object) {
    std::uint64_t stamp = 0;
    for (const engine::SceneObject* o = &object; o; o = o->parent())
        stamp = std::max(stamp, o->transform_stamp());
    return stamp;
}

void StaticBatches::update(const std::vector<Item>& items, ModelCache& models,
                           std::vector<const Item*>& loose) {
    loose.clear();
    std::vector<const Item*> statics;
    std::vector<Member> now;
    for (const Item& item : items) {
        if (item.is_static &&
            std::find(moved_.begin(), moved_.end(), item.source) == moved_.end()) {
            statics.push_back(&item);
            now.push_back({item.source, placement_stamp(*item.source->object())});
        } else {
            loose.push_back(&item);
        }
    }
    const bool same_set =
        now.size() == members_.size() &&
        std::equal(now.begin(), now.end(), members_.begin(),
                   [](const Member& a, const Member& b) { return a.source == b.source; });
    bool rebuild = !same_set;
    if (same_set) {
        // Same renderers: any whose placement changed leaves its batch for good.
        std::vector<const Item*> kept;
        std::vector<Member> kept_members;
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (now[i].stamp != members_[i].stamp) {
                moved_.push_back(now[i].source);
                loose.push_back(statics[i]);
                rebuild = true;
            } else {
                kept.push_back(statics[i]);
                kept_members.push_back(now[i]);
            }
        }
        statics = std::move(kept);
        now = std::move(kept_members);
    } else {
        // A new set: forget taken-out renderers that are gone (their address may come back).
        std::erase_if(moved_, [&](const void* m) {
            return std::none_of(items.begin(), items.end(),
                                [&](const Item& i) { return i.source == m; });
        });
    }
    if (rebuild) {
        members_ = std::move(now);
        build(statics, models);
    }
}

void StaticBatches::build(const std::vector<const Item*>& members, ModelCache& models) {
    ++builds_;
    batches_.clear();
    using Key = std::tuple<int, int, int, bool>;
    std::map<Key, MeshData> groups, far_groups;
    for (const Item* item : members) {
        const Model& model = models.get(*item->model);
        const glm::vec3 at(item->world[3]);
        // Something larger than a cell (the ground) gets a batch of its own, so the cells stay
        // small enough to cull and to sort near to far.
        const float size = model.radius * glm::length(glm::vec3(item->world[0]));
        const bool huge = size > kCell;
        const Key key{
            huge ? std::numeric_limits<int>::min() : static_cast<int>(std::floor(at.x / kCell)),
            huge ? static_cast<int>(members_.size()) : static_cast<int>(std::floor(at.z / kCell)),
            static_cast<int>(item->source->glow), item->casts_shadows};
        const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(item->world)));
        append(model.data, *item, normals, groups[key]);
        append(model.far, *item, normals, far_groups[key]);
    }
    for (auto& [key, mesh] : groups) {
        Batch b;
        b.bounds = bounds_of(mesh.vertices);
        b.gpu = upload(mesh);
        b.far = upload(far_groups[key]);
        b.far_triangles = far_groups[key].indices.size() / 3;
        b.glow = static_cast<engine::GlowWhen>(std::get<2>(key));
        b.casts_shadows = std::get<3>(key);
        b.triangles = mesh.indices.size() / 3;
        batches_.push_back(std::move(b));
    }
}

void StaticBatches::append(const MeshData& mesh, const Item& item, const glm::mat3& normals,
                           MeshData& out) {
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    for (Vertex v : mesh.vertices) {
        const glm::vec3 p(item.world * glm::vec4(v.position[0], v.position[1], v.position[2], 1));
        const glm::vec3 n =
            glm::normalize(normals * glm::vec3(v.normal[0], v.normal[1], v.normal[2]));
        // The object's tint and emissive colour are baked in; the batch's glow switch stays.
        const glm::vec3 glow_tint = v.glow[3] > 0.5f ? item.source->emissive : glm::vec3(1.0f);
        for (int k = 0; k < 3; ++k) {
            v.position[k] = p[k];
            v.normal[k] = n[k];
            v.color[k] *= item.tint[k];
            v.glow[k] *= glow_tint[k];
        }
        v.glow[3] = 0.0f;
        out.vertices.push_back(v);
    }
    for (std::uint32_t i : mesh.indices) out.indices.push_back(base + i);
}

}  // namespace render
