// A ray fan answers every ray as a ray query would: a city of static blocks, a trigger, moving
// bodies (one with two colliders) and objects on another layer, probed from many origins in
// every direction, with and without triggers and with a layer mask.
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/random.hpp"
#include "physics_fixture.hpp"

namespace physics_test {
namespace {

using engine::RayFan;
using engine::TriggerMode;

class Fans : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j)
                box("block", {12.0f * i, 4.0f, 12.0f * j}, {8.0f, 8.0f, 8.0f});
        box("gate", {6.0f, 1.0f, 6.0f}, {4.0f, 2.0f, 4.0f})->set_is_trigger(true);
        engine::BoxCollider* car = box("car", {6.0f, 0.8f, 20.0f}, {2.0f, 1.6f, 4.0f});
        body(car, true);
        box("roof", {6.0f, 2.0f, 20.0f}, {1.5f, 0.6f, 2.0f}, car->object());
        body(box("crate", {30.0f, 0.5f, 6.0f}), false);
        engine::BoxCollider* far = box("far", {18.0f, 1.0f, 30.0f}, {2.0f, 2.0f, 2.0f});
        far->object()->set_layer(3);
        run(2);
    }
};

TEST_F(Fans, EveryRayIsAnsweredAsARayQueryAnswersIt) {
    struct Case {
        std::uint32_t mask;
        TriggerMode mode;
    };
    engine::random_seed(7);
    int hits = 0;
    for (const Case c : {Case{engine::PhysicsWorld::all_layers, TriggerMode::collide},
                         Case{engine::PhysicsWorld::all_layers, TriggerMode::ignore},
                         Case{~(1u << 3), TriggerMode::collide}}) {
        for (int o = 0; o < 40; ++o) {
            const glm::vec3 origin(engine::random_range(-6.0f, 66.0f), engine::random_range(0.2f, 3.0f),
                                   engine::random_range(-6.0f, 66.0f));
            const RayFan fan(world, origin, 20.0f, c.mask, c.mode);
            for (int r = 0; r < 24; ++r) {
                const float yaw = engine::random_range(0.0f, glm::two_pi<float>());
                const glm::vec3 d(std::sin(yaw), engine::random_range(-0.2f, 0.2f), std::cos(yaw));
                const float reach = engine::random_range(1.0f, 20.0f);
                const auto want = world.raycast(origin, d, reach, c.mask, c.mode);
                const auto got = fan.cast(d, reach);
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
    EXPECT_GT(hits, 300) << "the probes should mostly meet something";
}

TEST_F(Fans, ReachIsCutToTheRadiusAndBadFansHitNothing) {
    const glm::vec3 origin(0.0f, 4.0f, -20.0f);  // 16 m south of the first block
    const RayFan fan(world, origin, 10.0f);
    EXPECT_FALSE(fan.cast({0, 0, 1}, 100.0f)) << "the block is beyond the fan's radius";
    EXPECT_TRUE(RayFan(world, origin, 30.0f).cast({0, 0, 1}, 100.0f));
    const RayFan broken(world, glm::vec3(NAN), 10.0f);
    EXPECT_FALSE(broken.cast({0, 0, 1}, 5.0f));
    EXPECT_EQ(broken.gathered(), 0u);
}

}  // namespace
}  // namespace physics_test
