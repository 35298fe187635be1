// Ray fans: several rays from one origin, none reaching beyond a radius.
//
// A fan gathers once what overlaps the cube of its radius around its origin (walking the query
// tree and its list as a ray would, with a box test instead of a ray test), then answers each
// of its rays by testing just those: whatever a ray can hit within the radius overlaps that
// cube, and the nearest hit is chosen by the same rule as a ray query's, so the answers are the
// same. Each gathered collider keeps its box relative to the origin and the box's distance from
// it; the boxes are sorted nearest first, so a ray stops at the first box beyond its nearest hit
// so far. Those beyond the radius are dropped, and so is a box shape the origin stands inside
// (no ray from there hits it). Since all the rays share the origin, the origin is turned into a
// collider's frame once, by the first ray whose box test passes; and only the winning hit gets
// its point, normal and root worked out. Storage passes from fan to fan.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <utility>

#include "engine/core/object.hpp"
#include "engine/physics/world_impl.hpp"

namespace engine {

using namespace physics_detail;

// A gathered collider. The first ray that reaches it works out the fan's origin in its frame
// and the turn into that frame; the rays after only turn their direction. Most gathered
// colliders are never reached by a ray, so they never pay for that.
struct RayFan::Target {
    Target() {}  // filled in at once: no zeroing first
    const ColliderEntry* entry;
    const btTransform* placed;  // the collider's own placement, or that of the body it is part of
    const btTransform* local;   // its place in that body, or nullptr
    bool ready;                 // to_local and origin are worked out
    btMatrix3x3 to_local;       // the transpose of the collider's basis
    btVector3 origin;           // the fan's origin in the collider's frame
};

// The quick miss for a target, kept apart so the rays scan a short, dense array.
struct RayFan::Probe {
    Probe() {}
    float lo[3], hi[3];  // the box around the collider, less the fan's origin
    float near;          // a little less than that box's distance from the origin
    std::uint32_t target;
};

namespace {

// Fans are made and dropped every physics step; the storage of the last one is kept for the
// next, so that gathering does not allocate.
struct FanStorage {
    std::vector<RayFan::Probe> probes;
    std::vector<RayFan::Target> targets;
};
thread_local FanStorage spare_storage;

}  // namespace

// The collider's frame is `placed`, followed by `local` (its place in the compound of a body)
// when that is given.
void RayFan::gather(const ColliderEntry& e, const btTransform& placed, const btTransform* local,
                    const float* lo, const float* hi) {
    const float rel[6] = {lo[0] - origin_.x, lo[1] - origin_.y, lo[2] - origin_.z,
                          hi[0] - origin_.x, hi[1] - origin_.y, hi[2] - origin_.z};
    const float gx = std::max(std::max(rel[0], -rel[3]), 0.0f);
    const float gy = std::max(std::max(rel[1], -rel[4]), 0.0f);
    const float gz = std::max(std::max(rel[2], -rel[5]), 0.0f);
    const float gap2 = gx * gx + gy * gy + gz * gz;
    // Rounding may put the computed distance a hair beyond where a ray enters the box: shrink
    // it well past that, so the quick miss only ever drops what the box test would drop.
    const float near = std::sqrt(gap2) * 0.9999f;
    if (near > radius_) return;  // beyond every ray's reach
    Target& t = targets_.emplace_back();
    t.entry = &e;
    t.placed = &placed;
    t.local = local;
    t.ready = false;
    // A ray that starts inside a box does not hit it (ray_box turns it away), whatever its
    // direction; the origin can only be inside when it is inside the box around the collider.
    if (gap2 == 0.0f && e.dims.kind == ShapeKind::box) {
        make_ready(t);
        if (std::fabs(t.origin.x()) <= e.dims.half.x && std::fabs(t.origin.y()) <= e.dims.half.y &&
            std::fabs(t.origin.z()) <= e.dims.half.z) {
            targets_.pop_back();
            return;
        }
    }
    Probe& p = probes_.emplace_back();
    std::copy(rel, rel + 3, p.lo);
    std::copy(rel + 3, rel + 6, p.hi);
    p.near = near;
    p.target = static_cast<std::uint32_t>(targets_.size() - 1);
}

void RayFan::make_ready(Target& t) const {
    const btTransform frame = t.local ? *t.placed * *t.local : *t.placed;
    t.to_local = frame.getBasis().transpose();
    t.origin = t.to_local * (bt(origin_) - frame.getOrigin());  // as invXform does it
    t.ready = true;
}

RayFan::RayFan(PhysicsWorld& world, glm::vec3 origin, float radius, std::uint32_t layer_mask,
               TriggerMode mode)
    : world_(&world),
      origin_(origin),
      radius_(radius),
      probes_(std::move(spare_storage.probes)),
      targets_(std::move(spare_storage.targets)) {
    probes_.clear();
    targets_.clear();
    glm::vec3 probe(0.0f, 0.0f, 1.0f);
    usable_ = prepare_ray(origin, probe, radius);
    if (!usable_) return;
    PhysicsWorld::Impl& w = *world.impl_;
    w.flush();
    w.prepare_queries();
    const bool triggers = admits_triggers(mode);
    const auto admitted = [&](const ColliderEntry& e) {
        return (layer_mask & (1u << (e.layer & 31))) && (!e.trigger || triggers);
    };
    float cube_lo[3], cube_hi[3];
    for (int k = 0; k < 3; ++k) {
        cube_lo[k] = origin[k] - radius;
        cube_hi[k] = origin[k] + radius;
    }
    w.queries.walk_box(
        cube_lo, cube_hi,
        [&](const LooseItem& item) {
            const Holder* h = holder_of(item.object);
            if (!h || !(h->layers & layer_mask)) return;
            const btTransform& placed = item.object->getWorldTransform();
            if (h->single) {
                if (admitted(*h->single)) gather(*h->single, placed, nullptr, item.lo, item.hi);
            } else if (h->body) {
                for (const ColliderEntry* e : h->body->solids)
                    if (e && admitted(*e)) gather(*e, placed, &e->part.local, item.lo, item.hi);
            }
        },
        [&](const TreeItem& item) {
            if (admitted(*item.entry))
                gather(*item.entry, item.entry->own.object->getWorldTransform(), nullptr, item.lo,
                       item.hi);
        });
    // Nearest first: a ray's first hits are then near ones, and it stops at the first box
    // beyond its nearest hit.
    std::sort(probes_.begin(), probes_.end(),
              [](const Probe& a, const Probe& b) { return a.near < b.near; });
}

RayFan::~RayFan() {
    if (probes_.capacity() > spare_storage.probes.capacity()) {
        spare_storage.probes = std::move(probes_);
        spare_storage.targets = std::move(targets_);
    }
}

RayFan::RayFan(const RayFan&) = default;
RayFan& RayFan::operator=(const RayFan&) = default;

std::size_t RayFan::gathered() const {
    return targets_.size();
}

std::optional<RayHit> RayFan::cast(glm::vec3 direction, float max_distance) const {
    max_distance = std::min(max_distance, radius_);
    // As prepare_ray() checks a ray; the origin was checked when the fan was made.
    const float length = glm::length(direction);
    if (!usable_ || !std::isfinite(length) || length < 1e-9f || !std::isfinite(max_distance) ||
        max_distance <= 0.0f)
        return std::nullopt;
    direction /= length;
    ++world_->impl_->rays_cast;
    // Admission was settled while gathering. The nearest hit wins, ties going to the older
    // collider; only the winner's hit is filled in, at the end.
    const glm::vec3 inv = inverse(direction);
    const btVector3 along = bt(direction);
    float reach = max_distance;
    const Target* best = nullptr;
    glm::vec3 best_normal(0.0f);
    for (const Probe& p : probes_) {
        if (p.near > reach) break;
        const float ax = p.lo[0] * inv.x, bx = p.hi[0] * inv.x;
        const float ay = p.lo[1] * inv.y, by = p.hi[1] * inv.y;
        const float az = p.lo[2] * inv.z, bz = p.hi[2] * inv.z;
        const float enter = std::max(std::max(std::min(ax, bx), std::min(ay, by)),
                                     std::max(std::min(az, bz), 0.0f));
        const float leave = std::min(std::min(std::max(ax, bx), std::max(ay, by)),
                                     std::min(std::max(az, bz), reach));
        if (enter > leave) continue;
        Target& t = targets_[p.target];
        if (!t.ready) make_ready(t);
        float distance = 0.0f;
        glm::vec3 normal(0.0f);
        if (!ray_shape(t.entry->dims, gl(t.origin), gl(t.to_local * along), reach, distance,
                       normal))
            continue;
        if (best && (distance > reach || (distance == reach && t.entry->id > best->entry->id)))
            continue;
        best = &t;
        reach = distance;
        best_normal = normal;
    }
    if (!best) return std::nullopt;
    const ColliderEntry& e = *best->entry;
    RayHit hit;
    hit.distance = reach;
    hit.point = origin_ + direction * reach;
    hit.normal = glm::normalize(gl(best->to_local.transpose() * bt(best_normal)));
    hit.collider = e.collider;
    hit.is_trigger = e.trigger;
    hit.object = e.object;
    hit.root = e.object->root();
    return hit;
}

}  // namespace engine
