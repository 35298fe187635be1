// The "Game Play" scene is generated: the committed file must be exactly what the generator
// writes from today's tables and today's component types, every scene of the build list
// must load with all the game's types registered, and every reference the director holds
// must be bound to a live object (arrays at the length the levels and garage need).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/scenefile/scene_library.hpp"
#include "game/register_game.hpp"
#include "scene_index.hpp"
#include "tools/scenegen/game_play.hpp"

using namespace engine;

namespace {

// Checks the generated scene by comparing text and by walking its live components through
// reflection. SetUp registers the types, resets process-wide state and installs the library, so
// each test begins with a new engine and chooses for itself whether to load anything. Tests on
// loaded components find a TypeInfo by name, find the component of that type and read its fields
// as Values. Because types and fields are named by strings, a renamed one fails when the test
// runs, not when it compiles. The expected counts and tables are written out here, so a deliberate
// change to the levels or the garage has to be made here too.
class GeneratedScene : public ::testing::Test {
protected:
    void SetUp() override {
        game::register_types();
        // The reset follows registration, yet the tests still find the types afterwards, so the
        // reset must leave registrations in place.
        reset_process();
        library.install(engine);
    }
    void TearDown() override { reset_process(); }

    // Loads "Game Play" and returns its director, or nullptr with a failure.
    Component* load_director() {
        if (!library.load(engine, "Game Play")) {
            // ADD_FAILURE with an explicit return is needed because the ASSERT macros return void
            // and do not compile in a function that returns a pointer.
            ADD_FAILURE() << "\"Game Play\" did not load";
            return nullptr;
        }
        const TypeInfo* type = TypeRegistry::get().find("GameManager");
        if (!type) {
            ADD_FAILURE() << "GameManager is not a registered type";
            return nullptr;
        }
        Component* director = engine.find_component(*type);
        // This failure is not fatal and a null director is still returned, so callers assert the
        // result before they use it.
        EXPECT_NE(director, nullptr) << "no GameManager in the scene";
        return director;
    }

    // Members are destroyed in reverse order, so the engine goes first and the library installed
    // in it outlives it.
    SceneLibrary library{POLICE_TEST_CONTENT_DIR};
    Engine engine;
};

TEST_F(GeneratedScene, CommittedFileIsWhatTheGeneratorWrites) {
    const scenegen::Generated fresh = scenegen::generate_game_play();
    // Unequal sizes end the test here, with both numbers in the report.
    const std::string committed = content_test::read_file(content_test::game_play_file());
    // Not EXPECT_EQ on the texts: a 1 MB diff helps nobody.
    ASSERT_EQ(committed.size(), fresh.text.size())
        << "content/scenes/game_play.json is out of date; regenerate it with "
           "`cmake --build <build> --target regenerate_game_play`";
    // An edit that keeps the length, such as 150 changed to 180, gets past the size check and is
    // caught only here.
    EXPECT_TRUE(committed == fresh.text)
        << "content/scenes/game_play.json is out of date; regenerate it with "
           "`cmake --build <build> --target regenerate_game_play`";
}

// The comparison with the committed file means something only if the generator is deterministic.
// Output that varied from call to call would make that test fail at random.
TEST_F(GeneratedScene, GeneratingTwiceGivesTheSameBytes) {
    EXPECT_TRUE(scenegen::generate_game_play().text == scenegen::generate_game_play().text);
}

TEST_F(GeneratedScene, EverySceneLoadsWithoutAnError) {
    ASSERT_TRUE(library.ok());
    EXPECT_EQ(library.validate_all(), std::vector<std::string>{});
    for (int index = 0; index < 3; ++index) {
        // Taken before the load request, so only lines logged from here on are checked, not those
        // of the previous scene.
        std::uint64_t cursor = Logger::get().next_sequence();
        ASSERT_TRUE(engine.request_load(index));
        // Running two frames brings errors logged while the scene runs into the check, besides
        // those from the load itself.
        engine.frame(0.02);
        engine.frame(0.02);
        EXPECT_EQ(engine.scene_index(), index);
        // rfind with position 0 can match only at the start of the line: "error: x" gives 0 and
        // fails, while "note: error: x" gives npos and passes.
        for (const std::string& line : Logger::get().since(cursor))
            EXPECT_NE(line.rfind("error: ", 0), 0u) << engine.scene_name() << ": " << line;
    }
}

TEST_F(GeneratedScene, EveryDirectorReferenceIsBound) {
    Component* director = load_director();
    ASSERT_NE(director, nullptr);
    // The lookup can be dereferenced because load_director returns a director only after finding
    // this same type.
    const TypeInfo& type = *TypeRegistry::get().find("GameManager");
    // Arrays whose length the levels, the garage and the scene's pairs fix.
    const std::map<std::string, std::size_t> lengths = {{"modes", 2},
                                                        {"Environment", 2},
                                                        {"skybox", 2},
                                                        {"maps", 2},
                                                        {"Police_Cars", 14},
                                                        {"Police_heli", 4},
                                                        {"Simulation_levels", 12},
                                                        {"Shooting_levels", 10},
                                                        {"Simulation_spawnpoints", 12},
                                                        {"Finish_points_Simulation", 12},
                                                        {"Gangster_InJail", 5},
                                                        {"Simulation_Gangsters", 12},
                                                        {"Shooting_Gangsters", 10}};
    int references = 0;
    for (const FieldInfo& f : type.fields) {
        if (f.is_static || f.read_only) continue;
        const Value v = f.get(director);
        switch (f.type.kind) {
            case FieldKind::object:
            case FieldKind::component:
                // Counts single references only; entries of lists do not add to it.
                ++references;
                EXPECT_FALSE(v.is_null()) << f.name << " is not bound";
                break;
            case FieldKind::list: {
                const FieldKind element = f.type.element->kind;
                const bool refs = element == FieldKind::object || element == FieldKind::component;
                // A list named in the table must have exactly that length. Other lists of
                // references need at least one entry, and the remaining lists have no length rule.
                if (auto it = lengths.find(f.name); it != lengths.end()) {
                    EXPECT_EQ(v.as_list().size(), it->second) << f.name;
                } else if (refs) {
                    EXPECT_FALSE(v.as_list().empty()) << f.name << " is empty";
                }
                for (const Value& e : v.as_list()) {
                    // The element kind decides the check: references must be bound, strings must
                    // not be empty, and other kinds such as integers pass here.
                    if (refs) {
                        EXPECT_FALSE(e.is_null()) << f.name << " has an unbound entry";
                    } else if (element == FieldKind::string) {
                        EXPECT_FALSE(e.as_string().empty()) << f.name;
                    }
                }
                break;
            }
            default:
                break;
        }
    }
    // Without this floor, a type with no registered fields would run the loop zero times and pass.
    EXPECT_GT(references, 100) << "the director's reference tables were not read";

    auto ints = [&](const char* name) {
        std::vector<int> out;
        // The Value is held in a local so that it outlives the loop over its list.
        const Value list = type.field(name)->get(director);
        for (const Value& e : list.as_list()) out.push_back(e.as_int());
        return out;
    };
    // One entry per level, counted from 0: entry 5 is 3, so level 5 has three. The highest entry,
    // 5, equals the length required of Gangster_InJail.
    EXPECT_EQ(ints("Simulation_Gangsters"), (std::vector<int>{1, 1, 1, 2, 2, 3, 3, 3, 4, 4, 5, 5}));
    EXPECT_EQ(ints("Shooting_Gangsters"), (std::vector<int>{1, 2, 2, 3, 3, 3, 4, 4, 5, 5}));
}

TEST_F(GeneratedScene, ArraysListTheirObjectsInIndexOrder) {
    Component* director = load_director();
    ASSERT_NE(director, nullptr);
    const TypeInfo& type = *TypeRegistry::get().find("GameManager");
    const std::pair<const char*, const char*> arrays[] = {
        {"Police_Cars", "Police_Car_"},
        {"Police_heli", "Police_Heli_"},
        {"Simulation_levels", "Simulation_Level_"},
        {"Shooting_levels", "Shooting_Level_"},
        {"Simulation_spawnpoints", "Spawn_Point_"},
        {"Finish_points_Simulation", "Finish_Point_"}};
    for (const auto& [field, prefix] : arrays) {
        // An empty list would pass this loop; the required lengths are checked in
        // EveryDirectorReferenceIsBound.
        const ValueList list = type.field(field)->get(director).as_list();
        for (std::size_t i = 0; i < list.size(); ++i) {
            ASSERT_NE(list[i].as_object(), nullptr) << field << "[" << i << "]";
            // Entry 2 of Police_Cars must be "Police_Car_2". Objects gathered in alphabetical
            // order would put "Police_Car_10" there and fail.
            EXPECT_EQ(list[i].as_object()->name(), prefix + std::to_string(i)) << field;
        }
    }
}

TEST_F(GeneratedScene, CountdownLimitsAreTheLevelTables) {
    ASSERT_TRUE(library.load(engine, "Game Play"));
    const TypeInfo* type = TypeRegistry::get().find("Game_Timer");
    ASSERT_NE(type, nullptr) << "Game_Timer is not a registered type";
    Component* timer = engine.find_component(*type);
    ASSERT_NE(timer, nullptr);
    auto numbers = [&](const char* name) {
        std::vector<double> out;
        const Value list = type->field(name)->get(timer);
        for (const Value& e : list.as_list()) out.push_back(e.as_number());
        return out;
    };
    // Comparing doubles exactly works because whole numbers of this size have no rounding error.
    // The 12 and 10 entries match the two level counts.
    EXPECT_EQ(numbers("Simulation_Time"),
              (std::vector<double>{300, 300, 150, 180, 180, 210, 240, 240, 270, 300, 330, 360}));
    EXPECT_EQ(numbers("Shooting_Time"),
              (std::vector<double>{90, 100, 100, 120, 120, 130, 150, 150, 170, 180}));
    EXPECT_FALSE(type->field("minutes")->get(timer).is_null());
    EXPECT_FALSE(type->field("seconds")->get(timer).is_null());
}

}  // namespace
