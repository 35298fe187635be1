// Touch input as the garage drag controls read it, frame by frame, with the kit's system
// ending each frame the way police-sim and the desktop host wire it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "kits/touch/register_touch.hpp"
#include "kits/touch/touch_input.hpp"

namespace touch = kits::touch;

namespace {

// Records what a component reads from the touch kit in each frame and compares that record with
// the expected frames. The tests feed the kit through its free functions, Reader adds one Seen per
// frame to the shared list, and the TouchSystem then ends the frame, which clears what lasts for
// one frame only. Equality is exact, floats included, which works because the tests use values
// such as 2.5 that binary holds without rounding.
struct Seen {
    int touches;
    bool held, released;
    float x, y;
    bool operator==(const Seen&) const = default;
};

// The list is shared because Reader is created by the world and has no link to the fixture. SetUp
// empties it, or samples of an earlier test would remain.
std::vector<Seen> seen;

// What a game component reads in its per-frame callback.
class Reader : public engine::Component {
public:
    void on_frame() override {
        seen.push_back({touch::touch_count(), touch::held(), touch::released(),
                        touch::axis("Mouse X"), touch::axis("Mouse Y")});
    }
};

class Touch : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Logger::get().set_echo(false);
        kits::register_touch_types();
        // The touch state lives in the process and not in the world, so it has to be put back to
        // its defaults before each test.
        engine::reset_process();
        seen.clear();
        // The world gets a pointer to the fixture's own system, which is why TearDown removes it
        // again.
        world.add_system(&system);
        world.create_object("reader")->add_component<Reader>();
    }
    void TearDown() override {
        world.remove_system(&system);
        touch::reset();
        engine::Logger::get().set_echo(true);
    }

    // The system is declared before the world, so it is destroyed after it and the pointer the
    // world was given does not dangle during destruction.
    touch::TouchSystem system;
    engine::Engine world;
};

TEST_F(Touch, AReleaseIsSeenForExactlyTheFrameAfterIt) {
    touch::set_touch_count(1);
    touch::set_held(true);
    world.frame(0.02);
    world.frame(0.02);
    touch::set_held(false);
    touch::set_touch_count(0);
    // The first of these two frames sees the release, the second must no longer see it.
    world.frame(0.02);
    world.frame(0.02);
    touch::set_held(false);  // an up without a down still counts, as the console promises
    world.frame(0.02);
    EXPECT_EQ(seen, (std::vector<Seen>{{1, true, false, 0, 0},
                                       {1, true, false, 0, 0},
                                       {0, false, true, 0, 0},
                                       {0, false, false, 0, 0},
                                       {0, false, true, 0, 0}}));
}

TEST_F(Touch, StandingMovementLastsAndHostMovementLastsOneFrame) {
    touch::set_move(2.5f, -1.0f);
    world.frame(0.02);
    // Both events fall within one frame and add up with the standing movement: 2.5 + 1.0 + 0.5 =
    // 4.0 for x and -1.0 + 1.0 + 0.0 = 0.0 for y.
    touch::add_move(1.0f, 1.0f);
    touch::add_move(0.5f, 0.0f);
    world.frame(0.02);
    world.frame(0.02);
    touch::set_move(0.0f, 0.0f);
    world.frame(0.02);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].x, 2.5f);
    EXPECT_EQ(seen[0].y, -1.0f);
    EXPECT_EQ(seen[1].x, 4.0f) << "the host's events add to the standing movement";
    EXPECT_EQ(seen[1].y, 0.0f);
    EXPECT_EQ(seen[2].x, 2.5f) << "the host's movement was for one frame";
    EXPECT_EQ(seen[3].x, 0.0f);
}

TEST_F(Touch, AnUnknownAxisReadsZeroAndWarnsOncePerName) {
    std::uint64_t cursor = engine::Logger::get().next_sequence();
    touch::set_move(3.0f, 3.0f);
    EXPECT_EQ(touch::axis("Horizontal"), 0.0f);
    EXPECT_EQ(touch::axis("Horizontal"), 0.0f);
    EXPECT_EQ(touch::axis("mouse x"), 0.0f) << "names are exact";
    const auto lines = engine::Logger::get().since(cursor);
    // Three reads give two lines: the repeated "Horizontal" is not reported again, and "mouse x"
    // is a name of its own because case matters.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\"Horizontal\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("\"mouse x\""), std::string::npos) << lines[1];
}

TEST_F(Touch, BadFeedIsRefusedOrClamped) {
    std::uint64_t cursor = engine::Logger::get().next_sequence();
    touch::set_touch_count(2);
    // A negative count is refused with one warning, and the last good count of 2 stays.
    touch::set_touch_count(-1);
    EXPECT_EQ(touch::touch_count(), 2);
    ASSERT_EQ(engine::Logger::get().since(cursor).size(), 1u);

    // Tilt is held between -1 and 1: -3 becomes -1, 7 becomes 1 and 0.4 passes unchanged.
    const std::vector<std::pair<float, float>> tilts = {{0.4f, 0.4f}, {-3.0f, -1.0f}, {7.0f, 1.0f}};
    for (auto [in, out] : tilts) {
        touch::set_tilt(in);
        EXPECT_EQ(touch::tilt(), out) << in;
    }
}

TEST_F(Touch, ResetProcessReturnsToDefaults) {
    touch::set_touch_count(3);
    touch::set_held(true);
    touch::set_move(1.0f, 2.0f);
    touch::set_tilt(0.5f);
    (void)touch::axis("Nope");
    engine::reset_process();
    EXPECT_EQ(touch::touch_count(), 0);
    EXPECT_FALSE(touch::held());
    EXPECT_FALSE(touch::released());
    EXPECT_EQ(touch::axis("Mouse X"), 0.0f);
    EXPECT_EQ(touch::tilt(), 0.0f);
    // The mark is taken after the reset, so the warning for the first read of the same name is not
    // counted. One new line shows that the record of names already warned about was cleared too.
    std::uint64_t cursor = engine::Logger::get().next_sequence();
    (void)touch::axis("Nope");
    EXPECT_EQ(engine::Logger::get().since(cursor).size(), 1u) << "warnings are given afresh";
}

}  // namespace
