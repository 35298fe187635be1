// Ray queries: exact shapes, the nearest hit, trigger volumes, layer masks and ancestors.
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.hpp"
#include "physics_fixture.hpp"

using namespace engine;
using namespace physics_test;

namespace {

// Each test places a few colliders with PhysicsTest's helpers, casts rays through the world and
// checks what comes back. Most cast before any step has run, so a new collider has to be visible
// to queries at once. Later changes differ: a moved static or a new layer is seen after the next
// step, a new box size immediately. The tests also fix what a query does with triggers, masks,
// parents, a start inside a shape and invalid numbers.
class Rays : public PhysicsTest {};

TEST_F(Rays, HitsEachShapeExactly) {
    struct Case {
        const char* name;
        ShapeKind kind;
        glm::vec3 position, euler, scale;
        glm::vec3 size;  // box size, or (radius, height, direction) for the others
        glm::vec3 origin, direction;
        // For the capsule end, radius 0.5 and height 4 put the cap's centre at x = 1.5. A ray at x
        // = 1.8 is 0.3 off it, so it meets the cap sqrt(0.25 - 0.09) = 0.4 below y = 5, at 4.6,
        // with normal (0.3, -0.4) / 0.5 = (0.6, -0.8).
        float distance;
        glm::vec3 normal;  // (0,0,0): not checked
    };
    // clang-format off
    const Case cases[] = {
        // name                      kind              position    euler       scale      size            origin         direction  distance  normal
        {"box face",                 ShapeKind::box,     {5, 0, 0},  {0, 0, 0},  {1, 1, 1}, {2, 2, 2},      {0, 0, 0},     {1, 0, 0}, 4.0f,     {-1, 0, 0}},
        {"scaled box",               ShapeKind::box,     {10, 0, 0}, {0, 0, 0},  {2, 1, 1}, {1, 1, 1},      {0, 0, 0},     {1, 0, 0}, 9.0f,     {-1, 0, 0}},
        {"turned box corner",        ShapeKind::box,     {0, 0, 10}, {0, 45, 0}, {1, 1, 1}, {2, 2, 2},      {0, 0, 0},     {0, 0, 1}, 10.0f - std::sqrt(2.0f), {0, 0, 0}},
        {"sphere",                   ShapeKind::sphere,  {0, 0, 5},  {0, 0, 0},  {1, 1, 1}, {1, 0, 0},      {0, 0, 0},     {0, 0, 1}, 4.0f,     {0, 0, -1}},
        {"capsule side",             ShapeKind::capsule, {0, 5, 0},  {0, 0, 0},  {1, 1, 1}, {0.5f, 4, 0},   {1.2f, 0, 0},  {0, 1, 0}, 4.5f,     {0, -1, 0}},
        {"capsule end",              ShapeKind::capsule, {0, 5, 0},  {0, 0, 0},  {1, 1, 1}, {0.5f, 4, 0},   {1.8f, 0, 0},  {0, 1, 0}, 4.6f,     {0.6f, -0.8f, 0}},
        {"upright capsule, its side", ShapeKind::capsule, {0, 0, 6}, {0, 0, 0},  {1, 1, 1}, {0.5f, 2, 1},   {0, 0.2f, 0},  {0, 0, 1}, 5.5f,     {0, 0, -1}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = engine.create_object(c.name);
        o->set_position(c.position);
        o->set_euler_angles(c.euler);
        o->set_local_scale(c.scale);
        if (c.kind == ShapeKind::box) {
            o->add_component<BoxCollider>()->set_size(c.size);
        } else if (c.kind == ShapeKind::sphere) {
            o->add_component<SphereCollider>()->set_radius(c.size.x);
        } else {
            auto* capsule = o->add_component<CapsuleCollider>();
            capsule->set_radius(c.size.x);
            capsule->set_height(c.size.y);
            // Direction 0 lays the capsule along x and 1 stands it upright, as the expected
            // distances in the table show.
            capsule->set_direction(static_cast<int>(c.size.z));
        }
        std::optional<RayHit> hit = world.raycast(c.origin, c.direction, 50.0f);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        // Origin plus direction times distance gives the hit point only because every direction in
        // the table has length one.
        EXPECT_NEAR(glm::length(hit->point - (c.origin + c.direction * c.distance)), 0.0f, 1e-3f);
        // The turned box is met on its edge, 10 - sqrt(2) away, where two faces join and no single
        // normal is right.
        if (c.normal != glm::vec3(0.0f)) {
            EXPECT_NEAR(glm::length(hit->normal - c.normal), 0.0f, 1e-3f);
        }
        EXPECT_EQ(hit->object, o);
        // A reach 0.01 short of the surface must miss, which also shows that the limit is measured
        // to the surface and not to the object's centre.
        EXPECT_FALSE(world.raycast(c.origin, c.direction, c.distance - 0.01f))
            << "beyond the reach";
        // Shapes share the same few rays, so each must go before the next is tried. The box at x =
        // 5 would otherwise hide the scaled one at x = 10.
        engine.destroy(o);
        run(1);
    }
}

TEST_F(Rays, NearestHitWinsAndAllHitsComeNearestFirst) {
    // Created in the order far, near, middle, so that neither creation order nor its reverse can
    // pass for sorting by distance.
    BoxCollider* far = box("far", {12, 0, 0});
    BoxCollider* near = box("near", {4, 0, 0});
    box("middle", {8, 0, 0});
    std::optional<RayHit> hit = world.raycast({0, 0, 0}, {2, 0, 0}, 100.0f);  // direction made unit
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, near);
    // The near box's face is at 4 - 0.5 = 3.5. Distance is in world units whatever the length of
    // the direction given; counted in lengths of (2, 0, 0) it would be 1.75.
    EXPECT_NEAR(hit->distance, 3.5f, 1e-4f);
    EXPECT_FALSE(hit->is_trigger);

    std::vector<RayHit> all = world.raycast_all({0, 0, 0}, {1, 0, 0}, 100.0f);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].object->name(), "near");
    EXPECT_EQ(all[1].object->name(), "middle");
    EXPECT_EQ(all[2].collider, far);
    EXPECT_FALSE(world.raycast({0, 0, 0}, {-1, 0, 0}, 100.0f)) << "nothing behind";
}

TEST_F(Rays, TriggerNearerThanASolidHidesItUnlessTriggersAreIgnored) {
    BoxCollider* zone = box("zone", {3, 0, 0});
    zone->set_is_trigger(true);
    BoxCollider* wall = box("wall", {6, 0, 0});
    const glm::vec3 o(0, 0, 0), d(1, 0, 0);

    std::optional<RayHit> hit = world.raycast(o, d, 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, zone);
    EXPECT_TRUE(hit->is_trigger);
    EXPECT_EQ(world.raycast(o, d, 20.0f, PhysicsWorld::all_layers, TriggerMode::ignore)->collider,
              wall);

    // This static setting decides for calls that give no trigger mode. An explicit mode still
    // overrides it, as the collide query below shows.
    PhysicsWorld::set_queries_hit_triggers(false);
    EXPECT_EQ(world.raycast(o, d, 20.0f)->collider, wall);
    EXPECT_EQ(world.raycast(o, d, 20.0f, PhysicsWorld::all_layers, TriggerMode::collide)->collider,
              zone);
    // With no mode given, raycast_all follows the setting too, so only the wall is left in the
    // list.
    EXPECT_EQ(world.raycast_all(o, d, 20.0f).size(), 1u);
}

TEST_F(Rays, LayerMaskSelectsByTheColliderObjectsLayer) {
    BoxCollider* near = box("near", {3, 0, 0});
    // Set before the first query, so it counts there without a step, unlike the change made
    // further down.
    near->object()->set_layer(8);
    BoxCollider* far = box("far", {6, 0, 0});
    const glm::vec3 o(0, 0, 0), d(1, 0, 0);
    // The mask has one bit per layer: this one leaves out only layer 8, the next takes only layer
    // 8, and 0 takes none.
    EXPECT_EQ(world.raycast(o, d, 20.0f, ~(1u << 8))->collider, far);
    EXPECT_EQ(world.raycast(o, d, 20.0f, 1u << 8)->collider, near);
    EXPECT_FALSE(world.raycast(o, d, 20.0f, 0u));

    far->object()->set_layer(3);  // a layer change counts from the next step
    run(1);
    // Neither box is on layer 0 any longer, so its bit must find nothing.
    EXPECT_FALSE(world.raycast(o, d, 20.0f, 1u << 0));
    EXPECT_EQ(world.raycast(o, d, 20.0f, 1u << 3)->collider, far);
}

TEST_F(Rays, ReportsTheTopmostAncestorOfTheHitObject) {
    // Three levels deep, so the root differs from both the hit object and its direct parent;
    // stopping one level up would report the frame.
    SceneObject* biker = engine.create_object("biker");
    SceneObject* frame = engine.create_object("frame", biker);
    BoxCollider* wheel = box("wheel", {5, 0, 0}, glm::vec3(1.0f), frame);
    std::optional<RayHit> hit = world.raycast({0, 0, 0}, {1, 0, 0}, 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, wheel);
    EXPECT_EQ(hit->object, wheel->object());
    EXPECT_EQ(hit->root, biker);
}

TEST_F(Rays, RayStartingInsideAColliderPassesOutOfIt) {
    // The ray starts at the shell's centre and crosses its face at x = 2 on the way out. That
    // crossing must not count as a hit, so the answer is the wall.
    box("shell", {0, 0, 0}, {4, 4, 4});
    BoxCollider* wall = box("wall", {6, 0, 0});
    std::optional<RayHit> hit = world.raycast({0, 0, 0}, {1, 0, 0}, 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, wall);
}

TEST_F(Rays, BadQueriesHitNothing) {
    // Stands in the path that a valid ray would take, so each miss below comes from the bad
    // argument and not from an empty world.
    box("wall", {6, 0, 0});
    const float nan = std::nanf("");
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 0}, 20.0f));
    EXPECT_FALSE(world.raycast({0, 0, 0}, {1, 0, 0}, -1.0f));
    EXPECT_FALSE(world.raycast({0, 0, 0}, {1, 0, 0}, nan));
    EXPECT_FALSE(world.raycast({nan, 0, 0}, {1, 0, 0}, 20.0f));
    EXPECT_TRUE(world.raycast_all({0, 0, 0}, {nan, 0, 0}, 20.0f).empty());
}

TEST_F(Rays, SeesStaticsWhereTheirObjectsWereAtTheLastStep) {
    BoxCollider* gate = box("gate", {5, 0, 0});
    ASSERT_TRUE(world.raycast({0, 0, 0}, {1, 0, 0}, 20.0f));
    gate->object()->set_position({5, 10, 0});  // swung open by its animation
    run(1);
    EXPECT_FALSE(world.raycast({0, 0, 0}, {1, 0, 0}, 20.0f));
    EXPECT_TRUE(world.raycast({0, 10, 0}, {1, 0, 0}, 20.0f));
    gate->set_size({1, 30, 1});  // a shape change counts at once
    // Centred at y = 10 and 30 tall, the gate now spans y from -5 to 25. The ray at y = 0, which
    // missed it a moment ago, meets its face at 5 - 0.5 = 4.5.
    EXPECT_NEAR(world.raycast({0, 0, 0}, {1, 0, 0}, 20.0f)->distance, 4.5f, 1e-4f);
}

TEST_F(Rays, FreeFunctionsUseTheCurrentWorld) {
    box("wall", {6, 0, 0});
    // The test never registers a world; constructing the fixture's member was enough to make it
    // the current one.
    EXPECT_EQ(physics_world(), &world);
    ASSERT_TRUE(engine::raycast({0, 0, 0}, {1, 0, 0}, 20.0f));
    EXPECT_EQ(engine::raycast_all({0, 0, 0}, {1, 0, 0}, 20.0f).size(), 1u);
}

}  // namespace
