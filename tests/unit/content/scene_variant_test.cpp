// A build list entry may name a variant file that stands in for the scene, under the same
// name and build index, when the library is told to use variants (police-sim
// --menu-variant). The world the game plays in takes that choice from the launch settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/console/sim_settings.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"
#include "engine/scenefile/scene_library.hpp"
#include "game/register_game.hpp"
#include "game/world_setup.hpp"

using namespace engine;

namespace {

// Builds a small content folder on disk for each test and lets SceneLibrary read it, so the choice
// between a scene's main file and its variant can be seen by which object ends up in the engine. A
// test first writes build_list.json through list() and only then constructs the library, whose
// ok() and errors() are asked straight afterwards. The choice is made on the library itself or
// through the process-wide launch settings, which TearDown puts back.
class SceneVariant : public ::testing::Test {
protected:
    void SetUp() override {
        game::register_types();
        reset_process();
        // The test's own name is part of the folder name, so tests of this fixture do not find
        // each other's files. With seed 0 the first one works in
        // scene_variant_0_TheVariantFileStandsInOnlyWhenAskedFor.
        dir =
            std::filesystem::temp_directory_path() /
            ("scene_variant_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir / "scenes");
        write("scenes/first.json", R"({"scene": "First", "objects": [{"name": "first"}]})");
        // Both menu files call their scene "Menu" and differ only in the name of their one object,
        // so finding four_modes or two_modes tells which file was loaded.
        write("scenes/menu.json", R"({"scene": "Menu", "objects": [{"name": "four_modes"}]})");
        write("scenes/menu_two.json", R"({"scene": "Menu", "objects": [{"name": "two_modes"}]})");
    }
    void TearDown() override {
        // The flag outlives the fixture, and the launch option test leaves it true after its last
        // pass; without this line later tests in the process would start with variants on.
        launch_settings().menu_variant = false;
        std::filesystem::remove_all(dir);
        reset_process();
    }
    // The stream is a temporary, so the file is flushed and closed when the statement ends, before
    // a library reads it. Writing to an existing name replaces its text.
    void write(const std::string& file, const std::string& text) {
        std::ofstream(dir / file) << text;
    }
    // "First" takes index 0 and the given entry index 1, which is why the tests request scene 1
    // and expect error paths that start with /1/.
    void list(const std::string& menu_entry) {
        write("scenes/build_list.json",
              R"([{"name": "First", "file": "first.json"}, )" + menu_entry + "]");
    }
    std::filesystem::path dir;
};

TEST_F(SceneVariant, TheVariantFileStandsInOnlyWhenAskedFor) {
    list(R"({"name": "Menu", "file": "menu.json", "variant": "menu_two.json"})");
    for (bool use : {false, true}) {
        // Library and engine are built anew in each pass, so the second pass cannot find objects
        // left by the first.
        SceneLibrary library(dir);
        ASSERT_TRUE(library.ok());
        library.use_variants(use);
        Engine engine;
        library.install(engine);
        ASSERT_TRUE(engine.request_load(1));
        // A requested load gets one frame before the scene is looked at, unlike library.load
        // further down, whose result is checked at once.
        engine.frame(0.02);
        EXPECT_EQ(engine.scene_name(), "Menu");
        EXPECT_EQ(engine.scene_index(), 1);
        EXPECT_EQ(engine.find("two_modes") != nullptr, use);
        EXPECT_EQ(engine.find("four_modes") != nullptr, !use);
        // A scene without a variant loads its own file either way.
        ASSERT_TRUE(library.load(engine, "First"));
        EXPECT_NE(engine.find("first"), nullptr);
    }
}

TEST_F(SceneVariant, ValidatingAllChecksTheVariantToo) {
    list(R"({"name": "Menu", "file": "menu.json", "variant": "menu_two.json"})");
    // Replaces the variant from SetUp with one that has an unexpected "colour" key. menu.json
    // stays as it was, so an error can come only from the variant.
    write("scenes/menu_two.json", R"({"scene": "Menu", "objects": [{"name": "x", "colour": 1}]})");
    SceneLibrary library(dir);
    // The list itself is still accepted: a bad key inside a scene file shows up when scenes are
    // validated, not when the library is constructed.
    ASSERT_TRUE(library.ok());
    EXPECT_TRUE(library.validate("Menu").empty()) << "the main file is sound";
    const std::vector<std::string> errors = library.validate_all();
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("menu_two.json"), std::string::npos) << errors.front();
}

TEST_F(SceneVariant, BadVariantEntriesNameTheKey) {
    // Each message begins with the path of the offending value in the build list: /1/variant is
    // the key "variant" of the second element. The last case misspells the key, so the path names
    // "variants" instead.
    const struct {
        const char* entry;
        const char* message;
        bool lists_scenes;  // a missing file keeps the list; a malformed entry empties it
    } cases[] = {
        {R"({"name": "Menu", "file": "menu.json", "variant": 3})",
         "/1/variant: \"variant\" must be", false},
        {R"({"name": "Menu", "file": "menu.json", "variant": ""})",
         "/1/variant: \"variant\" must be", false},
        {R"({"name": "Menu", "file": "menu.json", "variant": "gone.json"})",
         "/1/variant: no scene file", true},
        {R"({"name": "Menu", "file": "menu.json", "variants": "menu_two.json"})",
         "/1/variants: unknown key", false},
    };
    for (const auto& c : cases) {
        list(c.entry);
        SceneLibrary library(dir);
        ASSERT_FALSE(library.ok()) << c.entry;
        EXPECT_NE(library.errors().front().find(c.message), std::string::npos)
            << library.errors().front();
        EXPECT_NE(library.errors().front().find("build_list.json"), std::string::npos);
        // With "gone.json" both First and Menu stay listed, giving 2; a value of the wrong kind or
        // an unknown key leaves 0, so even the sound First entry is dropped.
        EXPECT_EQ(library.scenes().size(), c.lists_scenes ? 2u : 0u) << c.entry;
    }
}

TEST_F(SceneVariant, TheGamesWorldFollowsTheLaunchOption) {
    list(R"({"name": "Menu", "file": "menu.json", "variant": "menu_two.json"})");
    const SceneLibrary library(dir);
    for (bool variant : {false, true}) {
        // The setting has to be in place before make_world runs. The library is const and
        // use_variants is not called here, so the launch settings are the only thing that differs
        // between the passes.
        launch_settings().menu_variant = variant;
        auto world = game::make_world(library);
        ASSERT_TRUE(world->request_load("Menu"));
        world->frame(0.02);
        EXPECT_EQ(world->find("two_modes") != nullptr, variant);
    }
}

}  // namespace
