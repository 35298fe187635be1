#pragma once
// A content folder of its own holding one settings.json, so each test states the links and
// share texts it reads; events and console lines are collected from the test's start.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "game/core/Settings.hpp"
#include "game/register_game.hpp"
#include "kits/analytics/analytics.hpp"

namespace share_links_test {

// Every promoted game, rate and more at an address named after its setting.
inline const char* all_links_json = R"({
  "links": {
    "rate": "https://shop.test/rate", "more": "https://shop.test/more",
    "bikegame": "https://shop.test/bikegame", "bike1game": "https://shop.test/bike1game",
    "cargame": "https://shop.test/cargame", "formulagame": "https://shop.test/formulagame",
    "jeepgame": "https://shop.test/jeepgame", "tankgame": "https://shop.test/tankgame",
    "tank2game": "market://details?id=tank2game"
  },
  "share": { "menu": { "subject": "Come and chase", "body": "Get it at https://shop.test/us" },
             "half": { "subject": "Only a subject" } }
})";

class SettingsFolder : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool registered = (game::register_types(), true);
        (void)registered;
        engine::reset_process();
        engine::Logger::get().set_echo(false);
        kits::analytics::take_events();
        dir = std::filesystem::temp_directory_path() /
              ("share_links_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        write_settings(all_links_json);
        saved_dir = game::content_dir();
        game::set_content_dir(dir);
        cursor = engine::Logger::get().next_sequence();
    }
    void TearDown() override {
        game::set_content_dir(saved_dir);
        std::filesystem::remove_all(dir);
        engine::reset_process();
    }

    void write_settings(const std::string& text) { std::ofstream(dir / "settings.json") << text; }

    std::vector<std::string> lines() { return engine::Logger::get().since(cursor); }
    // Some line written since the last look contains every one of `parts`.
    bool logged(std::initializer_list<std::string> parts) {
        for (const std::string& line : lines()) {
            if (std::all_of(parts.begin(), parts.end(), [&](const std::string& p) {
                    return line.find(p) != std::string::npos;
                }))
                return true;
        }
        return false;
    }

    std::filesystem::path dir, saved_dir;
    std::uint64_t cursor = 0;
};

}  // namespace share_links_test
