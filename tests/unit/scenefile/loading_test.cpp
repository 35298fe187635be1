// Scene changes through a library of fixture scenes: a load happens at the end of the frame
// that asked, survivors stay, the rest is destroyed, statics outlive loads, and a broken
// file changes nothing.
#include <gtest/gtest.h>

#include "engine/scenefile/scene_library.hpp"
#include "test_types.hpp"

using namespace engine;
using namespace scenetest;

namespace {

// Loads fixture scenes through a SceneLibrary installed in an Engine and follows what each change
// of scene does to objects, journal and log. SetUp loads "First" at once with load_now and runs a
// frame, so the tests begin in a settled scene with an empty journal. From there they use
// request_load, or a component that asks, and then call engine.frame, since a request takes effect
// only when that frame ends.
class SceneLoading : public ::testing::Test {
protected:
    void SetUp() override {
        register_test_types();
        journal.clear();
        library.install(engine);
        ASSERT_TRUE(engine.load_now("First"));
        engine.frame(0.02);
        journal.clear();
    }
    // Declared before the engine, so it is destroyed after it and outlives the engine it is
    // installed in.
    SceneLibrary library{POLICE_TEST_DATA_DIR "/scenes/library"};
    Engine engine;
};

TEST_F(SceneLoading, TheBuildListComesInFileOrder) {
    EXPECT_TRUE(library.ok());
    EXPECT_EQ(engine.build_list(), (std::vector<std::string>{"First", "Second", "Broken"}));
    EXPECT_EQ(engine.scene_name(), "First");
    EXPECT_EQ(engine.scene_index(), 0);
}

TEST_F(SceneLoading, ALoadAskedForDuringAFrameHappensAtItsEnd) {
    SceneObject* keeper = engine.find("Keeper");
    // A value the scene change must not touch: finding 5 afterwards shows the keeper was not
    // rebuilt.
    keeper->get_component<Target>()->hits = 5;
    engine.find("Temp")->get_component<LoadAsker>()->scene = "Second";
    engine.frame(0.02);

    // The order is the point: Temp still gets its late frame, then the old objects go, parent
    // before child, and only then is Newcomer created.
    EXPECT_EQ(journal, (std::vector<std::string>{"late frame, Temp here", "destroy Temp",
                                                 "destroy TempChild", "create Newcomer"}));
    EXPECT_EQ(engine.scene_name(), "Second");
    EXPECT_EQ(engine.scene_index(), 1);
    EXPECT_EQ(engine.find("Temp"), nullptr);
    ASSERT_EQ(engine.roots().size(), 2u);
    EXPECT_EQ(engine.roots()[0], keeper) << "the survivor is the same object, state and all";
    EXPECT_EQ(keeper->get_component<Target>()->hits, 5);
    EXPECT_EQ(engine.roots()[1]->name(), "Newcomer");
}

TEST_F(SceneLoading, ByBuildIndex) {
    ASSERT_TRUE(engine.request_load(1));
    EXPECT_EQ(engine.scene_name(), "First") << "nothing happens before the frame ends";
    engine.frame(0.02);
    EXPECT_EQ(engine.scene_name(), "Second");

    ASSERT_TRUE(engine.request_load(0));
    engine.frame(0.02);
    EXPECT_EQ(engine.scene_name(), "First");
    EXPECT_EQ(engine.find("Newcomer"), nullptr);
    EXPECT_NE(engine.find("Temp"), nullptr);
    // Three scenes are listed, so the indices are 0 to 2 and 3 is the first one refused.
    EXPECT_FALSE(engine.request_load(3));
    EXPECT_FALSE(engine.request_load("Nowhere"));
}

TEST_F(SceneLoading, StaticFieldsOutliveLoadsUntilTheProcessIsReset) {
    const FieldInfo* shared = type_of<Probe>().field("shared");
    ASSERT_TRUE(shared && shared->is_static);
    Probe::shared = 7;
    engine.request_load("Second");
    engine.frame(0.02);
    ASSERT_EQ(engine.scene_name(), "Second");
    // A static field belongs to no object, so it is read with a null pointer.
    EXPECT_EQ(shared->get(nullptr).as_int(), 7);
    reset_process();
    EXPECT_EQ(Probe::shared, 0);
}

TEST_F(SceneLoading, ABrokenSceneLeavesTheRunningOneInPlace) {
    SceneObject* temp = engine.find("Temp");
    LogCapture log;
    // The request is accepted because "Broken" is in the list; its content fails only when the
    // frame ends.
    ASSERT_TRUE(engine.request_load("Broken"));
    engine.frame(0.02);
    EXPECT_EQ(engine.scene_name(), "First");
    EXPECT_EQ(engine.find("Temp"), temp);
    EXPECT_EQ(journal, (std::vector<std::string>{"late frame, Temp here"}))
        << "nothing destroyed or made";

    const std::string file =
        std::string(POLICE_TEST_DATA_DIR) + "/scenes/library/scenes/broken.json";
    const std::string error =
        file + ": /objects/1/components/0/fields/other: no object with id \"nobody\"";
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"error: " + error,
                                        "error: " + file + ": scene not loaded (1 error)"}));
    // Validating returns the error alone, without the log's "error: " or the summary line.
    EXPECT_EQ(library.validate("Broken"), std::vector<std::string>{error});
    // First and Second add nothing, so the list holds just Broken's error.
    EXPECT_EQ(library.validate_all(), std::vector<std::string>{error});
}

}  // namespace
