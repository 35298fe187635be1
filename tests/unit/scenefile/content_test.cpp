// The game's own scene files: the build list names the three scenes in order, and each
// file checks clean and loads with what the foundation's tests look up.
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/media/camera.hpp"
#include "engine/scenefile/scene_library.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "game/register_game.hpp"

using namespace engine;

namespace {

class ContentScenes : public ::testing::Test {
protected:
    void SetUp() override {
        game::register_types();  // "Game Play" holds the game's own components
        library.install(engine);
    }
    SceneLibrary library{POLICE_TEST_CONTENT_DIR};
    Engine engine;
};

TEST_F(ContentScenes, EveryListedSceneChecksClean) {
    EXPECT_TRUE(library.ok());
    EXPECT_EQ(library.names(), (std::vector<std::string>{"Splash", "Main Menu", "Game Play"}));
    EXPECT_EQ(library.validate_all(), std::vector<std::string>{});
}

TEST_F(ContentScenes, EachSceneLoadsByItsBuildIndex) {
    for (int index = 0; index < 3; ++index) {
        ASSERT_TRUE(engine.request_load(index));
        engine.frame(0.02);
        EXPECT_EQ(engine.scene_index(), index);
        SceneObject* camera = engine.find_with_tag("MainCamera");
        ASSERT_NE(camera, nullptr) << engine.scene_name();
        EXPECT_NE(camera->get_component<Camera>(), nullptr);
        SceneObject* canvas = engine.find("Canvas");
        ASSERT_NE(canvas, nullptr) << engine.scene_name();
        EXPECT_TRUE(canvas->get_component<Canvas>()->drawn());
        if (index == 0) {  // the first scene's canvas holds just its title
            ASSERT_EQ(canvas->child_count(), 1u);
            EXPECT_NE(canvas->child(0)->get_component<Text>(), nullptr);
        }
    }
    EXPECT_EQ(engine.scene_name(), "Game Play");
    // Its cars and bikers start switched off; tests/unit/content checks the generated scene.
    EXPECT_NE(engine.find("GameManager"), nullptr);
}

}  // namespace
