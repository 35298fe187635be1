// Ray queries. The query tree (query_tree.cpp) hands over the Bullet objects and statics a ray
// reaches, nearer ones first; each hands over the colliders it holds that the query admits
// (layer in the mask, trigger allowed), and each is tested exactly in its own frame. The nearest
// hit wins, ties going to the older collider, so a trigger volume in front of a solid hides it
// whenever triggers are reported. raycast_all keeps every hit instead and sorts them by the same
// rule.
#include <algorithm>
#include <glm/geometric.hpp>
#include <optional>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/world_impl.hpp"

namespace engine {

using namespace physics_detail;

namespace {

// Couples a hit with its collider's id, which the tie rule needs but RayHit is not asked for. The
// id stays in here: both queries hand back only the hit.
struct Candidate {
    RayHit hit;
    std::uint64_t id = 0;
};

// Works in one of two modes, chosen by all_. When it is null only the best hit so far is kept and
// reach() shrinks with it; otherwise each hit is appended and reach() stays at the full distance,
// since a farther hit still counts.
class RayCollector {
public:
    RayCollector(glm::vec3 origin, glm::vec3 direction, float max_distance, std::uint32_t mask,
                 bool triggers, std::vector<Candidate>* all)
        : origin_(origin),
          direction_(direction),
          reach_(max_distance),
          mask_(mask),
          triggers_(triggers),
          all_(all) {}

    void process(const btCollisionObject* object) {
        const Holder* h = holder_of(object);
        // A quick refusal of the whole holder. Its layers must include the layer bit of each
        // collider it holds, or a collider the mask admits is skipped here before test() sees it.
        if (!h || !(h->layers & mask_)) return;
        const btTransform& placed = object->getWorldTransform();
        if (h->single) {
            test(*h->single, placed);
        } else if (h->body) {
            // Slots in solids can be null. part.local places the collider within the body, so the
            // body's transform goes on the left of the product.
            for (const ColliderEntry* e : h->body->solids)
                if (e) test(*e, placed * e->part.local);
        }
    }

    void process(const ColliderEntry& e) { test(e, e.own.object->getWorldTransform()); }

    // How far along the ray anything still matters.
    float reach() const { return all_ || !nearest_ ? reach_ : nearest_->hit.distance; }
    const std::optional<Candidate>& nearest() const { return nearest_; }

private:
    void test(const ColliderEntry& e, const btTransform& frame) {
        // Tested again per collider, because a body's solids can lie on different layers. The & 31
        // keeps the shift inside 32 bits.
        if (!(mask_ & (1u << (e.layer & 31))) || (e.trigger && !triggers_)) return;
        // The origin is a point and takes the full inverse; the direction takes only the inverse
        // rotation, which for a rotation matrix is its transpose. Neither changes lengths, so a
        // distance found in the collider's frame also holds in the world.
        const btVector3 o = frame.invXform(bt(origin_));
        const btVector3 d = frame.getBasis().transpose() * bt(direction_);
        const float reach = this->reach();
        float distance = 0.0f;
        glm::vec3 normal(0.0f);
        if (!ray_shape(e.dims, gl(o), gl(d), reach, distance, normal)) return;
        // With a hit at distance 5 and id 7 kept, another at 5 with id 9 is dropped and one with
        // id 3 replaces it, so the result does not depend on the order of the walk.
        if (!all_ && nearest_ &&
            (distance > nearest_->hit.distance ||
             (distance == nearest_->hit.distance && e.id > nearest_->id)))
            return;
        Candidate c;
        c.id = e.id;
        c.hit.distance = distance;
        c.hit.point = origin_ + direction_ * distance;
        // Normals need only the rotation back to world space; normalizing removes rounding drift.
        c.hit.normal = glm::normalize(gl(frame.getBasis() * bt(normal)));
        c.hit.collider = e.collider;
        c.hit.is_trigger = e.trigger;
        c.hit.object = e.object;
        c.hit.root = e.object->root();
        if (all_)
            all_->push_back(c);
        else
            nearest_ = c;
    }

    glm::vec3 origin_, direction_;
    float reach_;
    std::uint32_t mask_;
    bool triggers_;
    // Borrowed from the caller, so it must outlive the collector.
    std::vector<Candidate>* all_;
    std::optional<Candidate> nearest_;
};

}  // namespace

std::optional<RayHit> PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction,
                                            float max_distance, std::uint32_t layer_mask,
                                            TriggerMode mode) {
    // A ray refused here is not counted and triggers no flush.
    if (!prepare_ray(origin, direction, max_distance)) return std::nullopt;
    ++impl_->rays_cast;
    // Pending structure changes go in first, so that the queries are prepared from the current
    // colliders.
    impl_->flush();
    impl_->prepare_queries();
    RayCollector collector(origin, direction, max_distance, layer_mask, admits_triggers(mode),
                           nullptr);
    impl_->queries.walk_ray(origin, direction, collector);
    if (!collector.nearest()) return std::nullopt;
    return collector.nearest()->hit;
}

std::vector<RayHit> PhysicsWorld::raycast_all(glm::vec3 origin, glm::vec3 direction,
                                              float max_distance, std::uint32_t layer_mask,
                                              TriggerMode mode) {
    std::vector<RayHit> hits;
    if (!prepare_ray(origin, direction, max_distance)) return hits;
    ++impl_->rays_cast;
    impl_->flush();
    impl_->prepare_queries();
    std::vector<Candidate> found;
    RayCollector collector(origin, direction, max_distance, layer_mask, admits_triggers(mode),
                           &found);
    impl_->queries.walk_ray(origin, direction, collector);
    // std::sort does not keep the order of equals, so the id decides: (2.0, id 9), (2.0, id 4),
    // (1.5, id 12) comes out as 12, 4, 9.
    std::sort(found.begin(), found.end(), [](const Candidate& x, const Candidate& y) {
        return x.hit.distance != y.hit.distance ? x.hit.distance < y.hit.distance : x.id < y.id;
    });
    hits.reserve(found.size());
    for (const Candidate& c : found) hits.push_back(c.hit);
    return hits;
}

std::optional<RayHit> raycast(glm::vec3 origin, glm::vec3 direction, float max_distance,
                              std::uint32_t layer_mask, TriggerMode mode) {
    PhysicsWorld* world = physics_world();
    // The caller gets the same empty result as for a miss; only the log tells them apart.
    if (!world) {
        log_error("raycast: there is no physics world");
        return std::nullopt;
    }
    return world->raycast(origin, direction, max_distance, layer_mask, mode);
}

std::vector<RayHit> raycast_all(glm::vec3 origin, glm::vec3 direction, float max_distance,
                                std::uint32_t layer_mask, TriggerMode mode) {
    PhysicsWorld* world = physics_world();
    if (!world) {
        log_error("raycast_all: there is no physics world");
        return {};
    }
    return world->raycast_all(origin, direction, max_distance, layer_mask, mode);
}

}  // namespace engine
