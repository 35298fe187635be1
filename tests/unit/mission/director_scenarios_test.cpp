// Runs the director's console scenarios (tests/scenarios/director_*.sim, which CTest also
// runs on the shipped content) against a fixture "Game Play" scene that carries every
// object the director names with the shipped scene's level data (14 cars, 4 helicopters,
// 12 chase and 10 sniper levels and their biker counts), so the director's behaviour is
// checked apart from how the shipped scene is dressed. Scripts that need what only the
// fixture has (an ad unit manager from the first scene) live with the fixture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/console/console.hpp"
#include "engine/core/engine.hpp"
#include "engine/scenefile/scene_library.hpp"
#include "engine/store/progress_store.hpp"
#include "game/register_game.hpp"
#include "game/world_setup.hpp"
#include "kits/analytics/analytics.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path fixture = fs::path(POLICE_TEST_DATA_DIR) / "scenes" / "director";
const fs::path scenarios = fs::path(POLICE_TEST_DATA_DIR).parent_path() / "scenarios";

std::vector<fs::path> scripts() {
    std::vector<fs::path> found;
    for (const auto& item : fs::directory_iterator(scenarios)) {
        const std::string name = item.path().filename().string();
        if (name.starts_with("director_") && item.path().extension() == ".sim") {
            found.push_back(item.path());
        }
    }
    for (const auto& item : fs::directory_iterator(fixture / "scripts")) {
        if (item.path().extension() == ".sim") found.push_back(item.path());
    }
    std::sort(found.begin(), found.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
    return found;
}

class DirectorScenario : public testing::TestWithParam<fs::path> {
protected:
    static void SetUpTestSuite() {
        game::register_types();
        kits::analytics::set_events_file("");
    }
};

TEST_P(DirectorScenario, Passes) {
    engine::set_store(engine::ProgressStore::in_memory());
    const engine::SceneLibrary library(fixture);
    ASSERT_TRUE(library.ok());
    std::ostringstream out;
    {
        engine::Console console([&] { return game::make_world(library); }, out);
        std::ifstream script(GetParam());
        ASSERT_TRUE(script) << GetParam();
        const int code = console.run_script(script);
        EXPECT_EQ(code, 0) << out.str();
    }
}

INSTANTIATE_TEST_SUITE_P(Fixture, DirectorScenario, testing::ValuesIn(scripts()),
                         [](const testing::TestParamInfo<fs::path>& info) {
                             std::string name = info.param.stem().string();
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

}  // namespace
