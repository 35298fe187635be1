// Routes on the city's road grid: where points lie, which way round the car goes, road blocks
// found by the survey and kept to, and the way into the station yard.
#include "game/autoplay/road_grid.hpp"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

using game::autoplay::RoadGrid;

namespace {

// True when the route drives along the edge between crossings a and b, either way.
bool uses(const RoadGrid::Route& r, glm::vec2 a, glm::vec2 b) {
    for (std::size_t k = 1; k < r.points.size(); ++k) {
        const glm::vec2 p = r.points[k - 1], q = r.points[k];
        if ((glm::length(p - a) < 0.1f && glm::length(q - b) < 0.1f) ||
            (glm::length(p - b) < 0.1f && glm::length(q - a) < 0.1f))
            return true;
    }
    return false;
}

TEST(RoadGrid, LocatesPointsOnTheirNearestRoad) {
    struct Case {
        glm::vec2 at;
        bool along_x;
        int road, edge;
        float offset;
        bool on_the_road;
    };
    const Case cases[] = {
        {{16, -69}, true, 2, 3, 16, true},     // the spawn kerb in front of the station
        {{-141, 100}, false, 1, 4, 28, true},  // a biker's lane on road x = -144
        {{216, 216}, true, 6, 5, 72, true},    // the city's far corner
        {{36, -34}, true, 3, 3, 36, false},    // the station's delivery point, off the road
        {{-250, 0}, true, 3, 0, 0, false},     // beyond the outer road
    };
    for (const Case& c : cases) {
        const RoadGrid::Place p = RoadGrid::locate(c.at);
        SCOPED_TRACE(testing::Message() << "(" << c.at.x << ", " << c.at.y << ")");
        EXPECT_EQ(p.along_x, c.along_x);
        EXPECT_EQ(p.road, c.road);
        EXPECT_EQ(p.edge, c.edge);
        EXPECT_FLOAT_EQ(p.offset, c.offset);
        EXPECT_EQ(p.on_the_road, c.on_the_road);
    }
}

TEST(RoadGrid, StraightAheadIsStraightAndJustBehindIsATurnRound) {
    const RoadGrid grid;
    const glm::vec2 car{10, 0}, east{1, 0};
    const RoadGrid::Route ahead = grid.route(car, east, {60, 0});
    EXPECT_EQ(ahead.points, (std::vector<glm::vec2>{car, {60, 0}}));
    EXPECT_FLOAT_EQ(ahead.length, 50.0f);

    // Just behind: turning round beats going round a block; far behind, round the block wins.
    const RoadGrid::Route behind = grid.route(car, east, {-20, 0});
    EXPECT_EQ(behind.points.size(), 3u);  // car, the crossing behind it, the target
    EXPECT_FLOAT_EQ(behind.length, 30.0f + RoadGrid::turn_round_cost);
}

TEST(RoadGrid, TurnsAtCrossingsOnTheWayToAnotherRoad) {
    const RoadGrid grid;
    // From the station's front road to a point on road x = 144, facing east.
    const RoadGrid::Route r = grid.route({16, -72}, {1, 0}, {144, 30});
    const std::vector<glm::vec2> want{{16, -72}, {72, -72}, {144, -72}, {144, 0}, {144, 30}};
    EXPECT_EQ(r.points, want);
    EXPECT_FLOAT_EQ(r.length, 56 + 72 + 72 + 30 + RoadGrid::turn_cost);
}

TEST(RoadGrid, KeepsOffShutEdgesAndOffTheShutPartOfItsOwn) {
    RoadGrid grid;
    grid.block(true, 3, 3, 40.0f);  // road z = 0 between x = 0 and 72, shut 40 m past x = 0
    const RoadGrid::Route r = grid.route({10, 0}, {1, 0}, {100, 0});
    ASSERT_TRUE(r.found());
    EXPECT_FALSE(uses(r, {0, 0}, {72, 0}));
    EXPECT_NE(r.points[1], glm::vec2(72, 0)) << "the block is between the car and x = 72";
    EXPECT_EQ(r.points.back(), glm::vec2(100, 0));

    // Past the block the car is free to go on.
    const RoadGrid::Route past = grid.route({50, 0}, {1, 0}, {100, 0});
    EXPECT_EQ(past.points, (std::vector<glm::vec2>{{50, 0}, {72, 0}, {100, 0}}));
}

TEST(RoadGrid, EntersAndLeavesTheStationYardByItsGate) {
    const RoadGrid grid;
    const glm::vec2 finish{36, -34};
    // From the north the station is in the way: round to the gate on the south side.
    const RoadGrid::Route in = grid.route({36, 0}, {1, 0}, finish);
    ASSERT_GE(in.points.size(), 3u);
    EXPECT_EQ(in.points[in.points.size() - 2], glm::vec2(36, -72));
    EXPECT_EQ(in.points.back(), finish);
    // Inside the yard the target is straight ahead; leaving, the car goes out by the gate.
    EXPECT_EQ(grid.route({36, -60}, {0, 1}, finish).points,
              (std::vector<glm::vec2>{{36, -60}, finish}));
    const RoadGrid::Route out = grid.route({36, -50}, {0, -1}, {144, -72});
    EXPECT_EQ(out.points[1], glm::vec2(36, -72));
}

TEST(RoadGrid, SurveyShutsEdgesWithStaticScenery) {
    engine::reset_process();
    {
        engine::Engine world;
        engine::PhysicsWorld physics(world);
        const auto box = [&](glm::vec3 at, glm::vec3 size) {
            engine::SceneObject* o = world.create_object("box");
            o->set_position(at);
            o->add_component<engine::BoxCollider>()->set_size(size);
            return o;
        };
        box({-4, 0.6f, -72}, {1, 1.2f, 12});  // a road block across z = -72
        box({100, 0.6f, 0}, {1, 1.2f, 12})
            ->add_component<engine::Rigidbody>()
            ->set_is_kinematic(true);  // a traffic car: in the way, not a block
        box({144, 0.6f, 30}, {12, 1.2f, 1})
            ->add_component<engine::BoxCollider>()
            ->set_is_trigger(true);  // solid and trigger on one object
        RoadGrid grid;
        grid.survey(physics);
        EXPECT_FALSE(grid.edge_open(true, 2, 2)) << "z = -72 between x = -72 and 0";
        EXPECT_TRUE(grid.edge_open(true, 2, 3)) << "the block stands west of x = 0";
        EXPECT_TRUE(grid.edge_open(true, 3, 4)) << "bodies do not shut roads";
        EXPECT_FALSE(grid.edge_open(false, 5, 3)) << "x = 144 between z = 0 and 72";
        // A car east of the block still leaves westwards as far as it, but not past it.
        const RoadGrid::Route r = grid.route({30, -72}, {-1, 0}, {-100, -72});
        ASSERT_TRUE(r.found());
        EXPECT_FALSE(uses(r, {-72, -72}, {0, -72}));
    }
    engine::reset_process();
}

}  // namespace
