#pragma once
// Inside the physics world (not for other folders): its implementation object, which joins the
// records of colliders and bodies to Bullet's world, the statics' batches, the query tree and
// the touching pairs.
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/query_tree.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/static_batches.hpp"
#include "engine/physics/touching_pairs.hpp"
#include "engine/physics/world_entries.hpp"
#include "engine/physics/world_geometry.hpp"

namespace engine::physics_detail {

// Makes the direction of a ray unit; false when the ray is unusable (not finite, no direction,
// no reach).
inline bool prepare_ray(glm::vec3 origin, glm::vec3& direction, float max_distance) {
    const float length = glm::length(direction);
    if (!std::isfinite(length) || length < 1e-9f || !std::isfinite(max_distance) ||
        max_distance <= 0.0f || !std::isfinite(origin.x) || !std::isfinite(origin.y) ||
        !std::isfinite(origin.z))
        return false;
    direction /= length;
    return true;
}

inline bool admits_triggers(TriggerMode mode) {
    return mode == TriggerMode::collide ||
           (mode == TriggerMode::use_global && PhysicsWorld::queries_hit_triggers());
}

}  // namespace engine::physics_detail

namespace engine {

struct PhysicsWorld::Impl {
    using ColliderEntry = physics_detail::ColliderEntry;
    using BodyEntry = physics_detail::BodyEntry;
    using Event = physics_detail::Event;

    // Bullet's world, but our own static and kinematic objects keep their boxes themselves:
    // they are refreshed where they are placed (sync_in, sync_out, building), so the per-step
    // pass refreshes only dynamic bodies and the objects of kits. And a kinematic body of ours
    // that nobody moved since the last step stands still without working out its velocity
    // (props wait as kinematic bodies by the dozen).
    //
    // Bullet finds a body it removes by searching its list of moving bodies; the world keeps
    // each one's place in that list instead, and removes it just as Bullet would (the last takes
    // its place), so the list's order stays as it was.
    struct World : btDiscreteDynamicsWorld {
        using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
        void updateAabbs() override;
        void saveKinematicState(btScalar step) override;
        void addRigidBody(btRigidBody* body) override;
        void addRigidBody(btRigidBody* body, int group, int mask) override;
        void removeRigidBody(btRigidBody* body) override;
        void note_added(int before);
        std::unordered_map<const btRigidBody*, int> moving_slot;
    };

    // Two of our objects that are static or kinematic and were neither placed nor rebuilt for
    // this step still touch exactly as after the last one: their contacts are not worked out
    // again (what the last step found stays in the manifolds).
    struct Dispatcher : btCollisionDispatcher {
        Dispatcher(btCollisionConfiguration* config, const std::uint64_t& steps)
            : btCollisionDispatcher(config), steps_taken(steps) {}
        bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
        const std::uint64_t& steps_taken;
    };

    struct PairFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    };

    explicit Impl(PhysicsWorld& self);
    ~Impl();

    PhysicsWorld& self;
    btDefaultCollisionConfiguration config;
    std::uint64_t step_count = 0;
    Dispatcher dispatcher{&config, step_count};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    PairFilter filter;
    World world{&dispatcher, &broadphase, &solver, &config};
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};

    std::vector<std::unique_ptr<ColliderEntry>> colliders;
    std::unordered_map<const Collider*, ColliderEntry*> collider_index;
    std::unordered_multimap<const SceneObject*, ColliderEntry*> colliders_on;  // by object
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::unordered_map<const Rigidbody*, BodyEntry*> body_index;
    std::unordered_map<const SceneObject*, BodyEntry*> body_of_object;
    bool structure_dirty = false;
    bool owners_dirty = false;  // a body joined or left, or an object moved to another parent
    std::uint64_t matrix_revision = 0;

    physics_detail::StaticBatches batches{world};
    physics_detail::QueryTree queries;
    std::uint64_t rays_cast = 0;
    physics_detail::TouchingPairs touching;
    bool in_step = false;

    std::uint64_t next_step() const { return step_count + 1; }

    // Membership (world.cpp)
    ColliderEntry* entry(const Collider& c) const;
    BodyEntry* entry(const Rigidbody& b) const;
    void add(Collider& c);
    void add(Rigidbody& b);
    void drop(ColliderEntry* e);
    void drop(BodyEntry* b);
    BodyEntry* owner_for(const SceneObject& object) const;
    // Every change of a collider's owner goes through here, which keeps the owner's list.
    void set_owner(ColliderEntry& e, BodyEntry* owner);
    // visit(entry) for every collider the body owns.
    template <class Visit>
    void for_each_owned(const BodyEntry& b, const Visit& visit) {
        for (ColliderEntry* e : b.owned) visit(*e);
    }

    // Building Bullet objects (world_build.cpp)
    void flush();
    void refilter_all();
    void leave_compound(ColliderEntry& e);
    void build_own(ColliderEntry& e);
    void take_out_own(ColliderEntry& e);
    void place_own(ColliderEntry& e, const physics_detail::Placement& p);
    void refresh_batches();  // after changes: Bullet's boxes for them, their pairs judged again
    void build_body(BodyEntry& b);
    void configure(BodyEntry& b);
    btTransform body_transform(const BodyEntry& b, const physics_detail::Placement& p) const;

    // The step (world_step.cpp)
    void sync_in();
    void sync_own(ColliderEntry& e);       // a static's or trigger's own object follows its object
    std::vector<SceneObject*> changed;     // scratch: what the engine listed since the last step
    std::vector<SceneObject*> walk_stack;  // scratch: below one of those
    void sync_out();
    void object_going(SceneObject& object);
    void drop_pairs_of_unloaded();
    void wake_bodies_touching(const ColliderEntry& e);

    // Queries (world_query.cpp, ray_fan.cpp)
    void prepare_queries() { queries.prepare(colliders, bodies, next_step()); }
};

}  // namespace engine
