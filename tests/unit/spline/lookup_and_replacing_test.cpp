// The curve answers a distance the same whatever was asked before it, a point evaluated with
// its tangent neighbours is the lone point bit for bit, and a mover that skips repeating a
// placement still puts back an object that anything else has moved since.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "kits/spline/register_spline.hpp"
#include "kits/spline/spline_curve.hpp"
#include "kits/spline/spline_mover.hpp"

using kits::SplineCurve;
using kits::SplineMover;

namespace {

// Bends in all three axes, uneven spacing, and a repeated point that gets dropped.
const std::vector<glm::vec3> kRoute = {{0, 0, 0},   {1, 2, 7},   {3, -1, 9}, {10, 4, 10},
                                       {10, 4, 10}, {12, 0, 30}, {0, 20, 31}};

// Compares the raw bits instead of using ==, so 0.0f and -0.0f count as different and two NaNs
// with the same bits count as equal.
bool same_bits(glm::vec3 a, glm::vec3 b) {
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
           std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
}

std::string show(glm::vec3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           ")";
}

TEST(SplineCurveLookup, AnswersDoNotDependOnTheQueriesBefore) {
    for (bool closed : {false, true}) {
        SplineCurve used;
        used.build(kRoute, closed);
        const float length = used.length();
        // On a curve of no length the two stepping loops below would add no queries, so the test
        // stops here rather than pass on almost nothing.
        ASSERT_GT(length, 40.0f);
        // Small steps on and back, long jumps both ways, and past both ends.
        std::vector<float> queries;
        for (float d = 0.0f; d < length; d += 0.37f) queries.push_back(d);
        for (float d = length; d > 0.0f; d -= 1.9f) queries.push_back(d);
        // 41 is prime, so k * 17 % 41 gives 40 different values: 0, 17, 34, 10, 27 and so on. Each
        // query jumps 17 fortieths of the length forward or 24 back, far from the one before.
        for (int k = 0; k < 40; ++k)
            queries.push_back(static_cast<float>((k * 17) % 41) * length / 40.0f);
        // Distances outside the curve have no expected value of their own here; the used and the
        // fresh curve only have to agree on them.
        queries.insert(queries.end(), {-5.0f, length + 5.0f, 0.0f, length, length * 0.5f});

        for (float d : queries) {
            SplineCurve fresh;  // no history: the far queries take the full search
            fresh.build(kRoute, closed);
            const glm::vec3 want = fresh.point_at(d);
            // The same curve serves the whole list, so whatever a lookup leaves behind is carried
            // into the next one.
            const glm::vec3 got = used.point_at(d);
            EXPECT_TRUE(same_bits(got, want)) << (closed ? "closed" : "open") << " at " << d << ": "
                                              << show(got) << " vs " << show(want);
        }
    }
}

TEST(SplineCurveLookup, APointWithItsTangentIsTheLonePointExactly) {
    for (bool closed : {false, true}) {
        SplineCurve curve;
        curve.build(kRoute, closed);
        const float length = curve.length();
        // Fine steps cross every segment boundary, where the neighbours fall in another segment.
        for (float d = 0.0f; d <= length; d += 0.05f) {
            glm::vec3 tangent;
            const glm::vec3 with = curve.point_and_tangent_at(d, tangent);
            // Built anew for each distance, so the lone point cannot be helped or altered by the
            // evaluation just made on the other curve.
            SplineCurve lone;
            lone.build(kRoute, closed);
            EXPECT_TRUE(same_bits(with, lone.point_at(d))) << "at " << d;
            EXPECT_NEAR(glm::length(tangent), 1.0f, 1e-5f) << "at " << d;
        }
        glm::vec3 tangent;
        // Adding 0.05 repeatedly need not land on the length itself, so the very end is asked for
        // separately.
        EXPECT_TRUE(same_bits(curve.point_and_tangent_at(length, tangent), curve.point_at(length)));
    }
}

// Two movers follow the same route under separate parents. Tests disturb the first one's object
// and compare it with the reference, which nothing moves except its own placement.
class Replacing : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Logger::get().set_echo(false);
        kits::register_spline_types();
        parent = world.create_object("convoy");
        object = world.create_object("bike", parent);
        mover = object->add_component<SplineMover>();
        mover->points = kRoute;
        mover->loop_duration = 20.0f;
        // Its own parent keeps the reference out of the cases that move or turn "convoy".
        reference_object = world.create_object("reference", world.create_object("convoy2"));
        reference = reference_object->add_component<SplineMover>();
        reference->points = kRoute;
        reference->loop_duration = 20.0f;
    }
    void TearDown() override { engine::Logger::get().set_echo(true); }

    engine::Engine world;
    engine::SceneObject* parent = nullptr;
    engine::SceneObject* object = nullptr;
    SplineMover* mover = nullptr;
    engine::SceneObject* reference_object = nullptr;  // placed once, the answer to match
    SplineMover* reference = nullptr;
};

// One way to upset a placement. The function gets both movers because a change to the route or its
// duration must reach the reference too, or the two would no longer share an answer.
struct Disturbance {
    const char* name;
    void (*apply)(engine::SceneObject& object, engine::SceneObject& parent, SplineMover& mover,
                  SplineMover& reference);
};

// The disturbances are not undone between cases, so they pile up: the route cases run with the
// parent already moved and turned. The expected pose still holds because the reference receives
// the same route and duration.
TEST_F(Replacing, PlacingAgainAfterAnyChangePutsTheObjectBackOnTheRoute) {
    const std::vector<Disturbance> cases = {
        {"moved by hand",
         [](engine::SceneObject& o, engine::SceneObject&, SplineMover&, SplineMover&) {
             o.set_position({100, 0, 0});
         }},
        {"turned by hand",
         [](engine::SceneObject& o, engine::SceneObject&, SplineMover&, SplineMover&) {
             // Multiplying on the left turns the object half about the parent's vertical axis and
             // leaves its position alone, so only a check of the rotation can notice it.
             o.set_local_rotation(glm::angleAxis(3.14159f, glm::vec3(0, 1, 0)) *
                                  o.local_rotation());
         }},
        {"parent moved",
         [](engine::SceneObject&, engine::SceneObject& p, SplineMover&, SplineMover&) {
             p.set_position({5, -2, 8});
         }},
        {"parent turned",
         [](engine::SceneObject&, engine::SceneObject& p, SplineMover&, SplineMover&) {
             p.set_euler_angles({0, 90, 0});
         }},
        {"route rewritten in place",
         [](engine::SceneObject&, engine::SceneObject&, SplineMover& m, SplineMover& r) {
             // Changes one coordinate inside the existing vector, so the number of points stays
             // the same and only their values tell that the route is new.
             m.points[2].x += 4.0f;
             r.points = m.points;
         }},
        {"longer pass",
         [](engine::SceneObject&, engine::SceneObject&, SplineMover& m, SplineMover& r) {
             m.loop_duration = 30.0f;
             r.loop_duration = 30.0f;
         }},
    };
    for (const Disturbance& c : cases) {
        // The first placement gives the mover something to remember; the second, with the same
        // 7.0f after the disturbance, is the one it might wrongly skip.
        mover->set_playback_position(7.0f);
        c.apply(*object, *parent, *mover, *reference);
        mover->set_playback_position(7.0f);
        reference->set_playback_position(7.0f);
        const glm::vec3 want = reference_object->position();
        EXPECT_NEAR(glm::length(object->position() - want), 0.0f, 1e-4f)
            << c.name << ": " << show(object->position()) << " vs " << show(want);
        // A dot product of 1 means both face the same way, but it cannot see roll about that
        // direction, so the up vectors are compared as well.
        EXPECT_NEAR(glm::dot(object->forward(), reference_object->forward()), 1.0f, 1e-5f)
            << c.name;
        EXPECT_NEAR(object->up().y, reference_object->up().y, 1e-5f) << c.name << ": no roll";
    }
}

TEST_F(Replacing, AnUndisturbedRepeatReportsNoMove) {
    mover->set_playback_position(7.0f);
    const std::uint64_t stamp = object->transform_stamp();
    mover->set_playback_position(7.0f);
    EXPECT_EQ(object->transform_stamp(), stamp) << "nothing changed, nothing to re-sync";
    // A real move must raise the stamp; without this check a stamp that never changes would pass
    // the test.
    mover->set_playback_position(7.5f);
    EXPECT_GT(object->transform_stamp(), stamp);
}

TEST_F(Replacing, ARouteMovedAsideIsFollowedAtTheSamePosition) {
    mover->points = {{0, 0, 0}, {0, 0, 10}};
    mover->set_playback_position(5.0f);
    const float length = mover->curve().length();
    // Same shape and length, shifted by 10 in x, so position 5.0f falls at the same distance and
    // only the points themselves differ.
    mover->points = {{10, 0, 0}, {10, 0, 10}};
    // Compared exactly: if the lengths differed, the distance would change too and the test would
    // no longer cover an unchanged distance on a changed route.
    ASSERT_EQ(mover->curve().length(), length) << "the same distance along the new route";
    mover->set_playback_position(5.0f);
    EXPECT_NEAR(object->position().x, 10.0f, 1e-5f);
}

TEST_F(Replacing, ATurnAfterEveryPlacementIsNotCompounded) {
    // A biker riding the route backwards turns itself about after each placement; a
    // placement whose angles match the last ones must still undo that turn first.
    mover->points = {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}};
    // The route is straight, so each of the 12 placements from 2.0 to 7.5 has the same heading
    // while the position advances.
    for (float p = 2.0f; p < 8.0f; p += 0.5f) {
        mover->set_playback_position(p);
        object->set_local_rotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)) *
                                   object->local_rotation());
        // A placement faces +z and the half turn makes that -1. If the next placement left the old
        // turn in, the second half turn would bring it back to +1.
        EXPECT_NEAR(object->forward().z, -1.0f, 1e-5f) << "at " << p;
    }
}

}  // namespace
