// Runs the director's console scenarios against a fixture "Game Play" scene that carries
// every object the director names, with the real scene's level data (14 cars, 4
// helicopters, 12 chase and 10 sniper levels and their biker counts). The scenarios check
// the director's own behaviour, independent of how the shipped scene is dressed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/console/console.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scenefile/scene_library.hpp"
#include "engine/store/progress_store.hpp"
#include "game/register_game.hpp"
#include "kits/analytics/analytics.hpp"
#include "kits/touch/touch_input.hpp"
#include "stand_ins.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path fixture = fs::path(POLICE_TEST_DATA_DIR) / "scenes" / "director";

std::vector<std::string> scripts() {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(fixture / "scripts")) {
        if (item.path().extension() == ".sim") names.push_back(item.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class StoreCommit : public engine::System {
public:
    void end_of_frame() override { engine::store().commit(); }
};

class DirectorScenario : public testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite() {
        stand_in::register_all();
        kits::analytics::set_events_file("");
    }
};

TEST_P(DirectorScenario, Passes) {
    engine::set_store(engine::ProgressStore::in_memory());
    const engine::SceneLibrary library(fixture);
    ASSERT_TRUE(library.ok());
    StoreCommit commit;
    std::ostringstream out;
    {
        engine::Console console(
            [&]() {
                auto world = std::make_unique<engine::Engine>();
                world->emplace_system<engine::PhysicsWorld>(*world);
                world->emplace_system<kits::touch::TouchSystem>();
                library.install(*world);
                world->add_system(&commit);
                return world;
            },
            out);
        std::ifstream script(fixture / "scripts" / (GetParam() + ".sim"));
        ASSERT_TRUE(script) << GetParam();
        const int code = console.run_script(script);
        EXPECT_EQ(code, 0) << out.str();
    }
}

INSTANTIATE_TEST_SUITE_P(Fixture, DirectorScenario, testing::ValuesIn(scripts()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

}  // namespace
