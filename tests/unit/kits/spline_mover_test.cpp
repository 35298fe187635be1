// The spline mover as bikers, traffic and the briefing officer use it: placing and facing at
// a playback position, playing by scaled time, pauses, passes, and its reflected surface.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "kits/spline/register_spline.hpp"
#include "kits/spline/spline_mover.hpp"

using engine::Value;
using kits::SplineMover;

namespace {

// Moves an object along authored points with a SplineMover and checks where it is, which way it
// faces and how far playback has come. Tests either set the playback position, which places the
// object at once, or call start() and let run() advance the world in frames of 0.1 s. The
// fixture's route is straight from z = 0 to z = 20 and one pass lasts 10 s unless a test changes
// it, so z is twice the playback position. This tolerance serves the times and the exact end
// points; places along the curve mostly get a looser 0.01.
constexpr float kTol = 1e-3f;

void expect_near(glm::vec3 got, glm::vec3 want, float tol, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
    EXPECT_NEAR(got.z, want.z, tol) << what;
}

// The world owns the object and the mover, so the raw pointers are valid for as long as the
// fixture's world is. The logger is shared by the whole process, which is why TearDown has to turn
// its echo back on.
class Spline : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Logger::get().set_echo(false);
        kits::register_spline_types();
        object = world.create_object("bike");
        mover = object->add_component<SplineMover>();
        mover->points = {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}};
    }
    void TearDown() override { engine::Logger::get().set_echo(true); }

    // Frames of 0.1 s; the first also runs on_start.
    void run(double seconds) {
        // The quotient is rounded, not cut off, because 0.1 has no exact binary form: 0.3 / 0.1
        // comes out just below 3, and a plain cast would run two frames instead of three.
        const int frames = static_cast<int>(std::lround(seconds / 0.1));
        for (int i = 0; i < frames; ++i) world.frame(0.1);
    }

    engine::Engine world;
    engine::SceneObject* object = nullptr;
    SplineMover* mover = nullptr;
};

struct PlaceCase {
    const char* name;
    std::vector<glm::vec3> points;
    float position;
    glm::vec3 where;
    glm::vec3 facing;  // expected forward of the object
};

TEST_F(Spline, SettingThePositionPlacesAndFacesAlongTheRoute) {
    // Each component of a unit vector at 45 degrees, about 0.7071, used for the climb and for the
    // corner of the bent route.
    const float s = std::sqrt(0.5f);
    // Each route takes the default 10 s, so position 2.5 on the 20 long straight is z = 5. At the
    // corner of the bent route the expected facing lies halfway between the two legs, (s, 0, s),
    // while at the ends it follows the first or last leg alone.
    const std::vector<PlaceCase> cases = {
        {"straight, start", {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}}, 0.0f, {0, 0, 0}, {0, 0, 1}},
        {"straight, quarter", {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}}, 2.5f, {0, 0, 5}, {0, 0, 1}},
        {"straight, end", {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}}, 10.0f, {0, 0, 20}, {0, 0, 1}},
        {"heading west", {{0, 0, 0}, {-10, 0, 0}}, 5.0f, {-5, 0, 0}, {-1, 0, 0}},
        {"climbing east", {{0, 0, 0}, {10, 10, 0}}, 5.0f, {5, 5, 0}, {s, s, 0}},
        {"bent, start", {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}}, 0.0f, {0, 0, 0}, {0, 0, 1}},
        {"bent, corner", {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}}, 5.0f, {0, 0, 10}, {s, 0, s}},
        {"bent, end", {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}}, 10.0f, {10, 0, 10}, {1, 0, 0}},
    };
    for (const PlaceCase& c : cases) {
        // New points need no rebuild call: the next set_playback_position() already follows them.
        mover->points = c.points;
        object->set_euler_angles({0, 180, 30});  // whatever it faced before must not matter
        mover->set_playback_position(c.position);
        expect_near(object->position(), c.where, 0.01f, c.name);
        expect_near(object->forward(), c.facing, 0.01f, c.name);
        // Without roll, the height of the up vector depends on the pitch alone. A level route
        // gives sqrt(1 - 0) = 1, the climb sqrt(1 - 0.5), about 0.7071; the 30 degrees of roll set
        // above would lower it.
        EXPECT_NEAR(object->up().y, std::sqrt(1 - c.facing.y * c.facing.y), 0.01f)
            << c.name << ": no roll";
        EXPECT_FLOAT_EQ(mover->playback_position(), c.position) << c.name;
    }
}

TEST_F(Spline, PaceIsEvenAlongUnevenlySpacedPoints) {
    // The gaps between the points are 1, 9, 20 and about 20. If time were shared out evenly per
    // point, the first stretch would be crossed far more slowly than the last.
    mover->points = {{0, 0, 0}, {0, 0, 1}, {0, 0, 10}, {20, 0, 10}, {21, 0, 30}};
    std::vector<float> steps;
    glm::vec3 last{0.0f};
    for (int i = 0; i <= 100; ++i) {
        mover->set_playback_position(0.1f * static_cast<float>(i));
        // The 101 positions give 100 steps, as the first has no predecessor. Each step is measured
        // as a straight line, which is slightly shorter than the curve where the route bends.
        if (i > 0) steps.push_back(glm::length(object->position() - last));
        last = object->position();
    }
    // An even step is one hundredth of the length. The tolerance of 0.002 of the length is a fifth
    // of such a step, which leaves room for the bends.
    const float total = mover->curve().length();
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_NEAR(steps[i], total / 100.0f, total * 0.002f) << "step " << i;
    // The curve still passes through what was authored.
    expect_near(object->position(), {21, 0, 30}, kTol, "end point");
}

TEST_F(Spline, PlaysByScaledTimeAndStopsAtTheEnd) {
    mover->start();
    EXPECT_TRUE(mover->playing());
    // 25 frames of 0.1 s bring playback to 2.5, a quarter of the 10 s, so z is 5.
    run(2.5);
    EXPECT_NEAR(mover->playback_position(), 2.5f, kTol);
    expect_near(object->position(), {0, 0, 5}, 0.01f, "a quarter of the way");

    world.set_time_scale(0.0);
    run(3.0);
    EXPECT_NEAR(mover->playback_position(), 2.5f, kTol) << "time scale 0 holds play";
    EXPECT_TRUE(mover->playing());

    // At double speed the remaining 7.5 s take 3.75 s of frames. The 5 s run goes past the end, so
    // the position must stop at exactly 10 and not run on.
    world.set_time_scale(2.0);
    run(5.0);
    EXPECT_FLOAT_EQ(mover->playback_position(), 10.0f);
    EXPECT_FALSE(mover->playing()) << "the last pass is over";
    expect_near(object->position(), {0, 0, 20}, kTol, "at the end");
}

TEST_F(Spline, AnIndefinitePauseHoldsAndResumeContinuesFromThere) {
    mover->start();
    run(1.0);
    // A duration of 0 means no time limit, so only resume() ends this pause.
    mover->pause(0.0f);
    const glm::vec3 held_at = object->position();
    run(5.0);
    EXPECT_FALSE(mover->playing());
    EXPECT_NEAR(mover->playback_position(), 1.0f, kTol);
    expect_near(object->position(), held_at, 1e-6f, "still where it paused");

    mover->resume();
    run(1.0);
    EXPECT_TRUE(mover->playing());
    EXPECT_NEAR(mover->playback_position(), 2.0f, kTol);
}

TEST_F(Spline, ATimedPauseResumesByItselfWithTheRestOfTheFrame) {
    mover->start();
    run(1.0);
    // The following 0.2 s use up most of the 0.25 s, which leaves 0.05 s of the pause still to
    // count.
    mover->pause(0.25f);
    run(0.2);
    EXPECT_FALSE(mover->playing());
    EXPECT_NEAR(mover->playback_position(), 1.0f, kTol);

    world.set_time_scale(0.0);
    run(2.0);
    EXPECT_FALSE(mover->playing()) << "the pause counts scaled time";
    world.set_time_scale(1.0);

    world.frame(0.1);  // the pause ends 0.05 s into this frame
    EXPECT_TRUE(mover->playing());
    // The frame is split: 0.05 s finish the pause and the other 0.05 s move playback from 1.0 to
    // 1.05. Dropping the rest of the frame would leave it at 1.0.
    EXPECT_NEAR(mover->playback_position(), 1.05f, kTol);
}

TEST_F(Spline, PassesSplitThePositionIntoLoops) {
    mover->loop_duration = 4.0f;
    mover->loops = 3;
    EXPECT_FLOAT_EQ(mover->total_duration(), 12.0f);

    // Each pass takes 4 s for 20 units, so 5 s is 1 s into the second pass, at z = 5. A boundary
    // between passes belongs to the next one, so 4 gives z = 0, but the end of the last pass stays
    // at z = 20. Values outside 0 to 12 are clamped.
    const std::vector<std::pair<float, float>> cases = {
        {1.0f, 5.0f},   {5.0f, 5.0f},  {9.0f, 5.0f},  {4.0f, 0.0f},
        {12.0f, 20.0f}, {-3.0f, 0.0f}, {40.0f, 20.0f}};
    for (auto [position, z] : cases) {
        mover->set_playback_position(position);
        EXPECT_NEAR(object->position().z, z, 0.01f) << "position " << position;
    }
    EXPECT_FLOAT_EQ(mover->playback_position(), 12.0f) << "clamped to the total";

    // The mover stands at its end from the last case, and start() begins again from 0. After 11 s,
    // two passes have used 8 s, and the 3 s left at 5 units per second give z = 15.
    mover->start();
    run(11.0);
    EXPECT_TRUE(mover->playing()) << "still in the third pass";
    EXPECT_NEAR(object->position().z, 15.0f, 0.01f);
    run(1.5);
    EXPECT_FALSE(mover->playing());
}

TEST_F(Spline, AnEndlessRouteWrapsAround) {
    mover->loop_duration = 4.0f;
    // Zero loops means endless. The total duration is then that of a single pass, and the position
    // is kept within it: 9 s of play reads 1, and setting 6 reads 2.
    mover->loops = 0;
    EXPECT_FLOAT_EQ(mover->total_duration(), 4.0f);
    mover->start();
    run(9.0);
    EXPECT_TRUE(mover->playing());
    EXPECT_NEAR(mover->playback_position(), 1.0f, kTol);
    mover->set_playback_position(6.0f);
    EXPECT_NEAR(mover->playback_position(), 2.0f, kTol);
}

TEST_F(Spline, PlayOnStartBeginsOnTheFirstFrameOfAnEnabledMover) {
    engine::SceneObject* officer = world.create_object("officer");
    auto* m = officer->add_component<SplineMover>();
    m->points = {{0, 0, 0}, {0, 0, 10}};
    m->play_on_start = true;
    m->set_enabled(false);  // the scene holds it off until the briefing is confirmed
    run(1.0);
    EXPECT_FALSE(m->playing());
    EXPECT_FLOAT_EQ(m->playback_position(), 0.0f);

    m->set_enabled(true);
    // Ten frames must bring playback to 1.0, so the first enabled frame both starts the mover and
    // already counts as play.
    run(1.0);
    EXPECT_TRUE(m->playing());
    EXPECT_NEAR(m->playback_position(), 1.0f, kTol);
}

TEST_F(Spline, ConsoleAndScenesReachItByName) {
    const engine::TypeInfo* type = engine::TypeRegistry::get().find("SplineMover");
    ASSERT_NE(type, nullptr);
    std::string error;

    const engine::FieldInfo* position = type->field("position");
    ASSERT_NE(position, nullptr);
    // An integer is accepted for this decimal field and reads back as 5.0. Half of the 10 s is
    // half of the route, so z is 10.
    ASSERT_TRUE(position->set(mover, Value(5), error)) << error;
    expect_near(object->position(), {0, 0, 10}, 0.01f, "writing the position places the object");
    EXPECT_TRUE(engine::values_equal(position->get(mover), Value(5.0)));

    const engine::FieldInfo* duration = type->field("duration");
    ASSERT_NE(duration, nullptr);
    // Two passes of 10 s give the total of 20 that is read next.
    ASSERT_TRUE(type->field("loops")->set(mover, Value(2), error));
    EXPECT_TRUE(engine::values_equal(duration->get(mover), Value(20.0)));
    // Writing a read-only field fails with a message and is not silently ignored.
    EXPECT_FALSE(duration->set(mover, Value(3.0), error)) << "the total is read-only";
    EXPECT_NE(error.find("read-only"), std::string::npos) << error;

    const engine::OperationInfo* start = type->operation("start");
    const engine::OperationInfo* pause = type->operation("pause");
    ASSERT_TRUE(start && pause && type->operation("resume"));
    // The argument is the pause length in seconds, and the 0.0 passed below is the pause without a
    // limit.
    EXPECT_EQ(pause->arg, engine::ArgKind::decimal);
    start->invoke(*mover, Value());
    EXPECT_TRUE(engine::values_equal(type->field("playing")->get(mover), Value(true)));
    pause->invoke(*mover, Value(0.0));
    EXPECT_TRUE(engine::values_equal(type->field("playing")->get(mover), Value(false)));
}

TEST_F(Spline, ARouteItCannotFollowIsReportedOnceAndNothingBreaks) {
    // Lines are counted from this mark on, so whatever was logged earlier does not affect the
    // count.
    std::uint64_t cursor = engine::Logger::get().next_sequence();
    // Both points are the same, and duplicates count once, so there is a place to stand but no
    // direction to travel.
    mover->points = {{3, 0, 3}, {3, 0, 3}};  // one distinct point
    mover->start();
    run(1.0);
    expect_near(object->position(), {3, 0, 3}, kTol, "stays on its only point");
    // Changing the route makes its fault worth reporting again, so the empty route gets a line of
    // its own.
    mover->points.clear();
    mover->set_playback_position(2.0f);
    mover->loop_duration = 0.0f;
    mover->set_playback_position(1.0f);
    // A second call with the same bad loop_duration must add no line. The three expected lines are
    // one for the single point, despite ten frames, one for no points and one for the duration.
    mover->set_playback_position(2.0f);

    const std::vector<std::string> lines = engine::Logger::get().since(cursor);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("@bike"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("1 distinct points"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("0 distinct points"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("loop_duration must be above 0"), std::string::npos) << lines[2];
}

}  // namespace
