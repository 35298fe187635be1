// Five traffic cars let into the level 15 s apart.
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "game/actors/traffic/Traffic_Activation.hpp"

namespace {

class TrafficRelease : public ::testing::Test {
protected:
    void SetUp() override {
        engine::reset_process();
        // The logger is shared by the whole process, so TearDown has to switch the echo back on or
        // later tests would run muted.
        engine::Logger::get().set_echo(false);
    }
    void TearDown() override { engine::Logger::get().set_echo(true); }

    // Each car is switched off before end_build, so whatever shown() counts later was switched on
    // during the run. The parameter hides the member list, hence this->cars.
    void build(int cars) {
        engine.begin_build();
        auto* release = engine.create_object("Traffic")->add_component<Traffic_Activation>();
        for (int i = 0; i < cars; ++i) {
            engine::SceneObject* car = engine.create_object("Car" + std::to_string(i));
            car->set_active(false);
            release->Traffic.emplace_back(car);
            this->cars.push_back(car);
        }
        engine.end_build();
    }
    // Steps whole frames, so time can end up to one step past t; the 1e-9 keeps rounding in the
    // summed time from adding a frame once t is reached.
    void run_to(double t) {
        while (engine.time() + 1e-9 < t) engine.frame(engine::Engine::fixed_step);
    }
    int shown() const {
        int n = 0;
        for (engine::SceneObject* car : cars) n += car->active_self() ? 1 : 0;
        return n;
    }

    engine::Engine engine;
    std::vector<engine::SceneObject*> cars;
};

TEST_F(TrafficRelease, CarsComeAt0_15_30_45And60Seconds) {
    build(5);
    engine.frame(engine::Engine::fixed_step);
    EXPECT_EQ(shown(), 1);
    EXPECT_TRUE(cars[0]->active_self());
    // Each call is asked for by the one before, so each may come up to a frame later.
    for (int k = 1; k < 5; ++k) {
        run_to(15.0 * k - 0.02);
        EXPECT_EQ(shown(), k) << "before " << 15 * k << " s";
        run_to(15.0 * k + 0.1);
        EXPECT_EQ(shown(), k + 1) << "after " << 15 * k << " s";
        EXPECT_TRUE(cars[static_cast<std::size_t>(k)]->active_self());
    }
}

// Two cars fill indices 0 and 1, so the turns at 30, 45 and 60 s find none and log one line each:
// the first gap does not end the sequence.
TEST_F(TrafficRelease, ShortListSaysWhichCarIsMissing) {
    build(2);
    std::uint64_t cursor = engine::Logger::get().next_sequence();
    run_to(61.0);
    EXPECT_EQ(shown(), 2);
    const std::vector<std::string> said = engine::Logger::get().since(cursor);
    ASSERT_EQ(said.size(), 3u);
    EXPECT_NE(said[0].find("Traffic_Activation"), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("index 2"), std::string::npos) << said[0];
}

}  // namespace
