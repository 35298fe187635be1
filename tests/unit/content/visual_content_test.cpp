// Sky materials and models the scenes name: the shipped skies read as written and a sky file
// that is missing or wrong gives one warning and the default sky; every model named is shipped.
#include "engine/media/sky_material.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/log.hpp"
#include "tools/scenegen/skies.hpp"

namespace {

namespace fs = std::filesystem;

// Checks the sky and model data against the content folder and the sky loader against broken
// input. Committed skies are compared with freshly generated text and then loaded to compare their
// values. Broken skies are written to a temporary folder, and the log lines made by each load are
// counted through a sequence cursor. The model test walks the scene JSON recursively, gathers
// model names in a set and looks for a .glb file for each.
TEST(SkyMaterial, ShippedSkiesAreUpToDateAndDayAndNightDiffer) {
    for (const char* name : {"sky_day", "sky_night"}) {
        std::ifstream in(scenegen::sky_path(POLICE_TEST_CONTENT_DIR, name), std::ios::binary);
        const std::string committed((std::istreambuf_iterator<char>(in)), {});
        EXPECT_TRUE(committed == scenegen::generate_sky(name).text)
            << name << " is out of date; regenerate with the regenerate_game_play target";
    }
    const engine::SkyMaterial day = engine::load_sky_material(POLICE_TEST_CONTENT_DIR, "sky_day");
    const engine::SkyMaterial night =
        engine::load_sky_material(POLICE_TEST_CONTENT_DIR, "sky_night");
    EXPECT_FALSE(day.night);
    EXPECT_TRUE(night.night);
    // The night value must be under a quarter of the day value: if day had 0.8, night would have
    // to stay below 0.2.
    EXPECT_LT(night.zenith.z, day.zenith.z / 4);
    EXPECT_GT(night.stars, 0.0f);
}

TEST(SkyMaterial, AFileMissingOrWrongWarnsOnceAndGivesTheDefaultSky) {
    const fs::path dir = fs::temp_directory_path() / "sky_material_test";
    fs::create_directories(dir / "skies");
    // The cases fail at successive stages: no file, text that does not parse, JSON of the wrong
    // top-level kind, a list of the wrong length, and a number where a boolean belongs.
    const struct {
        const char* name;
        const char* text;  // null: no file
        const char* warning;
    } cases[] = {
        {"absent", nullptr, "cannot be read"},
        {"garbage", "{not json", "is not valid"},
        {"list", "[1, 2]", "is not a JSON object"},
        {"bad_colour", R"({"zenith": [1, 2]})", "\"zenith\" must be a list of 3 numbers"},
        {"bad_night", R"({"night": 1})", "\"night\" must be true or false"},
    };
    // The warnings below are expected, so they are kept off the console; since() still returns
    // them.
    engine::Logger::get().set_echo(false);
    for (const auto& c : cases) {
        if (c.text) std::ofstream(dir / "skies" / (std::string(c.name) + ".json")) << c.text;
        // Taken just before the load, so since() yields only the lines this load logged and
        // earlier cases do not add to the count.
        std::uint64_t cursor = engine::Logger::get().next_sequence();
        const engine::SkyMaterial sky = engine::load_sky_material(dir, c.name);
        EXPECT_EQ(sky.zenith, engine::SkyMaterial{}.zenith) << c.name;
        const std::vector<std::string> lines = engine::Logger::get().since(cursor);
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_NE(lines[0].find(c.warning), std::string::npos) << lines[0];
    }
    // A valid file that sets only two fields: those are read, the rest keep their defaults, and
    // nothing is logged.
    std::ofstream(dir / "skies" / "dusk.json") << R"({"night": true, "stars": 0.5})";
    std::uint64_t cursor = engine::Logger::get().next_sequence();
    const engine::SkyMaterial dusk = engine::load_sky_material(dir, "dusk");
    EXPECT_TRUE(dusk.night);
    EXPECT_EQ(dusk.stars, 0.5f);
    EXPECT_EQ(dusk.horizon, engine::SkyMaterial{}.horizon) << "a field left out keeps its default";
    EXPECT_TRUE(engine::Logger::get().since(cursor).empty());
    // The logger is shared by the whole process, so echo is switched back on for the tests that
    // follow.
    engine::Logger::get().set_echo(true);
    fs::remove_all(dir);
}

}  // namespace

namespace {

// Every model a shipped scene names is a file under content/models.
void collect_models(const nlohmann::json& node, std::set<std::string>& out) {
    // A ModelRenderer whose fields lack "model" adds an empty name, which the test then looks up
    // as models/.glb.
    if (node.is_object()) {
        if (node.value("type", "") == "ModelRenderer" && node.contains("fields"))
            out.insert(node["fields"].value("model", ""));
        // Descends into every value whatever its key, so nested children and component lists need
        // no handling of their own.
        for (const auto& [key, value] : node.items()) collect_models(value, out);
    } else if (node.is_array()) {
        for (const auto& value : node) collect_models(value, out);
    }
}

TEST(SceneVisuals, EveryModelTheScenesNameIsShipped) {
    std::set<std::string> models;
    for (const char* scene : {"game_play.json", "main_menu.json", "main_menu_variant.json"}) {
        std::ifstream in(fs::path(POLICE_TEST_CONTENT_DIR) / "scenes" / scene);
        collect_models(nlohmann::json::parse(in), models);
    }
    // Guards against an empty pass: if the walk found no models, the loop below would check
    // nothing and still succeed.
    EXPECT_GT(models.size(), 40u);
    for (const std::string& m : models) {
        EXPECT_TRUE(
            fs::is_regular_file(fs::path(POLICE_TEST_CONTENT_DIR) / "models" / (m + ".glb")))
            << m;
    }
}

}  // namespace
