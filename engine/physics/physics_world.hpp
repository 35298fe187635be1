#pragma once
// The physics world: Bullet behind the engine's colliders and rigid bodies, contact and trigger
// events after every fixed step, and ray queries.
//
// How it works
// - Membership. Colliders and Rigidbodies join when they become active and enabled and leave when
//   they stop. A collider belongs to the nearest joined Rigidbody on its object or an ancestor;
//   with none it is static. Solid statics that never moved are the children of one compound
//   object, the statics' batch, so Bullet's per-object work sees one object for all of them;
//   a static that moves, and every trigger, is a Bullet object of its own; a body's solid
//   colliders are the children of its compound shape. Changes are gathered and applied
//   together before the next step or query.
// - A step (simulate, after every on_physics_step): static colliders, triggers and kinematic
//   bodies take their objects' current world placement; a dynamic body whose object was moved by
//   hand is put there; Bullet steps once by the fixed step; dynamic bodies write their placement
//   back to their objects.
// - Touching pairs. After the step, every Bullet contact manifold with a point no more than 1 cm
//   apart makes its two colliders touch (a compound's point names its child). The pair is a
//   trigger pair when either collider is a trigger. Pairs need a body on at least one side: the
//   broadphase never pairs two statics, nor two colliders of one body, nor layers the collision
//   matrix keeps apart.
// - Events. The step's pairs are compared with the previous step's: new ones begin (or enter),
//   vanished ones end (or exit). Events are sorted by (kind, lower collider id, higher collider
//   id), kinds in the order contact end, trigger exit, contact begin, trigger enter, and handed
//   to contact_dispatch, which says who hears them. A handler may change the world; a pair that
//   ends before its begin was delivered is dropped silently.
// - Going. When an object is deactivated or destroyed (object_going), every pair it takes part
//   in, as a collider's object or as the owning body's object, ends at once: the end and exit
//   events are dispatched then, and only the side still active hears them.
// - Ray queries test the query tree's candidates against the exact shapes as placed at the last
//   step. A ray that starts inside a collider does not hit it.
//
// The world must be destroyed before its engine (declare it after the engine).
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/engine.hpp"

class btDiscreteDynamicsWorld;
class btTransform;

namespace engine {

class Collider;
class Rigidbody;
namespace physics_detail {
struct ColliderEntry;
}

struct RayHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    bool is_trigger = false;
    SceneObject* object = nullptr;  // the collider's object
    SceneObject* root = nullptr;    // its topmost ancestor
};

// Whether a ray query reports trigger volumes.
enum class TriggerMode { use_global, collide, ignore };

class PhysicsWorld : public System {
public:
    static constexpr std::uint32_t all_layers = 0xffffffffu;
    static constexpr float touch_slop =
        0.01f;  // how far apart manifold points may be and still touch

    // Adds itself to the engine's systems and takes in the colliders and bodies already active
    // there.
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world attached to that engine, or nullptr.
    static PhysicsWorld* of(const Engine* engine);
    Engine& engine() const { return engine_; }

    glm::vec3 gravity() const;
    void set_gravity(glm::vec3 gravity);

    // Project-wide settings, shared by every world; reset_process restores the defaults
    // (every layer collides with every layer, queries report triggers).
    static void set_layers_collide(int a, int b, bool collide);
    static bool layers_collide(int a, int b);
    static void set_queries_hit_triggers(bool on);
    static bool queries_hit_triggers();
    static void reset_settings();

    // The nearest hit along `direction` (made unit) within max_distance, on the layers in the mask.
    std::optional<RayHit> raycast(glm::vec3 origin, glm::vec3 direction, float max_distance,
                                  std::uint32_t layer_mask = all_layers,
                                  TriggerMode mode = TriggerMode::use_global);
    // Every hit, nearest first.
    std::vector<RayHit> raycast_all(glm::vec3 origin, glm::vec3 direction, float max_distance,
                                    std::uint32_t layer_mask = all_layers,
                                    TriggerMode mode = TriggerMode::use_global);

    // System
    void simulate(double step) override;
    void object_going(SceneObject& object) override;
    void scene_unloading() override;

    // Applies pending membership and shape changes now (steps and queries do it themselves).
    void flush();

    std::uint64_t rays_cast() const;  // rays answered since the world was made
    std::uint64_t steps_taken() const;
    std::size_t collider_count() const;
    std::size_t body_count() const;
    std::size_t touching_count() const;  // pairs touching after the last step
    // For kits that add their own Bullet parts (vehicles, joints) to this world.
    btDiscreteDynamicsWorld& bullet_world();

    // Called by the components.
    void add(Collider& collider);
    void remove(Collider& collider);
    void changed(Collider& collider);
    void add(Rigidbody& body);
    void remove(Rigidbody& body);
    void changed(Rigidbody& body, bool rebuild);

    struct Impl;

private:
    friend class RayFan;
    Engine& engine_;
    std::unique_ptr<Impl> impl_;
};

// Several rays from one origin, none reaching further than `radius`: what lies within reach
// is gathered once, and each ray is answered against just that, exactly as raycast would
// answer it (the same nearest hit, triggers as the mode says). A sensor that casts a fan of
// short rays every step walks the world's index once instead of once a ray. The world must
// not change between the gathering and the casts.
class RayFan {
public:
    RayFan(PhysicsWorld& world, glm::vec3 origin, float radius,
           std::uint32_t layer_mask = PhysicsWorld::all_layers,
           TriggerMode mode = TriggerMode::use_global);
    ~RayFan();
    RayFan(const RayFan&);
    RayFan& operator=(const RayFan&);
    // `max_distance` beyond the radius is cut to it.
    std::optional<RayHit> cast(glm::vec3 direction, float max_distance) const;
    // Colliders the rays may test: none beyond the radius, nor a box the origin stands inside.
    std::size_t gathered() const;

    struct Target;  // a gathered collider, made ready for the rays (world_query.cpp)
    struct Probe;   // its quick miss; the probes are kept nearest first

private:
    void gather(const physics_detail::ColliderEntry& e, const btTransform& placed,
                const btTransform* local, const float* lo, const float* hi);
    void make_ready(Target& t) const;

    PhysicsWorld* world_;
    glm::vec3 origin_;
    float radius_;
    bool usable_;
    std::vector<Probe> probes_;
    mutable std::vector<Target> targets_;  // made ready by the first ray that reaches them
};

// The world of the current engine (else the newest world), or nullptr.
PhysicsWorld* physics_world();
// Ray queries through physics_world(); without a world they write an error line and hit nothing.
std::optional<RayHit> raycast(glm::vec3 origin, glm::vec3 direction, float max_distance,
                              std::uint32_t layer_mask = PhysicsWorld::all_layers,
                              TriggerMode mode = TriggerMode::use_global);
std::vector<RayHit> raycast_all(glm::vec3 origin, glm::vec3 direction, float max_distance,
                                std::uint32_t layer_mask = PhysicsWorld::all_layers,
                                TriggerMode mode = TriggerMode::use_global);

}  // namespace engine
