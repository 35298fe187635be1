/*
 * Gives each test a fresh game world and takes it down again, so that process-wide state does not
 * pass from one test to the next. SetUp resets the process before it installs an in-memory store
 * and makes the world, and TearDown drops the world before it resets the process again. The log
 * position is taken last, so lines logged while the world is being made are not counted.
 */
#pragma once
// A world of the game's own content with the ad networks scripted, as the console has
// them: no load is answered and no video is ready until the test says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/scenefile/scene_library.hpp"
#include "engine/store/progress_store.hpp"
#include "game/mission/singletons.hpp"
#include "game/register_game.hpp"
#include "game/world_setup.hpp"
#include "kits/ads/primary.hpp"
#include "kits/ads/simulation.hpp"
#include "kits/ads/video.hpp"
#include "kits/analytics/analytics.hpp"

namespace ads_test {

class AdsWorld : public testing::Test {
protected:
    void SetUp() override {
        game::register_types();
        kits::ads::set_scripted(true);
        engine::reset_process();
        kits::analytics::set_events_file("");
        engine::set_store(engine::ProgressStore::in_memory());
        world = game::make_world(library);
        cursor = engine::Logger::get().next_sequence();
        // Some tests call SetUp again on the same fixture object, so lines gathered for an earlier
        // case must go.
        seen.clear();
    }
    void TearDown() override {
        world.reset();
        engine::reset_process();
        kits::ads::set_scripted(false);
    }

    void load(std::string_view scene) { ASSERT_TRUE(library.load(*world, scene)) << scene; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world->frame(1.0 / 60.0);
    }
    // Rounds to the nearest frame: 0.33 s is 19.8 frames, plus 0.5 gives 20.3, cut to 20, where a
    // plain cast would give 19.
    void run(double seconds) { frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Console lines since the test began that contain `text`.
    long lines_with(const std::string& text) {
        const std::vector<std::string> lines = engine::Logger::get().since(cursor);
        seen.insert(seen.end(), lines.begin(), lines.end());
        return std::count_if(seen.begin(), seen.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    }
    static void set_cash_flag(bool on) {
        game::late_bound::set("MenuManager", "fivehundreds", engine::Value(on));
    }
    // A value that is not a bool reads as false, so a cleared flag and a missing one look the same
    // here.
    static bool cash_flag() {
        const engine::Value v = game::late_bound::get("MenuManager", "fivehundreds");
        return v.is_bool() && v.as_bool();
    }

    engine::SceneLibrary library{POLICE_TEST_CONTENT_DIR};
    std::unique_ptr<engine::Engine> world;
    std::uint64_t cursor = 0;
    std::vector<std::string> seen;
};

}  // namespace ads_test
