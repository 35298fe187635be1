// A scene file with an authoring error loads nothing: each error is one line naming the
// file and the JSON path, and the scene that was running stays exactly as it was.
#include <gtest/gtest.h>

#include <string>

#include "engine/scenefile/scene_file.hpp"
#include "test_types.hpp"

using namespace engine;
using namespace scenetest;

namespace {

// Feeds faulty scene texts to build_scene_text and validate_scene_text and compares the error
// lines that come back. SceneErrors first builds this small sound scene, so each failed build has
// a running scene it could damage. The table in kCases drives the main test, one build per case
// against the same engine, and with_probe and probe_path supply the matching text and JSON path
// for faults inside a component's fields. The remaining tests cover how errors add up: several in
// one file, the cap on logged lines, errors that follow from another one, and very deep nesting.
const char* const kRunning = R"({"objects": [
  {"name": "Kept", "components": [{"type": "Target"}]}]})";

// Wraps the components of one object named "A" next to the objects bindings aim at.
std::string with_probe(const std::string& fields) {
    // The order of the three objects matters, because probe_path counts on it: T is /objects/0,
    // Plain is /objects/1 and A is /objects/2. T carries a Target and Plain has no components, so
    // "#t" is a good aim for a Target reference and "#plain" is one that exists but lacks the
    // component. The argument must be the whole JSON value of "fields", braces included.
    return R"({"objects": [
      {"id": "t", "name": "T", "components": [{"type": "Target"}]},
      {"id": "plain", "name": "Plain"},
      {"name": "A", "components": [{"type": "Probe", "fields": )" +
           fields + "}]}]}";
}
// Gives the path of a field on the Probe that with_probe places, with the ": " that ends it.
// Nested places are written with slashes, so "parts/0/where" becomes
// "/objects/2/components/0/fields/parts/0/where: ".
std::string probe_path(const std::string& field) {
    return "/objects/2/components/0/fields/" + field + ": ";
}

// The texts are std::string rather than const char* because many of them are put together by
// with_probe and probe_path when the table is initialised.
struct Case {
    const char* what;
    std::string text;
    std::string fragment;  // expected in one error line, after "bad.json: "
};

// Numeric cases sit right at the limits: layers run from 0 to 31, so 32 and -1 are tried, and
// 2147483648 and -2147483649 are each one step outside the 32-bit range. Lines and columns count
// from 1, so in the first case the stray } on the second line is at column 12, after two spaces.
// The "no objects" text names its scene "Bad", the name the test loads it under, so the missing
// list is what is left to report. A path of "/" stands for the whole document.
const Case kCases[] = {
    {"not JSON", "{\"objects\": [\n  {\"name\": }\n]}", "not JSON: line 2, column 12"},
    {"empty file", "", "not JSON: line 1, column 1"},
    {"top level not an object", "[]", "/: expected an object with an \"objects\" list, got a list"},
    {"no objects", R"({"scene": "Bad"})", "/: no \"objects\" list"},
    {"objects not a list", R"({"objects": {}})",
     "/objects: expected a list of objects, got an object"},
    {"unknown top-level key", R"({"objects": [], "object": []})",
     "/object: unknown key \"object\""},
    {"scene named otherwise", R"({"scene": "Other", "objects": []})",
     "/scene: this file is scene \"Other\", but it is loaded as \"Bad\""},
    {"object not an object", R"({"objects": [7]})",
     "/objects/0: expected an object, got an integer"},
    {"unknown key on an object", R"({"objects": [{"name": "A", "colour": 1}]})",
     "/objects/0/colour: unknown key \"colour\" on an object"},
    {"missing name", R"({"objects": [{"id": "a"}]})", "/objects/0: an object needs a \"name\""},
    {"name not a string", R"({"objects": [{"name": 3}]})",
     "/objects/0/name: expected a string, got an integer"},
    {"tag not a string", R"({"objects": [{"name": "A", "tag": true}]})",
     "/objects/0/tag: expected a string"},
    {"active not a bool", R"({"objects": [{"name": "A", "active": 1}]})",
     "/objects/0/active: expected true or false, got an integer"},
    {"layer too high", R"({"objects": [{"name": "A", "layer": 32}]})",
     "/objects/0/layer: layer 32 is outside 0..31"},
    {"layer negative", R"({"objects": [{"name": "A", "layer": -1}]})",
     "/objects/0/layer: layer -1 is outside 0..31"},
    {"layer not an integer", R"({"objects": [{"name": "A", "layer": 1.5}]})",
     "/objects/0/layer: expected an integer from 0 to 31, got a decimal"},
    {"duplicate id",
     R"({"objects": [{"id": "a", "name": "A"}, {"name": "B", "children": [{"id": "a", "name": "C"}]}]})",
     "/objects/1/children/0/id: duplicate id \"a\" (first used at /objects/0)"},
    {"id with a hash", R"({"objects": [{"id": "#a", "name": "A"}]})",
     "/objects/0/id: an id is a non-empty name"},
    {"non-root survives",
     R"({"objects": [{"name": "A", "children": [{"name": "B", "survives": true}]}]})",
     "/objects/0/children/0/survives: only a root object can survive scene loads"},
    {"bad transform key", R"({"objects": [{"name": "A", "transform": {"positon": [0, 0, 0]}}]})",
     "/objects/0/transform/positon: unknown key \"positon\" in a transform"},
    {"short position", R"({"objects": [{"name": "A", "transform": {"position": [0, 0]}}]})",
     "/objects/0/transform/position: expected a vector [x, y, z] of three numbers"},
    {"components not a list", R"({"objects": [{"name": "A", "components": {}}]})",
     "/objects/0/components: expected a list of components, got an object"},
    {"unknown key on a component",
     R"({"objects": [{"name": "A", "components": [{"type": "Target", "enabld": false}]}]})",
     "/objects/0/components/0/enabld: unknown key \"enabld\" on a component"},
    {"component without a type", R"({"objects": [{"name": "A", "components": [{}]}]})",
     "/objects/0/components/0: a component needs a \"type\""},
    {"unknown component type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
     "/objects/0/components/0/type: unknown component type \"Nope\""},
    {"children not a list", R"({"objects": [{"name": "A", "children": 1}]})",
     "/objects/0/children: expected a list of objects, got an integer"},
    {"unknown field", with_probe(R"({"speeed": 1})"),
     probe_path("speeed") + "Probe has no field \"speeed\""},
    {"static field", with_probe(R"({"shared": 1})"),
     probe_path("shared") + "\"shared\" is a static field of Probe and cannot be set from a scene"},
    {"string for an integer", with_probe(R"({"count": "three"})"),
     probe_path("count") + "expected an integer, got a string"},
    {"decimal for an integer", with_probe(R"({"count": 1.5})"),
     probe_path("count") + "expected an integer, got a decimal"},
    {"integer above 32 bits", with_probe(R"({"count": 2147483648})"),
     probe_path("count") + "integer 2147483648 is outside the 32-bit range"},
    {"integer below 32 bits", with_probe(R"({"count": -2147483649})"),
     probe_path("count") + "integer -2147483649 is outside the 32-bit range"},
    {"string for a bool", with_probe(R"({"flag": "yes"})"),
     probe_path("flag") + "expected true or false, got a string"},
    {"string for a number", with_probe(R"({"speed": "fast"})"),
     probe_path("speed") + "expected a number, got a string"},
    {"number for a string", with_probe(R"({"label": 5})"),
     probe_path("label") + "expected a string, got an integer"},
    {"bad vector", with_probe(R"({"offset": [1, "2", 3]})"),
     probe_path("offset") + "expected a vector [x, y, z]"},
    {"bad list element", with_probe(R"({"numbers": [1, "x"]})"),
     probe_path("numbers/1") + "expected an integer, got a string"},
    {"list not a list", with_probe(R"({"numbers": 1})"),
     probe_path("numbers") + "expected a list of an integer, got an integer"},
    {"unknown record field", with_probe(R"({"parts": [{"lable": "a"}]})"),
     probe_path("parts/0/lable") + "Part has no field \"lable\""},
    {"bad record value", with_probe(R"({"parts": [{"amount": "a"}]})"),
     probe_path("parts/0/amount") + "expected an integer"},
    {"setter refuses", with_probe(R"({"even": 3})"),
     probe_path("even") + "expected an even integer"},
    {"dangling object reference", with_probe(R"({"other": "#nobody"})"),
     probe_path("other") + "no object with id \"nobody\""},
    {"reference without hash", with_probe(R"({"other": "t"})"),
     probe_path("other") + "expected \"#id\" for an object, got \"t\""},
    {"dangling reference in a record", with_probe(R"({"parts": [{"where": "#gone"}]})"),
     probe_path("parts/0/where") + "no object with id \"gone\""},
    {"component reference to an object without it", with_probe(R"({"target": "#plain"})"),
     probe_path("target") + "\"#plain\" is object \"Plain\", which has no Target"},
    {"component reference to a base-less type", with_probe(R"({"base": "#t"})"),
     probe_path("base") + "\"#t\" is object \"T\", which has no Base"},
    {"binding not an object", with_probe(R"({"on_click": "#t"})"),
     probe_path("on_click") + "expected a binding"},
    {"binding without target",
     with_probe(R"({"on_click": {"component": "Target", "operation": "Ping"}})"),
     probe_path("on_click") + "a binding needs a \"target\""},
    {"binding to the instance of a type that publishes none",
     with_probe(R"({"on_click": {"instance": true, "component": "Target", "operation": "Ping"}})"),
     probe_path("on_click/instance") + "Target publishes no instance to bind to"},
    {"binding to both a target and the instance",
     with_probe(
         R"({"on_click": {"target": "#t", "instance": true, "component": "Target", "operation": "Ping"}})"),
     probe_path("on_click") + "a binding has either a \"target\" or \"instance\": true"},
    {"binding to a dangling target",
     with_probe(R"({"on_click": {"target": "#x", "component": "Target", "operation": "Ping"}})"),
     probe_path("on_click/target") + "no object with id \"x\""},
    {"binding unknown key",
     with_probe(
         R"({"on_click": {"target": "#t", "component": "Target", "operation": "Ping", "arg": 1}})"),
     probe_path("on_click/arg") + "unknown key \"arg\" in a binding"},
    {"binding unknown component",
     with_probe(R"({"on_click": {"target": "#t", "component": "Nope", "operation": "Ping"}})"),
     probe_path("on_click/component") + "unknown component type \"Nope\""},
    {"binding target lacks the component",
     with_probe(
         R"({"on_click": {"target": "#plain", "component": "Target", "operation": "Ping"}})"),
     probe_path("on_click/target") + "\"#plain\" is object \"Plain\", which has no Target"},
    {"binding unknown operation",
     with_probe(R"({"on_click": {"target": "#t", "component": "Target", "operation": "Hitt"}})"),
     probe_path("on_click/operation") + "Target has no operation \"Hitt\""},
    {"binding argument of the wrong type",
     with_probe(
         R"({"on_click": {"target": "#t", "component": "Target", "operation": "Hit", "argument": "3"}})"),
     probe_path("on_click/argument") + "Hit takes an integer, got a string"},
    {"binding decimal for an integer",
     with_probe(
         R"({"on_click": {"target": "#t", "component": "Target", "operation": "Hit", "argument": 0.5}})"),
     probe_path("on_click/argument") + "Hit takes an integer, got a decimal"},
    {"binding argument to a call without one",
     with_probe(
         R"({"clicks": [{"target": "#t", "component": "Target", "operation": "Ping", "argument": true}]})"),
     probe_path("clicks/0/argument") + "Ping takes no argument, got true or false"},
};

// The engine is made anew for each test, but within the table test it is shared by all cases. That
// works only because a failed build changes nothing; a case that did change the scene would make
// the later ones fail as well.
class SceneErrors : public ::testing::Test {
protected:
    void SetUp() override {
        register_test_types();
        ASSERT_TRUE(build_scene_text(engine, kRunning, "running.json", "Running"));
        // Cleared after the running scene is built, so the journal is empty when the tests start
        // and a single line in it means that a failed build created or destroyed something.
        journal.clear();
    }
    Engine engine;
};

TEST_F(SceneErrors, EachErrorIsNamedAndTheRunningSceneIsUntouched) {
    // Taken before the first bad build; comparing pointers later shows that the object was kept,
    // not destroyed and rebuilt under the same name.
    SceneObject* kept = engine.find("Kept");
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case keeps the lines of earlier cases out of the search.
        LogCapture log;
        // The scene name "Bad" is needed by the case whose file calls itself "Other": the mismatch
        // is between the file's name and this argument.
        EXPECT_FALSE(build_scene_text(engine, c.text, "bad.json", "Bad"));
        const std::vector<std::string> lines = log.lines();
        const std::string want = "error: bad.json: " + c.fragment;
        bool found = false;
        // The wanted text must open the line, not just occur in it, so the level, file name and
        // path are checked too. Any line may match, since one mistake can lead to more than one
        // error, and the fragment may leave out the end of a message.
        for (const std::string& line : lines) found = found || line.find(want) == 0;
        EXPECT_TRUE(found) << "wanted a line starting: " << want << "\ngot:\n"
                           << ::testing::PrintToString(lines);
        // The summary has to come after the errors. Only its beginning is compared because the
        // number of errors follows it.
        EXPECT_EQ(lines.back().rfind("error: bad.json: scene not loaded", 0), 0u) << lines.back();
        EXPECT_EQ(engine.scene_name(), "Running");
        // Just Kept may remain. Objects left over from a build that was given up halfway would
        // raise this count even if the scene's name had not changed.
        EXPECT_EQ(engine.object_count(), 1u);
        EXPECT_EQ(engine.find("Kept"), kept);
        EXPECT_TRUE(journal.empty()) << "nothing was made or destroyed";
    }
}

TEST_F(SceneErrors, EveryErrorOfAFileIsReportedUpToACap) {
    // Three different errors in one file: all three lines.
    std::vector<std::string> three = validate_scene_text(
        with_probe(R"({"count": "x", "other": "#nobody", "spead": 1})"), "bad.json");
    // The whole list is compared, so an extra or a missing error fails the test.
    // validate_scene_text returns the lines without the "error: " that the log puts in front.
    EXPECT_EQ(three, (std::vector<std::string>{
                         "bad.json: " + probe_path("count") + "expected an integer, got a string",
                         "bad.json: " + probe_path("other") + "no object with id \"nobody\"",
                         "bad.json: " + probe_path("spead") + "Probe has no field \"spead\""}));

    std::string many = R"({"objects": [)";
    // The comma goes before each object but the first, which keeps the JSON sound; the unknown key
    // "oops" is then the one mistake in each of the 60 objects.
    for (int i = 0; i < 60; ++i) many += std::string(i ? "," : "") + R"({"name": "A", "oops": 1})";
    many += "]}";
    LogCapture log;
    EXPECT_FALSE(build_scene_text(engine, many, "bad.json"));
    const std::vector<std::string> lines = log.lines();
    // 60 errors make 52 lines: the first 50 in full, one line for the 10 left out, and the
    // summary. Objects are numbered from 0, so the fiftieth error, lines[49], is about
    // /objects/49.
    ASSERT_EQ(lines.size(), 52u);
    EXPECT_EQ(lines[49], "error: bad.json: /objects/49/oops: unknown key \"oops\" on an object");
    EXPECT_EQ(lines[50], "error: bad.json: and 10 more errors");
    // The summary gives the full number of errors, not the number of lines printed.
    EXPECT_EQ(lines[51], "error: bad.json: scene not loaded (60 errors)");
}

// The object T has no Target only because its type is misspelt as "Targt". Reporting the reference
// "#t" too would send the reader to a line that is right. On an object whose component types are
// all known, as "#plain" in the table, the same kind of reference is an error.
TEST_F(SceneErrors, AnUnknownComponentIsNotBlamedAgainOnReferencesToIt) {
    const std::vector<std::string> errors = validate_scene_text(R"({"objects": [
        {"id": "t", "name": "T", "components": [{"type": "Targt"}]},
        {"name": "A", "components": [{"type": "Probe", "fields": {"target": "#t"}}]}]})",
                                                                "bad.json");
    EXPECT_EQ(errors,
              (std::vector<std::string>{
                  "bad.json: /objects/0/components/0/type: unknown component type \"Targt\""}));
}

TEST_F(SceneErrors, DeepNestingIsAnErrorNotACrash) {
    std::string deep = R"({"objects": [)";
    // Each level opens an object and its list of children, and the second loop closes both. The
    // text is therefore well-formed JSON and its depth of 5000 is the only thing wrong with it,
    // far past the limit of 64.
    for (int i = 0; i < 5000; ++i) deep += R"({"name": "N", "children": [)";
    for (int i = 0; i < 5000; ++i) deep += "]}";
    deep += "]}";
    const std::vector<std::string> errors = validate_scene_text(deep, "deep.json");
    // One error for the whole file, not one for each level past the limit.
    ASSERT_EQ(errors.size(), 1u);
    // The message is searched for anywhere in the line, because the path in front of it is left
    // unchecked here.
    EXPECT_NE(errors[0].find("objects are nested more than 64 deep"), std::string::npos)
        << errors[0];
}

}  // namespace
