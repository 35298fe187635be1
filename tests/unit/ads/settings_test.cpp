// The ad simulation's settings: values out of range are brought into it, and a value of the
// wrong kind or a missing one keeps the default with a warning naming the file and the key.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include <fstream>

#include "engine/core/log.hpp"
#include "game/core/Settings.hpp"
#include "game/monetisation/startup_checks.hpp"

namespace {

namespace fs = std::filesystem;

// Each test writes a settings.json into a temporary folder that stands in for the game's content
// folder, reads it through the game's functions, and then counts the warnings logged meanwhile.
// The content folder is a process-wide setting, so the fixture saves it and puts it back.
class AdSettings : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side out of each other's folder.
        dir = fs::temp_directory_path() / ("ads-settings-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        saved = game::content_dir();
        game::set_content_dir(dir);
        cursor = engine::Logger::get().next_sequence();
    }
    void TearDown() override {
        game::set_content_dir(saved);
        fs::remove_all(dir);
    }
    void write(const std::string& json) { std::ofstream(dir / "settings.json") << json; }
    // since() moves the cursor on and hands out a line once, so the lines are gathered in seen.
    // Without that, a second question in the same test would miss warnings already fetched by the
    // first.
    long warnings_with(const std::string& text) {
        const std::vector<std::string> fresh = engine::Logger::get().since(cursor);
        seen.insert(seen.end(), fresh.begin(), fresh.end());
        long n = 0;
        for (const std::string& line : seen)
            if (line.starts_with("warning: ") && line.find(text) != std::string::npos) ++n;
        return n;
    }

    fs::path dir, saved;
    std::uint64_t cursor = 0;
    std::vector<std::string> seen;
};

// 3 is cut to 1.0 and -2 raised to 0.0, while 7.5 is kept. Bringing a value into range is silent.
TEST_F(AdSettings, ValuesAreReadAndBroughtIntoRange) {
    write(
        R"({"ads": {"simulation": {"fill_rate": 3, "load_delay": -2, "show_seconds": 7.5, "test_mode": false}}})");
    const kits::ads::Behaviour b = game::ad_behaviour_from_settings();
    EXPECT_EQ(b.fill_rate, 1.0);
    EXPECT_EQ(b.load_delay, 0.0);
    EXPECT_EQ(b.show_seconds, 7.5);
    EXPECT_FALSE(b.test_mode);
    EXPECT_EQ(warnings_with("settings"), 0);
}

TEST_F(AdSettings, AWrongKindOrAMissingValueKeepsTheDefaultAndSaysWhich) {
    write(R"({"ads": {"simulation": {"fill_rate": "most", "test_mode": 1}}})");
    // Comparing with a fresh Behaviour keeps the test right if the defaults change.
    const kits::ads::Behaviour defaults;
    const kits::ads::Behaviour b = game::ad_behaviour_from_settings();
    EXPECT_EQ(b.fill_rate, defaults.fill_rate);
    EXPECT_EQ(b.load_delay, defaults.load_delay);
    EXPECT_EQ(b.test_mode, defaults.test_mode);
    const std::string file = (dir / "settings.json").string();
    EXPECT_EQ(warnings_with(file + ": ads.simulation.fill_rate is not a number"), 1);
    EXPECT_EQ(warnings_with(file + ": ads.simulation.test_mode is not true or false"), 1);
    EXPECT_EQ(warnings_with("has no \"ads.simulation.load_delay\""), 1);
}

// The file is read twice here, for a text and for the ad behaviour, yet the warning may appear
// once.
TEST_F(AdSettings, ABrokenFileReadsAsDefaultsAndEmptyIdentifiers) {
    write("{ not json");
    EXPECT_EQ(game::setting_text({"ads", "primary", "appId"}), "");
    EXPECT_EQ(game::ad_behaviour_from_settings().fill_rate, kits::ads::Behaviour{}.fill_rate);
    EXPECT_EQ(warnings_with("is not valid JSON"), 1) << "said once, not on every read";
}

}  // namespace
