// A ray fan answers every ray as a ray query would: a city of static blocks, a trigger, moving
// bodies (one with two colliders) and objects on another layer, probed from many origins in
// every direction, with and without triggers and with a layer mask; then a table of single rays,
// one for each kind of collider, whose answers must match a ray query's to the last bit.
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "physics_fixture.hpp"

namespace physics_test {
namespace {

using engine::RayFan;
using engine::TriggerMode;

// These tests run RayFan::cast beside PhysicsWorld::raycast for the same origin, direction, mask
// and trigger mode and demand the same answer. SetUp builds the scene and steps it twice, after
// which each fan is built from the world, an origin and a radius, and is then asked for several
// rays. Fans compares thousands of random rays within small tolerances, while FanCases takes
// chosen rays and compares them exactly. The scene must be finished and stepped before a fan is
// built, and it stays still while the two answers are compared.
class Fans : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // Blocks 8 wide at a spacing of 12 leave streets 4 wide: the first two span -4 to 4 and 8
        // to 16, so the street between them runs from 4 to 8.
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j)
                box("block", {12.0f * i, 4.0f, 12.0f * j}, {8.0f, 8.0f, 8.0f});
        // Fills the crossing of the first two streets from wall to wall, 4 to 8 on both axes, so
        // low rays along either street meet a trigger before the solids behind it.
        box("gate", {6.0f, 1.0f, 6.0f}, {4.0f, 2.0f, 4.0f})->set_is_trigger(true);
        engine::BoxCollider* car = box("car", {6.0f, 0.8f, 20.0f}, {2.0f, 1.6f, 4.0f});
        body(car, true);
        // A child without a body of its own, so it is a second collider of the car's body. A hit
        // on it must still report the car as its root.
        box("roof", {6.0f, 2.0f, 20.0f}, {1.5f, 0.6f, 2.0f}, car->object());
        // Nothing lies beneath this dynamic crate, so it is already falling when the rays are
        // cast. Both answers must use its stepped position.
        body(box("crate", {30.0f, 0.5f, 6.0f}), false);
        engine::BoxCollider* far = box("far", {18.0f, 1.0f, 30.0f}, {2.0f, 2.0f, 2.0f});
        far->object()->set_layer(3);
        // Layer changes and body movement count from a step, so the far box's new layer needs this
        // before any mask is tried.
        run(2);
    }
};

TEST_F(Fans, EveryRayIsAnsweredAsARayQueryAnswersIt) {
    struct Case {
        std::uint32_t mask;
        TriggerMode mode;
    };
    // Seeded once, before all the cases, so a failing pair of numbers in the message comes back on
    // the next run. The cases still draw different origins from one another.
    engine::random_seed(7);
    int hits = 0;
    for (const Case c : {Case{engine::PhysicsWorld::all_layers, TriggerMode::collide},
                         Case{engine::PhysicsWorld::all_layers, TriggerMode::ignore},
                         Case{~(1u << 3), TriggerMode::collide}}) {
        for (int o = 0; o < 40; ++o) {
            const glm::vec3 origin(engine::random_range(-6.0f, 66.0f),
                                   engine::random_range(0.2f, 3.0f),
                                   engine::random_range(-6.0f, 66.0f));
            // One fan serves 24 rays, so what it gathered for the first must also do for the rest.
            // Some origins fall inside a block, which tests starting within a collider too.
            const RayFan fan(world, origin, 20.0f, c.mask, c.mode);
            for (int r = 0; r < 24; ++r) {
                const float yaw = engine::random_range(0.0f, glm::two_pi<float>());
                const glm::vec3 d(std::sin(yaw), engine::random_range(-0.2f, 0.2f), std::cos(yaw));
                // Never longer than the fan's radius of 20, so cutting the reach plays no part
                // here; the next test covers that.
                const float reach = engine::random_range(1.0f, 20.0f);
                const auto want = world.raycast(origin, d, reach, c.mask, c.mode);
                const auto got = fan.cast(d, reach);
                // Must be an ASSERT, because the lines below read both results once the query has
                // a hit.
                ASSERT_EQ(want.has_value(), got.has_value()) << o << "/" << r;
                if (!want) continue;
                ++hits;
                EXPECT_EQ(got->collider, want->collider);
                EXPECT_NEAR(got->distance, want->distance, 1e-4f);
                EXPECT_LT(glm::length(got->normal - want->normal), 1e-4f);
                EXPECT_EQ(got->is_trigger, want->is_trigger);
                EXPECT_EQ(got->root, want->root);
            }
        }
    }
    // The loops cast 3 * 40 * 24 = 2880 rays. Without a lower limit on hits the test would also
    // pass if both sides missed every time.
    EXPECT_GT(hits, 300) << "the probes should mostly meet something";
}

TEST_F(Fans, ReachIsCutToTheRadiusAndBadFansHitNothing) {
    const glm::vec3 origin(0.0f, 4.0f, -20.0f);  // 16 m south of the first block
    const RayFan fan(world, origin, 10.0f);
    // The reach of 100 is cut to 10, which ends 6 short of the block's face at z = -4. The next
    // line shows that only the radius stood in the way.
    EXPECT_FALSE(fan.cast({0, 0, 1}, 100.0f)) << "the block is beyond the fan's radius";
    EXPECT_TRUE(RayFan(world, origin, 30.0f).cast({0, 0, 1}, 100.0f));
    const RayFan broken(world, glm::vec3(NAN), 10.0f);
    EXPECT_FALSE(broken.cast({0, 0, 1}, 5.0f));
    EXPECT_EQ(broken.gathered(), 0u);
}

// One collider of each kind a fan treats apart: turned or not, scaled, round, part of a body,
// a trigger in front of a solid, two that tie, and one the origin stands inside.
class FanCases : public PhysicsTest {
protected:
    // Targets sit in different directions around (0, 1, 0), so that each table row meets the one
    // it names. The last step settles layers and the cart's body before any fan gathers.
    void SetUp() override {
        PhysicsTest::SetUp();
        box("plain", {10, 1, 0}, {2, 2, 2})->object()->set_layer(3);
        box("turned", {0, 1, 10}, {2, 2, 2})->object()->set_euler_angles({20, 45, 10});
        box("stretched", {-10, 1, 0})->object()->set_local_scale({2, 1, 3});
        engine::SceneObject* pill = engine.create_object("pill");
        pill->set_position({-14, 1, -14});
        pill->set_euler_angles({0, 30, 0});
        auto* capsule = pill->add_component<engine::CapsuleCollider>();
        capsule->set_radius(0.5f);
        capsule->set_height(3.0f);
        capsule->set_direction(2);
        engine::SceneObject* ball = engine.create_object("ball");
        ball->set_position({14, 1, 14});
        ball->add_component<engine::SphereCollider>()->set_radius(1.0f);
        // The veil's near face is at x = 19.75 and the backstop's at 22. From x = 16 that is 3.75
        // and 6, both within the row's reach of 10.
        box("veil", {20, 1, 0}, {0.5f, 4, 4})->set_is_trigger(true);
        box("backstop", {23, 1, 0}, {2, 4, 4});
        // Both twins share one place and size, so only their order of creation can decide the tie.
        // Swapping these two lines would change the expected name.
        box("twin_a", {0, 1, -20}, {2, 2, 2});
        box("twin_b", {0, 1, -20}, {2, 2, 2});
        box("room", {-20, 1, -20}, {6, 6, 6});
        box("wall", {-20, 1, -27}, {2, 2, 2});
        // The cart has no collider itself; its two children supply the shapes of its body. Their
        // angles differ from its 30 degrees, so body and part rotations must be combined
        // correctly.
        engine::SceneObject* cart = engine.create_object("cart");
        cart->set_position({-14, 0, 14});
        cart->set_euler_angles({0, 30, 0});
        body(cart->add_component<Recorder>(), true);
        box("cart_top", {-14, 1, 14}, {2, 1, 2}, cart)->object()->set_euler_angles({0, 75, 0});
        engine::BoxCollider* gate = box("cart_gate", {-8, 1, 8}, {1, 2, 1}, cart);
        gate->set_is_trigger(true);
        gate->object()->set_euler_angles({0, 20, 0});
        run(2);
    }
};

TEST_F(FanCases, EachKindOfColliderIsAnsweredExactlyAsARayQueryAnswersIt) {
    struct Case {
        const char* name;
        glm::vec3 origin, direction;
        float reach;
        const char* hits;  // the object hit, or nullptr
        // Mode and mask come last with defaults so that most rows can leave them out. A row that
        // sets a mask has to spell out the mode as well.
        TriggerMode mode = TriggerMode::collide;
        std::uint32_t mask = engine::PhysicsWorld::all_layers;
    };
    // Every target is centred at height 1, so level rays cross its middle. The plain box spans x
    // from 9 to 11: a reach of 9 just touches it and 8.9 misses.
    const glm::vec3 centre(0, 1, 0);
    // clang-format off
    const Case cases[] = {
        {"unturned box",                 centre, {1, 0, 0},   20, "plain"},
        {"reach ends on its face",       centre, {1, 0, 0},   9,  "plain"},
        {"reach ends short of it",       centre, {1, 0, 0},   8.9f, nullptr},
        {"turned box",                   centre, {0, 0, 1},   20, "turned"},
        {"from its corner of the bounds", {1.2f, 1, 8.8f}, {-1, 0, 1}, 5, "turned"},
        {"scaled box",                   centre, {-1, 0, 0},  20, "stretched"},
        {"turned capsule",               centre, {-1, 0, -1}, 30, "pill"},
        {"sphere",                       centre, {1, 0, 1},   30, "ball"},
        {"turned part of a turned body", {-14, 1, 7}, {0, 0, 1}, 10, "cart_top"},
        {"trigger of a turned body",     centre, {-1, 0, 1},  30, "cart_gate"},
        {"masked out: on to the next",   centre, {1, 0, 0},   30, "veil", TriggerMode::collide, ~(1u << 3)},
        {"trigger hides the solid",      {16, 1, 0}, {1, 0, 0}, 10, "veil"},
        {"trigger ignored",              {16, 1, 0}, {1, 0, 0}, 10, "backstop", TriggerMode::ignore},
        {"tie goes to the older",        centre, {0, 0, -1},  30, "twin_a"},
        {"starting inside misses it",    {-20, 1, -20}, {0, 0, -1}, 10, "wall"},
        {"nothing there",                centre, {0, 1, 0},   30, nullptr},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RayFan fan(world, c.origin, 30.0f, c.mask, c.mode);
        const auto want = world.raycast(c.origin, c.direction, c.reach, c.mask, c.mode);
        // The query is checked against the table first, so a wrong scene cannot pass merely
        // because fan and query agree on the wrong object.
        ASSERT_EQ(want.has_value(), c.hits != nullptr);
        if (want) {
            ASSERT_EQ(want->object->name(), c.hits);
        }
        for (int again = 0; again < 2; ++again) {  // the second ray finds the target made ready
            const auto got = fan.cast(c.direction, c.reach);
            ASSERT_EQ(got.has_value(), want.has_value());
            if (!want) continue;
            EXPECT_EQ(got->collider, want->collider);
            // Compared without a tolerance, unlike the random test, so even a rounding difference
            // between the two paths fails here.
            EXPECT_EQ(got->distance, want->distance);
            EXPECT_EQ(got->point, want->point);
            EXPECT_EQ(got->normal, want->normal);
            EXPECT_EQ(got->is_trigger, want->is_trigger);
            EXPECT_EQ(got->object, want->object);
            EXPECT_EQ(got->root, want->root);
        }
    }
}

TEST_F(FanCases, FansAliveTogetherKeepTheirOwnGathering) {
    const glm::vec3 east(16, 1, 0), south(-20, 1, -20);
    // Returns a bool rather than asserting inside, so a failure is reported at the caller's line,
    // which tells which fan went wrong.
    const auto same_as_query = [&](const RayFan& fan, glm::vec3 origin) {
        for (const glm::vec3 d : {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 0, -1)}) {
            const auto want = world.raycast(origin, d, 10.0f);
            const auto got = fan.cast(d, 10.0f);
            if (want.has_value() != got.has_value() || (want && want->collider != got->collider))
                return false;
        }
        return true;
    };
    // The two origins see different things: east meets the veil and the plain box, south meets
    // only the wall. A fan that read another's gathering would therefore give a visibly wrong
    // answer.
    const RayFan first(world, east, 10.0f);
    {
        const RayFan second(world, south, 10.0f);
        EXPECT_TRUE(same_as_query(second, south));
    }
    const RayFan third(world, south, 10.0f);  // takes the storage the second gave back
    // Asked only after the second fan has gone and the third has been built, so neither event may
    // have disturbed what the first one holds.
    EXPECT_TRUE(same_as_query(first, east));
    EXPECT_TRUE(same_as_query(third, south));
}

}  // namespace
}  // namespace physics_test
