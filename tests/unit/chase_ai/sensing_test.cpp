// The biker's rays and reactions: the police car ahead reverses it by an odd number of
// front sightings, beside or behind it spurts, the fall-backs come due at their own times,
// and only a ray's nearest hit counts.
#include <limits>

#include "biker_world.hpp"

using namespace chase_ai_test;

namespace {

struct FrontCase {
    const char* name;
    glm::vec3 centre;  // of the police car
    glm::vec3 size;
    double frame;  // one frame of this length; 0.04 holds two physics steps
    int sightings;
    bool reverses;
};

TEST_F(BikerWorld, PoliceCarAheadReversesOnAnOddNumberOfFrontSightings) {
    // Straight ahead of the origin at 7..9 units, the ±15° rays pass within ±2.4 and the
    // ±35° rays beyond ±4.9, so the box widths pick which front rays see the car.
    // clang-format off
    const FrontCase cases[] = {
        // name                                 centre                    size            frame  seen reverses
        {"wide right ray only",                 along(35.0f, 10.0f),      {1, 1, 1},      kFrame, 1, true},
        {"tight left ray only",                 along(-15.0f, 12.0f),     {1, 1, 1},      kFrame, 1, true},
        {"both tight rays, straight ahead",     origin() + glm::vec3(0, 0, 8), {6, 2, 2}, kFrame, 2, false},
        {"three front rays",                    origin() + glm::vec3(2, 0, 8), {8, 2, 2}, kFrame, 3, true},
        {"all four front rays",                 origin() + glm::vec3(0, 0, 8), {12, 2, 2}, kFrame, 4, false},
        {"one ray, two steps before the turn",  along(35.0f, 10.0f),      {1, 1, 1},      0.04,   2, false},
    };
    // clang-format on
    for (const FrontCase& c : cases) {
        SCOPED_TRACE(c.name);
        make_biker();
        engine::SceneObject* car = police_car(c.centre, c.size);
        sightings();
        world.frame(c.frame);
        EXPECT_EQ(sightings(), c.sightings);
        EXPECT_EQ(ai->reverseMove, c.reverses);
        EXPECT_EQ(ai->forwardMove, !c.reverses);
        // A reversing biker turns to face the way it now rides.
        expect_near(biker->forward(), glm::vec3(0, 0, c.reverses ? -1.0f : 1.0f), 1e-4f, "facing");
        EXPECT_FLOAT_EQ(ai->speedMultiplier, 10.0f) << "front rays never spurt";
        world.destroy(car);
        world.destroy(biker);
        run(1);
    }
}

TEST_F(BikerWorld, ReversedBikerSpurtsAwayFromTheCarItTurnedFrom) {
    make_biker();
    // Seen by the +15° ray only; wide enough for a rear ray once the biker has turned about
    // (which also moves the sensor origin 4 units back, to the other side of the anchor).
    police_car(origin() + glm::vec3(1.95f, 0.0f, 8.0f), {3.5f, 1.0f, 2.0f});
    run(1);
    ASSERT_TRUE(ai->reverseMove);
    EXPECT_EQ(sightings(), 1);
    // Turned about, its rear rays now look at the car; its front rays away from it.
    run(1);
    EXPECT_TRUE(ai->reverseMove);
    EXPECT_FLOAT_EQ(ai->speedMultiplier, 90.0f);
}

struct SpurtCase {
    const char* name;
    float degrees, distance;  // where the police car stands, from the sensor origin
    int layer = 0;
    int obstacleLayers = -1;
    int back_lengths = 20;  // wideRayBackLength and tightRayBackLength
    float rate = 90.0f;     // after the first frame
};

TEST_F(BikerWorld, PoliceCarBesideOrBehindSetsTheSpurtRate) {
    // clang-format off
    const SpurtCase cases[] = {
        {"right side",                        90.0f, 2.0f},
        {"left side",                         -90.0f, 2.0f},
        {"rear right, wide ray",              145.0f, 10.0f},
        {"rear left, wide ray",               -145.0f, 10.0f},
        {"rear right, tight ray",             165.0f, 10.0f},
        {"rear left, tight ray",              -165.0f, 10.0f},
        {"rear rays cast at the front lengths", 145.0f, 10.0f, 0, -1, 1},
        {"right side beyond its 3 units",     90.0f, 4.0f, 0, -1, 20, 10.0f},
        {"rear beyond 20 units",              -165.0f, 21.0f, 0, -1, 20, 10.0f},
        {"straight behind, between the rays", 180.0f, 10.0f, 0, -1, 20, 10.0f},
        {"on a layer the rays skip",          90.0f, 2.0f, 5, ~(1 << 5), 20, 10.0f},
        {"on a layer the rays test",          90.0f, 2.0f, 5, 1 << 5},
    };
    // clang-format on
    for (const SpurtCase& c : cases) {
        SCOPED_TRACE(c.name);
        make_biker();
        ai->obstacleLayers = c.obstacleLayers;
        ai->wideRayBackLength = c.back_lengths;
        ai->tightRayBackLength = c.back_lengths;
        engine::SceneObject* car = police_car(along(c.degrees, c.distance));
        car->set_layer(c.layer);
        sightings();
        run(1);
        EXPECT_FLOAT_EQ(ai->speedMultiplier, c.rate);
        EXPECT_EQ(sightings(), c.rate == 90.0f ? 1 : 0);
        EXPECT_TRUE(ai->forwardMove && !ai->reverseMove) << "side and rear rays never reverse";
        world.destroy(car);
        world.destroy(biker);
        run(1);
    }
}

// The six side and rear rays: angle and the distance at which a box stands in each.
struct SideRay {
    float degrees, distance;
};
constexpr SideRay kSideRays[6] = {{90.0f, 2.0f},    {-90.0f, 2.0f},  {145.0f, 10.0f},
                                  {-145.0f, 10.0f}, {165.0f, 10.0f}, {-165.0f, 10.0f}};

struct FallbackCase {
    const char* name;
    int empty_ray;  // 0..5 into kSideRays, the one left without a wall; -1 none
    int car_ray;    // where the police car stands instead of a wall; -1 none
    float rate_before;
    double delay;  // after the first physics step
    // What the empty ray meets: nothing, or something that is no qualifying hit.
    enum Meets { nothing, trigger, own_part } meets = nothing;
};

TEST_F(BikerWorld, FallBackComesDueTwoSecondsAfterAnEmptyRightRayAndSixAfterOthers) {
    constexpr double never = std::numeric_limits<double>::infinity();
    // clang-format off
    const FallbackCase cases[] = {
        {"right side empty",                 0, -1, 10.0f, 2.0},
        {"left side empty",                  1, -1, 10.0f, 6.0},
        {"rear right wide empty",            2, -1, 10.0f, 6.0},
        {"rear left wide empty",             3, -1, 10.0f, 6.0},
        {"rear right tight empty",           4, -1, 10.0f, 6.0},
        {"rear left tight empty",            5, -1, 10.0f, 6.0},
        {"car on the left, right side empty", 0, 1, 90.0f, 2.0},
        {"right side on a trigger",          0, -1, 10.0f, 2.0, FallbackCase::trigger},
        {"left side on the biker's own part", 1, -1, 10.0f, 6.0, FallbackCase::own_part},
        {"every ray on a wall",              -1, -1, 10.0f, never},
    };
    // clang-format on
    for (const FallbackCase& c : cases) {
        SCOPED_TRACE(c.name);
        make_biker();
        std::vector<engine::SceneObject*> placed;
        for (int i = 0; i < 6; ++i) {
            const glm::vec3 at = along(kSideRays[i].degrees, kSideRays[i].distance);
            if (i != c.empty_ray) {
                placed.push_back(i == c.car_ray ? police_car(at) : obstacle(at));
            } else if (c.meets != FallbackCase::nothing) {
                placed.push_back(obstacle(at, glm::vec3(1.0f), c.meets == FallbackCase::trigger,
                                          c.meets == FallbackCase::own_part ? biker : nullptr));
            }
        }
        // Check a frame before the first fall-back is due and a frame after it.
        const int before =
            static_cast<int>(std::lround((c.delay == never ? 8.0 : c.delay) / kFrame));
        run(before);
        EXPECT_FLOAT_EQ(ai->speedMultiplier, c.rate_before) << "at " << world.time() << " s";
        run(2);
        EXPECT_FLOAT_EQ(ai->speedMultiplier, c.delay == never ? c.rate_before : 60.0f)
            << "at " << world.time() << " s";
        for (engine::SceneObject* o : placed) world.destroy(o);
        world.destroy(biker);
        run(1);
    }
}

TEST_F(BikerWorld, SpurtIsRiddenWhileTheCarStaysBesideEvenAsFallBacksLand) {
    make_biker();
    police_car(along(-90.0f, 2.0f));
    for (int i = 2; i < 6; ++i) obstacle(along(kSideRays[i].degrees, kSideRays[i].distance));
    run(150);  // 3 s: the right side ray's fall-backs have been landing for a second
    ASSERT_FLOAT_EQ(ai->speedMultiplier, 60.0f) << "a fall-back ran after the frame update";
    const float before = ai->speedbikefff;
    run(1);
    // Each step set 90 again before the frame update read it: 90 / 10 route seconds a second.
    EXPECT_NEAR(ai->speedbikefff - before, 9.0f * kFrame, 1e-4f);
}

struct HideCase {
    const char* name;
    glm::vec3 car;
    glm::vec3 hider;
    float hider_size;
    enum Kind { trigger, own_part, wall } kind;
    bool seen;
};

TEST_F(BikerWorld, OnlyTheNearestHitOfARayCounts) {
    // clang-format off
    const HideCase cases[] = {
        {"trigger nearer than the car ahead",    along(35.0f, 10.0f), along(35.0f, 5.0f), 1.0f, HideCase::trigger,  false},
        {"trigger nearer than the car beside",   along(90.0f, 2.5f),  along(90.0f, 1.2f), 0.6f, HideCase::trigger,  false},
        {"biker's own part before the car",      along(35.0f, 10.0f), along(35.0f, 5.0f), 1.0f, HideCase::own_part, false},
        {"wall before the car",                  along(35.0f, 10.0f), along(35.0f, 5.0f), 1.0f, HideCase::wall,     false},
        {"trigger behind the car hides nothing", along(35.0f, 5.0f),  along(35.0f, 10.0f), 1.0f, HideCase::trigger, true},
    };
    // clang-format on
    for (const HideCase& c : cases) {
        SCOPED_TRACE(c.name);
        make_biker();
        engine::SceneObject* car = police_car(c.car);
        engine::SceneObject* hider =
            obstacle(c.hider, glm::vec3(c.hider_size), c.kind == HideCase::trigger,
                     c.kind == HideCase::own_part ? biker : nullptr);
        sightings();
        run(1);
        EXPECT_EQ(sightings(), c.seen ? 1 : 0);
        const bool ahead = c.car.z - origin().z > 1.0f;
        if (ahead) {
            EXPECT_EQ(ai->reverseMove, c.seen);
        } else {
            EXPECT_FLOAT_EQ(ai->speedMultiplier, c.seen ? 90.0f : 10.0f);
        }
        world.destroy(hider);
        world.destroy(car);
        world.destroy(biker);
        run(1);
    }
}

struct OriginCase {
    const char* name;
    glm::vec3 main_point;  // local to the biker
    float main_point_yaw;
    glm::vec3 heading;  // of the route
    glm::vec3 origin;   // where the rays start
};

TEST_F(BikerWorld, RaysStartAboveMainPointPushedAlongItsForwardAndTurnWithTheBiker) {
    // clang-format off
    const OriginCase cases[] = {
        {"anchor ahead of the bike",   {0, 0.5f, 1}, 0.0f,  {0, 0, 1}, {0, 0.8f, 2}},
        {"anchor turned to the right", {0, 0.5f, 1}, 90.0f, {0, 0, 1}, {1, 0.8f, 1}},
        {"biker riding along +x",      {0, 0.5f, 1}, 0.0f,  {1, 0, 0}, {2, 0.8f, 0}},
    };
    // clang-format on
    for (const OriginCase& c : cases) {
        SCOPED_TRACE(c.name);
        make_biker("Untagged", 20.0f, 2000.0f, c.main_point, c.main_point_yaw, c.heading);
        // A small car just inside the biker's right side ray (the biker's right, not the
        // anchor's): any other origin or direction misses it.
        const glm::vec3 right(c.heading.z, 0.0f, -c.heading.x);
        engine::SceneObject* car = police_car(c.origin + right * 2.8f, glm::vec3(0.3f));
        run(1);
        EXPECT_FLOAT_EQ(ai->speedMultiplier, 90.0f);
        world.destroy(car);
        world.destroy(biker);
        run(1);
    }
}

TEST_F(BikerWorld, NothingAroundLeavesTheAuthoredRateForTwoSecondsThenCruises) {
    make_biker();
    run(100);
    EXPECT_FLOAT_EQ(ai->speedMultiplier, 10.0f);
    run(2);
    EXPECT_FLOAT_EQ(ai->speedMultiplier, 60.0f);
    EXPECT_EQ(sightings(), 0);
}

TEST_F(BikerWorld, MissingMainPointIsReportedOnceAndSensesNothing) {
    make_biker();
    ai->mainPoint = nullptr;
    run(3);
    std::vector<std::string> lines = engine::Logger::get().since(log_cursor);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("mainPoint"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("biker"), std::string::npos) << lines[0];
}

}  // namespace
