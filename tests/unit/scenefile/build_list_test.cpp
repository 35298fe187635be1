// A bad build list gets a message naming the file and the entry, and lists no scenes, so no
// build index can silently shift.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/scenefile/scene_library.hpp"
#include "test_types.hpp"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// Writes a build list into a scratch content folder, constructs a SceneLibrary on that folder and
// compares the errors and scenes it holds. SetUp provides scenes/a.json for entries to point at
// but no list, so a test that needs one calls write() before constructing the library. A malformed
// list leaves one error and no scenes, while a sound entry whose scene file is missing leaves an
// error and still holds its index.
class BuildList : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests of this fixture don't share a folder even
        // when they run side by side.
        dir = fs::temp_directory_path() /
              ("scenefile_build_list_" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that died before TearDown leaves its folder behind; an old build_list.json in it
        // would give NoListAtAll a list.
        fs::remove_all(dir);
        fs::create_directories(dir / "scenes");
        std::ofstream(dir / "scenes" / "a.json") << R"({"objects": []})";
    }
    void TearDown() override { fs::remove_all(dir); }
    void write(const std::string& text) {
        // The temporary stream truncates the old text and closes at the end of the statement, so
        // the library reads just the new list.
        std::ofstream(dir / "scenes" / "build_list.json") << text;
    }
    std::string file() const { return (dir / "scenes" / "build_list.json").string(); }
    fs::path dir;
};

TEST_F(BuildList, BadListsAreNamedAndListNothing) {
    struct Case {
        const char* text;
        const char* error;  // after "<file>: "
    };
    // Positions count from 1: in the first case the stray ] is the eleventh character of the
    // second line, after one leading space.
    const Case cases[] = {
        {"[{\"name\": \"A\", \"file\": \"a.json\"},\n {\"name\": ]", "not JSON: line 2, column 11"},
        {R"({"name": "A", "file": "a.json"})",
         "/: expected a list of {\"name\", \"file\"} entries"},
        {R"(["a.json"])", "/0: expected an entry {\"name\", \"file\"}"},
        {R"([{"file": "a.json"}])", "/0: an entry needs a non-empty \"name\" string"},
        {R"([{"name": "", "file": "a.json"}])",
         "/0/name: an entry needs a non-empty \"name\" string"},
        {R"([{"name": "A", "file": 1}])", "/0/file: an entry needs a non-empty \"file\" string"},
        {R"([{"name": "A", "file": "a.json", "index": 0}])", "/0/index: unknown key \"index\""},
        {R"([{"name": "A", "file": "a.json"}, {"name": "A", "file": "a.json"}])",
         "/1/name: scene \"A\" is listed twice"},
        // A number no double holds used to escape the reader as an exception.
        {R"([{"name": "A", "file": "a.json", "index": 1e400}])",
         "not JSON: number overflow parsing '1e400'"},
        {R"([{"name": "A", "file": "a.json", "name": "B"}])",
         "/0/name: the key \"name\" is written twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        write(c.text);
        // Capture starts before the library exists because the constructor itself logs the error.
        scenetest::LogCapture log;
        SceneLibrary library(dir);
        EXPECT_FALSE(library.ok());
        ASSERT_EQ(library.errors().size(), 1u) << ::testing::PrintToString(library.errors());
        // rfind with position 0 matches only at the start, so a case may give just the beginning
        // of a longer message.
        EXPECT_EQ(library.errors()[0].rfind(file() + ": " + c.error, 0), 0u) << library.errors()[0];
        EXPECT_EQ(log.lines(), std::vector<std::string>{"error: " + library.errors()[0]});
        EXPECT_TRUE(library.scenes().empty());
    }
}

TEST_F(BuildList, AMissingFileIsNamedButKeepsItsPlace) {
    write(R"([{"name": "A", "file": "a.json"}, {"name": "B", "file": "b.json"}])");
    SceneLibrary library(dir);
    EXPECT_EQ(library.errors(), std::vector<std::string>{file() + ": /1/file: no scene file " +
                                                         (dir / "scenes" / "b.json").string()});
    // B stays at index 1 although its file is missing; only loading it fails, below.
    EXPECT_EQ(library.names(), (std::vector<std::string>{"A", "B"}));

    Engine engine;
    library.install(engine);
    EXPECT_TRUE(engine.load_now("A"));
    scenetest::LogCapture log;
    EXPECT_FALSE(engine.load_now("B"));
    EXPECT_EQ(engine.scene_name(), "A");
    const auto lines = log.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("b.json: cannot read the file"), std::string::npos) << lines[0];
}

TEST_F(BuildList, AFolderWhereTheListShouldBeIsNoList) {
    // The path exists but can't be read as a file, so checking for existence alone would not catch
    // this.
    fs::create_directory(dir / "scenes" / "build_list.json");
    scenetest::LogCapture log;
    SceneLibrary library(dir);
    EXPECT_EQ(library.errors(), std::vector<std::string>{file() + ": cannot read the build list"});
    EXPECT_TRUE(library.scenes().empty());
}

TEST_F(BuildList, NoListAtAll) {
    SceneLibrary library(dir);
    EXPECT_EQ(library.errors(), std::vector<std::string>{file() + ": cannot read the build list"});
    EXPECT_TRUE(library.scenes().empty());
}

}  // namespace
