// The biker's ride along its route: the first-frame set-up, the advance in scaled time, the
// wrap at each tag's route end (forward and reverse), and routes that never wrap.
#include "biker_world.hpp"

using namespace chase_ai_test;

namespace {

struct EndCase {
    const char* tag;
    float end;
};

// clang-format off
constexpr EndCase kEnds[] = {
    {"bike1", 141.0f}, {"bike2", 312.92f}, {"bike3", 255.6f},
    {"bike4", 212.3f}, {"bike5", 114.3f},  {"demobike", 113.1f},
};
// clang-format on

TEST_F(BikerWorld, FirstFrameStartsTheMoverPausedAndRidesForwardFromTheStart) {
    make_biker("bike1", 200.0f, 200.0f);
    // Whatever the scene left in them, the first frame sets the ride up afresh.
    ai->forwardMove = false;
    ai->reverseMove = true;
    ai->speedbikefff = 50.0f;
    run(1);
    EXPECT_TRUE(ai->forwardMove);
    EXPECT_FALSE(ai->reverseMove);
    EXPECT_EQ(ai->move.get(), mover);
    EXPECT_TRUE(mover->paused());
    EXPECT_FALSE(mover->playing());
    // Rate 10: one route second per second of game time.
    EXPECT_NEAR(ai->speedbikefff, 0.02f, 1e-6f);
    run(49);
    EXPECT_NEAR(ai->speedbikefff, 1.0f, 1e-4f);
    // The mover never plays by itself: it stands where the biker wrote it.
    EXPECT_FLOAT_EQ(mover->playback_position(), ai->speedbikefff);
    expect_near(biker->position(), {0, 0, 1.0f}, 1e-3f, "one unit along a 1 unit/s route");
}

TEST_F(BikerWorld, ForwardPastTheRouteEndOfItsTagStartsTheRouteOver) {
    for (const EndCase& c : kEnds) {
        SCOPED_TRACE(c.tag);
        const float duration = c.end + 5.0f;  // one unit a route second
        make_biker(c.tag, duration, duration);
        int frames = 0;
        while (mover->playback_position() < c.end && frames < 20000) {
            run(1);
            ++frames;
        }
        ASSERT_LT(frames, 20000) << "never reached the route end";
        // The end stays on show this frame...
        EXPECT_EQ(ai->speedbikefff, 0.0f);
        EXPECT_NEAR(biker->position().z, mover->playback_position(), 1e-2f);
        EXPECT_LT(mover->playback_position(), c.end + 0.2f);
        // ...and the next one rides on from the start, at the cruising rate.
        run(1);
        EXPECT_NEAR(mover->playback_position(), 60.0f / 10.0f * kFrame, 1e-4f);
        EXPECT_NEAR(biker->position().z, 0.12f, 1e-3f);
        world.destroy(biker);
        run(1);
    }
}

TEST_F(BikerWorld, ReversingOntoTheStartJumpsToTheRouteEndOfItsTag) {
    for (const EndCase& c : kEnds) {
        SCOPED_TRACE(c.tag);
        const float duration = c.end + 5.0f;
        make_biker(c.tag, duration, duration);
        run(1);
        ai->forwardMove = false;
        ai->reverseMove = true;
        int frames = 0;
        while (mover->playback_position() != 0.0f && frames < 10) {
            run(1);
            ++frames;
        }
        ASSERT_LT(frames, 10) << "never came back to the start";
        EXPECT_EQ(ai->speedbikefff, c.end);
        run(1);
        EXPECT_NEAR(mover->playback_position(), c.end - 10.0f / 10.0f * kFrame, 1e-3f);
        EXPECT_NEAR(biker->position().z, c.end - 0.02f, 1e-2f);
        expect_near(biker->forward(), {0, 0, -1}, 1e-4f, "faces the way it rides");
        world.destroy(biker);
        run(1);
    }
}

struct StuckCase {
    const char* name;
    const char* tag;
    float duration;
    bool reverse;
    float stays_at;
};

TEST_F(BikerWorld, RouteShorterThanItsEndOrAnUnknownTagNeverWraps) {
    // clang-format off
    const StuckCase cases[] = {
        {"bike1, route shorter than 141",        "bike1",    100.0f, false, 100.0f},
        {"demobike, route just short of 113.1",  "demobike", 113.0f, false, 113.0f},
        {"traffic tag, forward",                 "trafic",   50.0f,  false, 50.0f},
        {"traffic tag, reverse",                 "trafic",   50.0f,  true,  0.0f},
    };
    // clang-format on
    for (const StuckCase& c : cases) {
        SCOPED_TRACE(c.name);
        make_biker(c.tag, c.duration, c.duration);
        run(1);
        if (c.reverse) {
            ai->forwardMove = false;
            ai->reverseMove = true;
        }
        run(1500);  // 30 s: at 6 route seconds a second, well past either end
        EXPECT_FLOAT_EQ(mover->playback_position(), c.stays_at);
        EXPECT_FLOAT_EQ(ai->speedbikefff, c.stays_at);
        EXPECT_FLOAT_EQ(ai->speedMultiplier, 60.0f) << "halting leaves the rate alone";
        run(100);
        EXPECT_FLOAT_EQ(mover->playback_position(), c.stays_at);
        world.destroy(biker);
        run(1);
    }
}

TEST_F(BikerWorld, ZeroTimeScaleHoldsTheBiker) {
    make_biker("bike1", 200.0f, 200.0f);
    run(200);
    const float held = ai->speedbikefff;
    const glm::vec3 where = biker->position();
    world.set_time_scale(0.0);
    run(500);
    EXPECT_EQ(ai->speedbikefff, held);
    expect_near(biker->position(), where, 1e-6f, "held in place");
    world.set_time_scale(1.0);
    run(1);
    EXPECT_NEAR(ai->speedbikefff - held, 0.12f, 1e-4f);
}

TEST_F(BikerWorld, TurnAboutKeepsTheRoutePitch) {
    make_biker();
    mover->points = {{0, 0, 0}, {0, 10, 100}};  // climbing towards +z
    run(1);
    ai->forwardMove = false;
    ai->reverseMove = true;
    run(1);
    // Only the heading turns: the nose still points up the slope it now rolls down.
    const glm::vec3 up_slope = glm::normalize(glm::vec3(0, 10, 100));
    expect_near(biker->forward(), {0, up_slope.y, -up_slope.z}, 1e-4f, "pitch kept");
}

TEST_F(BikerWorld, BikerWithoutAMoverSaysSoOnceAndStaysPut) {
    engine::SceneObject* lone = world.create_object("lone biker");
    lone->set_position({3, 0, 3});
    auto* brain = lone->add_component<AIBikeController>();
    brain->mainPoint = world.create_object("mainPoint", lone);
    run(5);
    std::vector<std::string> lines = engine::Logger::get().since(log_cursor);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("lone biker"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("SplineMover"), std::string::npos) << lines[0];
    expect_near(lone->position(), {3, 0, 3}, 0.0f, "not moved");
}

}  // namespace
