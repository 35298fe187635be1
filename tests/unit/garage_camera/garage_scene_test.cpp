// The garage as the menu scene will write it: a scene file that sets every field by the name
// the scene uses, loaded into the game's world and driven by a console script through the
// touch input, as a scenario would drive it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "engine/console/console.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/scenefile/scene_library.hpp"
#include "engine/store/progress_store.hpp"
#include "game/register_game.hpp"
#include "game/world_setup.hpp"

namespace {

// The test writes this scene and a build list to a temporary directory, has SceneLibrary validate
// it, and lets a console load it and run a script whose expect lines do most of the checking.
// Fields refer to objects by id, as in "#pivot", while the script finds the same object by name,
// as "@cameraPivot".
const char* garage_scene = R"({
  "scene": "Garage",
  "objects": [
    { "id": "car", "name": "car", "transform": { "position": [0, 0, 0] } },
    { "id": "pivot", "name": "cameraPivot", "transform": { "position": [0, 2, 0] },
      "components": [
        { "type": "My_Cam_Hori_Movement", "fields": {
            "target": "#pivot", "rotationSpeed": 1.5, "lerpSpeed": 5 } },
        { "type": "My_Cam_Vert_Movement", "fields": {
            "target": "#pivot", "cameraTopLimit": 4, "cameraBottomLimit": 1,
            "moveSpeed": 0.01, "lerpSpeed": 5 } } ] },
    { "name": "dragSurface", "components": [ { "type": "My_Drag" } ] },
    { "name": "carStoreCamera", "transform": { "position": [0, 5, -10] },
      "components": [
        { "type": "MyCamera", "fields": {
            "target": "#car", "speed": 1, "distance": 10, "height": 5,
            "rotationDamping": 2, "heightDamping": 2 } } ] },
    { "name": "ShareButton", "components": [
        { "type": "ShareAppLink", "fields": {
            "subject": "Police Chase", "body": "Come and chase", "shareSetting": "" } } ] }
  ]
})";

TEST(GarageScene, LoadsByItsNamesAndDragsFromTheConsole) {
    static const bool registered = (game::register_types(), true);
    (void)registered;
    engine::reset_process();
    engine::Logger::get().set_echo(false);
    engine::set_store(engine::ProgressStore::in_memory());
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("garage_scene_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete on disk before the library opens the directory.
    std::ofstream(dir / "scenes" / "build_list.json")
        << R"([{"name": "Garage", "file": "garage.json"}])";
    std::ofstream(dir / "scenes" / "garage.json") << garage_scene;

    engine::SceneLibrary library(dir);
    ASSERT_TRUE(library.ok());
    const std::vector<std::string> errors = library.validate("Garage");
    EXPECT_TRUE(errors.empty()) << errors.front();

    std::ostringstream out;
    // The console receives a callable that makes the world and holds library by reference, so
    // library and out are declared first and outlive it.
    engine::Console console([&] { return game::make_world(library); }, out);
    // A drag needs four held frames: after three the speed is still 0, and the fourth takes the
    // move of 2 and turns the pivot by 2 × 1.5 = 3 degrees. The second touch then stops the
    // motion, so the rotation must still read 3 two frames later.
    std::istringstream script(R"(step 0.01
load "Garage"
frames 1
expect MyCamera.isDrag == false
input touches 1
input hold true
input move 2 0
set My_Drag.isdrag true
frames 3
expect My_Cam_Hori_Movement.speed == 0
expect MyCamera.isDrag == false
frames 1
expect My_Cam_Hori_Movement.speed == 2
expect MyCamera.isDrag == true
expect @cameraPivot.rotation == (0, 3, 0)
input touches 2
frames 2
expect My_Cam_Vert_Movement.speed == 0
expect @cameraPivot.rotation == (0, 3, 0)
call ShareAppLink shareText
expect share.subject == "Police Chase"
expect share.title == "Share Via"
)");
    const int code = console.run_script(script);
    EXPECT_EQ(code, 0) << out.str();
    // The script holds ten expect lines, so this count also shows that none was skipped; it has to
    // change whenever one is added or removed.
    EXPECT_NE(out.str().find("10 passed, 0 failed"), std::string::npos) << out.str();
    std::filesystem::remove_all(dir);
    engine::reset_process();
}

}  // namespace
