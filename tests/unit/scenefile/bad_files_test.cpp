// Scene files broken in the ways files break outside an editor: numbers no field can hold,
// bytes that are not text, files cut short or replaced by noise, and paths that are not files.
// Each is refused with lines naming the file (and the JSON path where there is one), builds
// nothing, and never crashes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scenefile/scene_file.hpp"
#include "test_types.hpp"

using namespace engine;
using namespace scenetest;

namespace {

std::string one_probe(const std::string& fields) {
    return R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": )" + fields +
           "}]}]}";
}

std::string read_text(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class SceneBadFiles : public ::testing::Test {
protected:
    void SetUp() override {
        register_test_types();
        journal.clear();
    }
    Engine engine;
};

struct Case {
    const char* what;
    std::string text;
    std::string fragment;  // expected in one of the errors
};

TEST_F(SceneBadFiles, NumbersNoFieldCanHoldAndTextThatIsNotUtf8AreNamed) {
    const std::string fields = "/objects/0/components/0/fields/";
    const Case cases[] = {
        {"decimal beyond a float", one_probe(R"({"speed": 3.5e38})"),
         fields + "speed: 3.5e+38 is outside the range of a decimal (at most 3.4e38 either way)"},
        {"negative decimal beyond a float", one_probe(R"({"speed": -1e300})"),
         fields + "speed: -1e+300 is outside the range of a decimal"},
        {"number too large for a double", one_probe(R"({"speed": 1e400})"),
         "not JSON: number overflow parsing '1e400'"},
        {"vector part beyond a float", one_probe(R"({"offset": [0, 1e39, 0]})"),
         fields + "offset: vector part 1e+39 is outside the range of a decimal"},
        {"position beyond a float",
         R"({"objects": [{"name": "A", "transform": {"position": [1e39, 0, 0]}}]})",
         "/objects/0/transform/position: vector part 1e+39 is outside the range"},
        {"integer beyond 64 bits", one_probe(R"({"count": 18446744073709551616})"),
         fields + "count: "},
        {"layer beyond 64 bits", R"({"objects": [{"name": "A", "layer": 99999999999999999999}]})",
         "/objects/0/layer: "},
        {"id not a string", R"({"objects": [{"name": "A", "id": 3}]})",
         "/objects/0/id: expected a string, got an integer"},
        {"invalid UTF-8 in a string", "{\"objects\": [{\"name\": \"A\xff\"}]}", "not JSON: "},
        {"a NUL byte", std::string("{\"objects\": [\0]}", 16), "not JSON: "},
        {"lone surrogate escape", R"({"objects": [{"name": "\ud800"}]})", "not JSON: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        EXPECT_FALSE(build_scene_text(engine, c.text, "bad.json", "Bad"));
        const std::vector<std::string> lines = log.lines();
        bool found = false;
        for (const std::string& line : lines)
            found = found || (line.starts_with("error: bad.json: ") &&
                              line.find(c.fragment) != std::string::npos);
        EXPECT_TRUE(found) << "wanted " << c.fragment << " in\n" << ::testing::PrintToString(lines);
        EXPECT_EQ(engine.object_count(), 0u);
    }
    EXPECT_TRUE(journal.empty());
}

// JSON lets a key appear twice and keeps the last; in a scene file that is a slip (two
// edits merged, a field pasted twice) that would load something else than was read.
TEST_F(SceneBadFiles, AKeyWrittenTwiceInOneObjectIsNamedWithItsPath) {
    const Case cases[] = {
        {"top level", R"({"objects": [], "objects": []})",
         "/objects: the key \"objects\" is written twice"},
        {"on an object", R"({"objects": [{"name": "A", "tag": "x", "name": "B"}]})",
         "/objects/0/name: the key \"name\" is written twice"},
        {"in a nested object's fields",
         R"({"objects": [{"name": "A", "children": [{"name": "B"}, {"name": "C", "components": [)"
         R"({"type": "Probe", "fields": {"count": 1, "speed": 2, "count": 3}}]}]}]})",
         "/objects/0/children/1/components/0/fields/count: the key \"count\" is written twice"},
        {"a key holding a slash", R"({"objects": [{"name": "A", "a/b": 1, "a/b": 2}]})",
         "/objects/0/a~1b: the key \"a/b\" is written twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto errors = validate_scene_text(c.text, "twice.json");
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        EXPECT_EQ(errors[0], "twice.json: " + c.fragment);
        LogCapture log;
        EXPECT_FALSE(build_scene_text(engine, c.text, "twice.json", "Twice"));
        const std::vector<std::string> lines = log.lines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], "error: twice.json: " + c.fragment);
        EXPECT_EQ(lines[1], "error: twice.json: scene not loaded");
    }
    // The same key in two different objects is no slip.
    EXPECT_TRUE(
        validate_scene_text(R"({"objects": [{"name": "A"}, {"name": "B"}]})", "ok.json").empty());
    EXPECT_TRUE(journal.empty());
}

TEST_F(SceneBadFiles, TheLargestDecimalsAFloatHoldsStillLoad) {
    EXPECT_TRUE(build_scene_text(engine,
                                 one_probe(R"({"speed": -3.4e38, "offset": [3.4e38, 0, 1e-40]})"),
                                 "edge.json", "Edge"));
    const Probe* p = engine.find("A")->get_component<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->speed, -3.4e38f);
    EXPECT_FLOAT_EQ(p->offset.x, 3.4e38f);
}

// Every cut of a real scene file is refused as one "not JSON" line with its line and column.
TEST_F(SceneBadFiles, AFileCutShortAnywhereIsOneNotJsonLine) {
    const std::string whole = read_text(POLICE_TEST_CONTENT_DIR "/scenes/splash.json");
    ASSERT_GT(whole.size(), 500u);
    const std::size_t end = whole.find_last_not_of(" \n");
    for (std::size_t cut = 0; cut < end; cut += 7) {
        const auto errors = validate_scene_text(whole.substr(0, cut), "cut.json");
        ASSERT_EQ(errors.size(), 1u) << "cut at " << cut;
        EXPECT_TRUE(errors[0].starts_with("cut.json: not JSON: ")) << errors[0];
        EXPECT_NE(errors[0].find("line "), std::string::npos) << errors[0];
    }
}

// Noise, or a real file with bytes flipped: refused or loaded, but never a crash, and a
// refusal always names the file.
TEST_F(SceneBadFiles, NoiseAndFlippedBytesAreRefusedWithTheFileNamed) {
    const std::string whole = read_text(POLICE_TEST_CONTENT_DIR "/scenes/splash.json");
    std::mt19937 rng(7);
    for (int round = 0; round < 300; ++round) {
        std::string text;
        if (round % 2 == 0) {
            text.resize(rng() % 400);
            for (char& c : text) c = static_cast<char>(rng());
        } else {
            text = whole;
            for (int flips = 0; flips < 3; ++flips)
                text[rng() % text.size()] = "{}[],:\"0-e.tnx\\ "[rng() % 16];
        }
        const auto errors = validate_scene_text(text, "noise.json");
        if (round % 2 == 0) {
            EXPECT_FALSE(errors.empty()) << "round " << round;
        }
        for (const std::string& e : errors) EXPECT_TRUE(e.starts_with("noise.json: ")) << e;
    }
}

TEST_F(SceneBadFiles, APathThatIsNoFileIsOneLineNamingIt) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "scene_bad_files";
    std::filesystem::create_directories(dir / "folder.json");
    for (const std::filesystem::path& p :
         {dir / "folder.json", dir / "missing.json", std::filesystem::path("/dev/zero")}) {
        const auto errors = validate_scene_file(p);
        ASSERT_EQ(errors.size(), 1u) << p;
        EXPECT_EQ(errors[0], p.string() + ": cannot read the file");
        LogCapture log;
        EXPECT_FALSE(build_scene_file(engine, p, "Bad"));
        const std::vector<std::string> lines = log.lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], "error: " + p.string() + ": cannot read the file; scene not loaded");
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
