// Statics that never moved share Bullet objects by region: contacts must still name the right
// collider when children come and go, a static that moves must leave its batch and be met
// where it went, and layers and giants must behave as for any other static.
#include "engine/core/object.hpp"
#include "physics_fixture.hpp"

using namespace engine;
using namespace physics_test;

namespace {

class StaticBatches : public PhysicsTest {};

TEST_F(StaticBatches, ContactsNameTheirColliderAfterOthersLeaveTheBatch) {
    // One region: removing the first child moves the last into its place.
    BoxCollider* first = box("first", {0, 0, 0});
    box("middle", {4, 0, 0});
    box("last", {8, 0, 0});
    BoxCollider* probe = box("probe", {8.5f, 0, 0});
    body(probe, true);
    run(2);
    ASSERT_EQ(journal(), (Lines{"last:begin:probe", "probe:begin:last"}));
    journal().clear();

    engine.destroy(first->object());
    run(3);
    EXPECT_EQ(journal(), Lines{}) << "the touching pair goes on; no end, no second begin";
    EXPECT_EQ(world.touching_count(), 1u);

    // A newcomer takes the index the last one had; then the last one, moved, leaves the
    // batch from its new index and the newcomer stays.
    box("newcomer", {12, 0, 0});
    run(1);
    auto* last = static_cast<BoxCollider*>(world.raycast({8, 5, 0}, {0, -1, 0}, 10)->collider);
    last->object()->set_position({8, 0.2f, 0});
    run(1);
    EXPECT_EQ(journal(), Lines{}) << "still touching where it went";
    BoxCollider* second_probe = box("second_probe", {12.5f, 0, 0});
    body(second_probe, true);
    run(1);
    EXPECT_EQ(journal(), (Lines{"newcomer:begin:second_probe", "second_probe:begin:newcomer"}));
    engine.destroy(second_probe->object());
    run(1);
    journal().clear();
    probe->object()->set_position({4.5f, 0, 0});
    run(1);
    EXPECT_EQ(journal(), (Lines{"last:end:probe", "probe:end:last", "middle:begin:probe",
                                "probe:begin:middle"}));
    ASSERT_TRUE(world.raycast({4, 5, 0}, {0, -1, 0}, 10));
    EXPECT_EQ(world.raycast({4, 5, 0}, {0, -1, 0}, 10)->object->name(), "middle");
}

TEST_F(StaticBatches, AStaticThatMovesIsMetWhereItWent) {
    BoxCollider* floor = box("floor", {0, 0, 0}, {20, 1, 20});
    BoxCollider* gate = box("gate", {0, 5, 0});
    BoxCollider* crate = box("crate", {0, 1.01f, 0});
    body(crate);
    ASSERT_TRUE(run_until_event(20));
    run(60);  // resting long enough to sleep
    journal().clear();

    floor->object()->set_position({0, -10, 0});  // what it rested on goes away
    gate->object()->set_position({30, 0, 0});
    run(5);
    EXPECT_EQ(journal(), (Lines{"floor:end:crate", "crate:end:floor"}));
    run(20);
    EXPECT_LT(crate->object()->position().y, 0.0f) << "the crate woke and fell";

    const std::optional<RayHit> hit = world.raycast({30, 5, 0}, {0, -1, 0}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, gate);
    EXPECT_FALSE(world.raycast({0, 9, 0}, {0, -1, 0}, 5.0f)) << "nothing left where it was";

    BoxCollider* probe = box("probe", {30, 0, 0.5f});
    body(probe, true);
    run(1);
    EXPECT_EQ(journal().back(), "probe:begin:gate");
}

TEST_F(StaticBatches, LayersAndGiantsActAsForAnyStatic) {
    PhysicsWorld::set_layers_collide(0, 9, false);
    BoxCollider* wall = box("wall", {0, 0, 0});
    box("slab", {0, -50, 0}, {500, 1, 500});  // wider than a region
    BoxCollider* probe = box("probe", {0.5f, 0, 0});
    body(probe, true);
    run(1);
    ASSERT_EQ(journal(), (Lines{"wall:begin:probe", "probe:begin:wall"}));
    journal().clear();

    wall->object()->set_layer(9);
    run(1);
    EXPECT_EQ(journal(), (Lines{"wall:end:probe", "probe:end:wall"}));
    wall->object()->set_layer(0);
    run(1);
    EXPECT_EQ(journal(),
              (Lines{"wall:end:probe", "probe:end:wall", "wall:begin:probe", "probe:begin:wall"}));
    journal().clear();

    probe->object()->set_position({200, -50, 200});
    run(1);
    EXPECT_EQ(journal(),
              (Lines{"wall:end:probe", "probe:end:wall", "slab:begin:probe", "probe:begin:slab"}));
}

TEST_F(StaticBatches, ABodySweepingAcrossRegionsMeetsEachBlockInTurn) {
    // Blocks every 16 units along x, across several regions.
    for (int i = 0; i < 12; ++i) box("block" + std::to_string(i), {16.0f * i, 0, 0}, {2, 2, 2});
    BoxCollider* probe = box("probe", {-5, 0, 0});
    body(probe, true);
    run(1);
    int begins = 0;
    for (float x = -5.0f; x <= 185.0f; x += 0.5f) {
        probe->object()->set_position({x, 0, 0});
        run(1);
    }
    for (const std::string& line : journal()) begins += line.rfind("probe:begin:block", 0) == 0;
    EXPECT_EQ(begins, 12);
    EXPECT_EQ(journal()[1], "probe:begin:block0");
    EXPECT_EQ(journal().back(), "probe:end:block11");
}

}  // namespace

namespace {

TEST_F(StaticBatches, ABodyAsleepOnAStaticFeelsNothingWhenItsRegionChanges) {
    box("floor", {0, 0, 0}, {20, 1, 20});
    BoxCollider* lamp = box("lamp", {8, 3, 8});  // the region's last child
    BoxCollider* crate = box("crate", {0, 1.01f, 0});
    body(crate);
    ASSERT_TRUE(run_until_event(20));
    run(200);  // long enough to fall asleep
    journal().clear();

    box("bench", {-6, 1, -6});  // a newcomer in the same region
    run(3);
    engine.destroy(lamp->object());  // and one leaving it
    run(3);
    box("kiosk", {-8, 1, 8});
    run(3);
    EXPECT_EQ(journal(), Lines{}) << "the crate still rests on the floor";
    EXPECT_EQ(world.touching_count(), 1u);
    EXPECT_NEAR(crate->object()->position().y, 1.0f, 0.05f);
}

}  // namespace
