// The generated scene with the director running its set-up: a stored chase or sniper
// choice brings up that level's car or helicopter, actors, cameras and displays, and
// nothing of the other levels. These catch a binding that points at the wrong object.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"
#include "engine/media/animator.hpp"
#include "engine/media/camera.hpp"
#include "engine/scenefile/scene_library.hpp"
#include "engine/store/progress_store.hpp"
#include "game/core/Keys.hpp"
#include "game/register_game.hpp"

using namespace engine;

namespace {

// Plays the opening of a mission and checks which objects are showing. start() writes the player's
// choices to an in-memory store, loads "Game Play" and runs one frame, in which the director reads
// them and switches objects on and off. The choices have to be stored before that frame, and tests
// then look objects up by the names the generator gives them. Levels count from 0 in those names,
// while biker and camera slots count from 1.
class MissionSetup : public ::testing::Test {
protected:
    void SetUp() override {
        game::register_types();
        reset_process();
        // Set after the reset, so each test begins with an empty store that holds no saved
        // progress.
        set_store(ProgressStore::in_memory());
        library.install(engine);
    }
    void TearDown() override { reset_process(); }

    void start(int mode, std::string_view ladder_key, int level) {
        store().set_int(game::keys::mode, mode);
        store().set_int(game::keys::view, 1);
        store().set_int(ladder_key, level);
        // Neither selection is 0, so a director that ignored the stored choice and took the first
        // vehicle would fail.
        store().set_int(game::keys::SelectedCar, 2);
        store().set_int(game::keys::SelectedHeli, 1);
        ASSERT_TRUE(library.load(engine, "Game Play"));
        engine.frame(0.02);  // the director's first frame
    }
    SceneObject* object(const std::string& name) {
        SceneObject* o = engine.find(name);
        EXPECT_NE(o, nullptr) << name;
        return o;
    }
    bool shown(const std::string& name) {
        SceneObject* o = object(name);
        // A missing object is already a failure in object(), so a misspelt name cannot slip
        // through an EXPECT_FALSE(shown(...)).
        return o && o->active_in_hierarchy();
    }

    SceneLibrary library{POLICE_TEST_CONTENT_DIR};
    Engine engine;
};

TEST_F(MissionSetup, ChaseLevelBringsUpItsCarBikersAndCameras) {
    start(1, game::keys::Simulation_lvl, 5);
    EXPECT_TRUE(shown("Police_Car_2"));
    EXPECT_FALSE(shown("Police_Car_0"));
    const SceneObject* spawn = object("Spawn_Point_5");
    ASSERT_NE(spawn, nullptr);
    // The distance allows for float rounding; the car has to stand on its level's spawn point.
    EXPECT_LT(glm::length(object("Police_Car_2")->position() - spawn->position()), 0.01f);
    EXPECT_TRUE(shown("Simulation_Level_5"));
    // Covers both neighbours of level 5, which an off-by-one would show, and the first and last
    // levels.
    for (int level : {0, 4, 6, 11})
        EXPECT_FALSE(shown("Simulation_Level_" + std::to_string(level)));
    // Three slots, as entry 5 of Simulation_Gangsters says.
    for (int slot = 1; slot <= 3; ++slot) {
        EXPECT_TRUE(shown("lvl5_biker" + std::to_string(slot)));
        EXPECT_TRUE(shown("livecam" + std::to_string(slot) + "lvl5"));
    }
    EXPECT_FALSE(shown("Sniper_Mode"));
    EXPECT_TRUE(shown("timer")) << "level 5 is timed";
    EXPECT_TRUE(shown("instruction"));
    EXPECT_FALSE(shown("gameplay"));
    EXPECT_FALSE(shown("demo_enemy"));
    SceneObject* chase_camera = object("Chase_Camera");
    ASSERT_NE(chase_camera, nullptr);
    EXPECT_FALSE(chase_camera->get_component<Camera>()->renders())
        << "dark until the briefing ends";
}

TEST_F(MissionSetup, DemoLevelReleasesItsBikerWithTheDemoObjects) {
    // Level 0 is the demo, with its own biker and cameras and no time limit.
    start(1, game::keys::Simulation_lvl, 0);
    for (const char* name :
         {"demo_enemy", "demo_cam", "livecamdemolvl", "roadblockers", "statarrowsObj", "Hit_Enemy"})
        EXPECT_TRUE(shown(name)) << name;
    EXPECT_FALSE(shown("Traffic")) << "no traffic in the demo";
    EXPECT_FALSE(shown("timer"));
}

TEST_F(MissionSetup, SniperLevelFliesTheChosenHelicopterIn) {
    // Mode 3 with the shooting ladder selects the sniper side, where the chase tests use mode 1.
    start(3, game::keys::Shooting_lvl, 4);
    EXPECT_TRUE(shown("Sniper_Mode"));
    EXPECT_FALSE(shown("Chase_Mode"));
    ASSERT_TRUE(shown("Police_Heli_1"));
    // A visible helicopter is not enough: the Animator must be enabled as well, since it plays the
    // flight in.
    EXPECT_TRUE(object("Police_Heli_1")->get_component<Animator>()->active_and_enabled());
    EXPECT_FALSE(shown("Police_Heli_0"));
    EXPECT_FALSE(shown("Shooting_Level_4")) << "the level's actors come when the intro ends";
}

}  // namespace
