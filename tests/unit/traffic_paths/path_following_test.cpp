// Vehicles that steer themselves along point paths: the lurch of the first frames and the
// cruising speed they settle at, the slow-down over the last 10 units of a one-way path and
// the freeze inside its radius, looping, one-point paths, and broken routes.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "game/actors/traffic/Path2.hpp"
#include "game/actors/traffic/VehicleFollowing.hpp"

namespace {

// The tolerance holds for each axis on its own, not for the distance between the two points. The
// text in what names the case, because a bare number from a table-driven loop would not tell which
// row failed.
void expect_near(glm::vec3 got, glm::vec3 want, float tol, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
    EXPECT_NEAR(got.z, want.z, tol) << what;
}

// Builds a route and a vehicle in a private engine and measures movement frame by frame. The car
// pointer follows the latest make_vehicle call, and step measures that vehicle, so a test that
// loops over cases must make its new vehicle before it steps.
class PathFollowing : public ::testing::Test {
protected:
    // The logger outlives the fixture, so the echo turned off here has to be turned back on in
    // TearDown.
    void SetUp() override { engine::Logger::get().set_echo(false); }
    void TearDown() override { engine::Logger::get().set_echo(true); }

    // Points become children of the route object and are placed by world position while the route
    // is still at its default place. The order of the list is the order of the path indices. An
    // empty list gives a path with no points, which the broken-route cases use.
    Path2* make_path(const std::vector<glm::vec3>& points, float radius = 2.0f) {
        engine::SceneObject* route = world.create_object("Route");
        Path2* path = route->add_component<Path2>();
        path->Radius = radius;
        for (glm::vec3 p : points) {
            engine::SceneObject* point = world.create_object("point", route);
            point->set_position(p);
            path->pointA.emplace_back(point);
        }
        return path;
    }

    // A vehicle at the origin facing +Z unless told otherwise.
    VehicleFollowing* make_vehicle(Path2* path, bool looping, float heading = 0.0f) {
        // The heading is a turn about Y in degrees: 0 faces +Z and 90 faces +X. The path may be
        // null. Speed and mass keep the component's defaults, which the expected numbers below
        // take as 20 and 5.
        car = world.create_object("bus");
        car->set_euler_angles({0.0f, heading, 0.0f});
        VehicleFollowing* v = car->add_component<VehicleFollowing>();
        v->path = path;
        v->isLooping = looping;
        return v;
    }

    // One frame; returns how far the vehicle moved in it.
    float step(double dt = 0.02) {
        // The result is the straight-line distance between the two positions, in units per frame.
        // At a speed of 20 and the default dt, cruising gives 0.4, which is directly comparable
        // with curSpeed.
        const glm::vec3 before = car->position();
        world.frame(dt);
        return glm::distance(car->position(), before);
    }

    engine::Engine world;
    engine::SceneObject* car = nullptr;
};

// A new vehicle starts with a velocity of one whole unit per frame along its facing, whatever dt
// is. Each frame then removes a fifth of the difference from the wanted velocity, so the start is
// a jump and the cruising speed comes later.
TEST_F(PathFollowing, FirstFrameLurchesAlongTheFacingThenSettlesAtSpeed) {
    struct Case {
        const char* name;
        double dt;
        float heading;
        glm::vec3 first_step;  // forward + (wanted - forward) / mass, wanted = 20 * dt along +Z
    };
    // First row: wanted is 20 * 0.02 = 0.4, so the step is 1 + (0.4 - 1) / 5 = 0.88. Facing
    // across, the old direction keeps 1 - 1/5 = 0.8 on X and the new one gains 0.4 / 5 = 0.08 on
    // Z.
    const std::vector<Case> cases = {
        {"50 fps, facing the point", 0.02, 0.0f, {0, 0, 0.88f}},
        {"20 fps, facing the point", 0.05, 0.0f, {0, 0, 1.0f}},
        {"50 fps, facing across", 0.02, 90.0f, {0.8f, 0, 0.08f}},
        {"100 fps, facing across", 0.01, 90.0f, {0.8f, 0, 0.04f}},
    };
    for (const Case& c : cases) {
        // The point is far enough away that about 400 units of travel, the longest run here, never
        // come near the slow-down zone.
        Path2* path = make_path({{0, 0, 5000}});
        VehicleFollowing* v = make_vehicle(path, false, c.heading);
        world.frame(c.dt);
        expect_near(car->position(), c.first_step, 1e-4f, c.name);
        expect_near(car->forward(), glm::normalize(c.first_step), 1e-4f,
                    std::string(c.name) + ": faces along its velocity");

        // The remaining error shrinks to 0.8 of itself each frame, so after 400 frames nothing
        // measurable is left of the first jump or of the sideways heading.
        for (int i = 0; i < 400; ++i) world.frame(c.dt);
        const float per_second = step(c.dt) / static_cast<float>(c.dt);
        EXPECT_NEAR(per_second, v->speed, 0.01f) << c.name << ": settles at speed";
        EXPECT_NEAR(v->curSpeed, v->speed * c.dt, 1e-6f) << c.name;
        expect_near(car->forward(), {0, 0, 1}, 1e-3f, std::string(c.name) + ": heads for it");
        world.destroy(car);
        world.destroy(path->object());
    }
}

// Steer is called directly, without running frames, so each row tests the formula alone: wanted
// speed is curSpeed, scaled by distance / 10 near the final point, and the result is the
// correction divided by mass.
TEST_F(PathFollowing, SteerSlowsLinearlyOnlyWithinTenUnitsOfTheFinalPoint) {
    struct Case {
        const char* name;
        float distance;
        bool final_point;
        glm::vec3 velocity;
        glm::vec3 acceleration;  // (wanted - velocity) / mass, mass 5, curSpeed 0.5
    };
    // Halfway in, wanted is 0.5 * 5 / 10 = 0.25 and the result 0.25 / 5 = 0.05. In the last row
    // the difference is (0, 0, 0.25) - (1, 0, 0.5) = (-1, 0, -0.25), and a fifth of it is (-0.2,
    // 0, -0.05).
    const std::vector<Case> cases = {
        {"far from the final point", 20.0f, true, {0, 0, 0}, {0, 0, 0.1f}},
        {"at 10 units: not yet", 10.0f, true, {0, 0, 0}, {0, 0, 0.1f}},
        {"halfway in", 5.0f, true, {0, 0, 0}, {0, 0, 0.05f}},
        {"a quarter in", 2.5f, true, {0, 0, 0}, {0, 0, 0.025f}},
        {"not the final point", 5.0f, false, {0, 0, 0}, {0, 0, 0.1f}},
        {"corrects the present velocity", 5.0f, true, {1, 0, 0.5f}, {-0.2f, 0, -0.05f}},
    };
    VehicleFollowing* v = make_vehicle(make_path({{0, 0, 1}}), false);
    // Set by hand because no frame runs here to derive it from speed and dt. The path's own point
    // plays no part, as the target is passed in.
    v->curSpeed = 0.5f;
    for (const Case& c : cases) {
        v->velocity = c.velocity;
        expect_near(v->Steer({0, 0, c.distance}, c.final_point), c.acceleration, 1e-6f, c.name);
    }
}

TEST_F(PathFollowing, OneWayPathSlowsOnTheLastPointAndLoopingOneDoesNot) {
    struct Case {
        bool looping;
        float max_ratio_at_4;  // speed over cruising speed near 4 units from the last point
        float min_ratio_at_4;
    };
    // The upper bound comes before the lower one in each row. At 4 units the one-way vehicle wants
    // 0.4 of cruising speed but is still a little faster, because its velocity lags behind the
    // wanted one; hence the range 0.4 to 0.6.
    for (const Case c : {Case{false, 0.6f, 0.4f}, Case{true, 1.01f, 0.99f}}) {
        Path2* path = make_path({{0, 0, 20}, {0, 0, 40}});
        VehicleFollowing* v = make_vehicle(path, c.looping);
        const char* name = c.looping ? "looping" : "one way";
        float at8 = 0, at4 = 0;
        // Reaching the first point takes about 50 frames at 0.4 units each, so 300 is a generous
        // limit, and the assertion after it catches a vehicle that never arrived.
        for (int i = 0; i < 300 && v->curPathIndex == 0; ++i) step();
        ASSERT_EQ(v->curPathIndex, 1) << name;
        while (glm::distance(car->position(), {0, 0, 40}) > 4.0f) {
            const float moved = step();
            // Both values are overwritten until the vehicle passes their mark: at8 ends as the
            // last move that finished beyond 8 units, at4 as the last move before the loop ends.
            if (glm::distance(car->position(), {0, 0, 40}) > 8.0f) at8 = moved;
            at4 = moved;
        }
        EXPECT_GE(at4 / v->curSpeed, c.min_ratio_at_4) << name;
        EXPECT_LE(at4 / v->curSpeed, c.max_ratio_at_4) << name;
        if (!c.looping) {
            EXPECT_LT(at4, at8 * 0.7f) << "the slow-down grows as it nears";
        }
        world.destroy(car);
        world.destroy(path->object());
    }
}

TEST_F(PathFollowing, OneWayVehicleFreezesInsideTheRadiusOfItsLastPoint) {
    Path2* path = make_path({{0, 0, 20}, {10, 0, 40}}, 2.0f);
    VehicleFollowing* v = make_vehicle(path, false);
    int frames = 0;
    while (glm::distance(car->position(), {10, 0, 40}) >= 2.0f && frames < 2000) {
        step();
        ++frames;
    }
    ASSERT_LT(frames, 2000) << "never reached the last point";
    // The vehicle checks the distance before it moves, so the frame that carried it across the
    // radius was still a moving one. Without this extra step the parked position would be taken
    // too early.
    step();  // the frame that finds it inside the radius
    const glm::vec3 parked = car->position();
    const glm::quat facing = car->rotation();
    // Exact zero is intended: a parked vehicle is not touched at all, rather than creeping by tiny
    // amounts.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(step(), 0.0f);
    EXPECT_EQ(car->position(), parked);
    EXPECT_EQ(car->rotation(), facing) << "keeps its last orientation";
    EXPECT_EQ(v->curPathIndex, 1);
}

// The indices are recorded only when they change, so the list shows the order of visits whatever
// number of frames each leg takes.
TEST_F(PathFollowing, LoopingVehicleTurnsBackToPointZeroAndGoesRoundAgain) {
    VehicleFollowing* v = make_vehicle(make_path({{0, 0, 20}, {0, 0, 40}}), true);
    const std::vector<glm::vec3> points = {{0, 0, 20}, {0, 0, 40}};
    std::vector<int> indices = {v->curPathIndex};
    for (int i = 0; i < 600; ++i) {
        step();
        if (v->curPathIndex != indices.back()) {
            // The frame that reaches a point still steers for it, not yet for the next.
            expect_near(v->targetPoint, points[static_cast<std::size_t>(indices.back())], 1e-5f,
                        "target on the frame of arrival");
            indices.push_back(v->curPathIndex);
        }
    }
    const std::vector<int> want = {0, 1, 0, 1, 0, 1};
    ASSERT_GE(indices.size(), want.size());
    EXPECT_EQ(std::vector<int>(indices.begin(), indices.begin() + 6), want);
}

// With a single point the next index after 0 is 0 again, so the index cannot show the difference
// between the modes; speed and standing still do.
TEST_F(PathFollowing, OnePointPathKeepsSteeringForItWhenLooping) {
    for (const bool looping : {true, false}) {
        const char* name = looping ? "looping" : "one way";
        Path2* path = make_path({{0, 0, 30}});
        VehicleFollowing* v = make_vehicle(path, looping);
        float slowest_approach = 1.0f;
        int still_frames = 0;
        for (int i = 0; i < 400; ++i) {
            const float d = glm::distance(car->position(), {0, 0, 30});
            const float moved = step();
            EXPECT_EQ(v->curPathIndex, 0) << name;
            // Distances of 2 or less are left out because a parked move of 0 would pass for a
            // slow-down. The frame limit keeps to the first approach, before a looping vehicle has
            // overshot and slowed while turning back.
            if (d < 10.0f && d > 2.0f && i < 100) {
                slowest_approach = std::min(slowest_approach, moved / v->curSpeed);
            }
            if (moved == 0.0f) ++still_frames;
        }
        if (looping) {
            EXPECT_GT(slowest_approach, 0.99f) << name << ": no arrival slow-down";
            EXPECT_EQ(still_frames, 0) << name << ": never parks";
            EXPECT_LT(glm::distance(car->position(), {0, 0, 30}), 2.0f) << "stays by its point";
        } else {
            EXPECT_LT(slowest_approach, 0.5f) << name;
            EXPECT_GT(still_frames, 200) << name << ": parks on its point";
        }
        world.destroy(car);
        world.destroy(path->object());
    }
}

TEST_F(PathFollowing, PointsAreWorldPositionsOfThePointObjects) {
    Path2* path = make_path({{1, 0, 0}, {2, 0, 0}});
    // Point 1 was placed at (2, 0, 0), so moving its parent by 100 along Z must give (2, 0, 100).
    // A path that cached positions when it was built would fail here.
    path->object()->set_position({0, 0, 100});  // the points are children: they move with it
    EXPECT_EQ(path->Length(), 2);
    expect_near(path->GetPoint(1), {2, 0, 100}, 1e-5f, "point 1");
    const engine::FieldInfo* length = engine::type_of<Path2>().field("Length");
    ASSERT_NE(length, nullptr);
    EXPECT_TRUE(length->read_only);
    EXPECT_EQ(length->get(static_cast<engine::Component*>(path)).as_int(), 2);
}

TEST_F(PathFollowing, BrokenRoutesAreReportedOnceAndTheVehicleStays) {
    struct Case {
        const char* name;
        int points;          // -1: no path at all
        bool destroy_first;  // the first point object is destroyed before play
        float mass;
        const char* message;
    };
    // In the third row the second point still exists, yet the route is refused, because the
    // vehicle starts at point 0. Mass divides the steering correction, so zero is refused before
    // it can spoil the position.
    const std::vector<Case> cases = {
        {"no path", -1, false, 5.0f, "VehicleFollowing on \"bus\" has no path"},
        {"empty path", 0, false, 5.0f, "path \"Route\" has no point 0"},
        {"point destroyed", 2, true, 5.0f, "path \"Route\" has no point 0"},
        {"zero mass", 2, false, 0.0f, "has mass 0.000000, which must be above 0"},
    };
    for (const Case& c : cases) {
        Path2* path =
            c.points < 0
                ? nullptr
                : make_path(std::vector<glm::vec3>(static_cast<std::size_t>(c.points), {0, 0, 10}));
        if (c.destroy_first) {
            world.destroy(path->pointA[0].get());
            // Destruction takes effect when a frame ends, and a frame of zero length completes it
            // without moving time on.
            world.frame(0.0);  // gone at the end of the frame
        }
        VehicleFollowing* v = make_vehicle(path, true);
        v->mass = c.mass;
        // Taken after the setup, so only lines logged during the ten frames count. One line for
        // ten frames proves that the report is not repeated.
        std::uint64_t cursor = engine::Logger::get().next_sequence();
        for (int i = 0; i < 10; ++i) EXPECT_EQ(step(), 0.0f) << c.name;
        const std::vector<std::string> lines = engine::Logger::get().since(cursor);
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_NE(lines[0].find(c.message), std::string::npos) << c.name << ": " << lines[0];
        world.destroy(car);
        if (path) world.destroy(path->object());
        world.frame(0.0);
    }
}

}  // namespace
