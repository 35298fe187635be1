// A sound scene file builds whole: objects, hierarchy, every field kind, references in any
// direction, bindings that call, and creation that sees the finished scene.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/scenefile/scene_file.hpp"
#include "test_types.hpp"

using namespace engine;
using namespace scenetest;

namespace {

// The probe comes first and points at objects the file describes after it.
const char* const kScene = R"({
  "scene": "Test",
  "objects": [
    { "id": "probe", "name": "Probe",
      "components": [ { "type": "Probe", "fields": {
          "flag": true, "count": -7, "speed": 2, "label": "go", "offset": [1, 2.5, -3],
          "other": "#later", "target": "#t", "base": "#d",
          "numbers": [1, 2, 2147483647], "others": ["#t", null, "#later"],
          "parts": [ { "label": "door", "amount": 2, "where": "#t" }, { "label": "roof" } ],
          "on_click": { "target": "#t", "component": "Target", "operation": "Hit", "argument": 3 },
          "clicks": [
            { "target": "#t", "component": "Target", "operation": "Say", "argument": "hello" },
            { "target": "#t", "component": "Target", "operation": "Scale", "argument": 4 },
            { "target": "#t", "component": "Target", "operation": "Ping" } ],
          "even": 4 } } ] },
    { "id": "t", "name": "Target", "tag": "Enemy", "layer": 5,
      "transform": { "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2] },
      "components": [ { "type": "Target" } ],
      "children": [
        { "name": "Sleeping", "active": false, "components": [ { "type": "Target" } ] },
        { "name": "Off", "components": [ { "type": "Target", "enabled": false } ] } ] },
    { "id": "d", "name": "Derived", "components": [ { "type": "Derived" } ] },
    { "id": "later", "name": "Later", "components": [ { "type": "Target" } ] }
  ]
})";

// Each test gets a fresh Engine and builds into it. The component types and the journal live
// outside the engine, so SetUp has to bring them to a known state itself.
class SceneBuild : public ::testing::Test {
protected:
    void SetUp() override {
        // Scene files name components by type, so the types must be registered before a text that
        // uses them is built.
        register_test_types();
        // The journal is shared by the tests in this process; lines left by an earlier test would
        // break the exact comparisons below.
        journal.clear();
    }
    Engine engine;
};

TEST_F(SceneBuild, EveryFieldKindIsSetAndEveryReferenceResolved) {
    // No scene name is passed here, so the one in the file, "Test", is used. The creation test
    // passes the name as a fourth argument instead.
    ASSERT_TRUE(build_scene_text(engine, kScene, "test.json"));
    EXPECT_EQ(engine.scene_name(), "Test") << "named by the file when the caller gives no name";

    auto* probe = engine.find("Probe")->get_component<Probe>();
    SceneObject* target = engine.find("Target");
    SceneObject* later = engine.find("Later");
    ASSERT_TRUE(probe && target && later);
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->count, -7);
    EXPECT_FLOAT_EQ(probe->speed, 2.0f);
    EXPECT_EQ(probe->label, "go");
    EXPECT_EQ(probe->offset, glm::vec3(1, 2.5f, -3));
    EXPECT_EQ(probe->other.get(), later);
    // The file writes "#t" for this field and for object fields alike. The field's own type
    // decides what is stored: here the Target component on that object, not the object itself.
    EXPECT_EQ(probe->target.get(), target->get_component<Target>());
    EXPECT_EQ(probe->base.get(), engine.find("Derived")->get_component<Base>())
        << "a derived type serves";
    // 2147483647 is the largest 32-bit integer and must be accepted; errors_test.cpp checks that
    // one more is refused.
    EXPECT_EQ(probe->numbers, (std::vector<int>{1, 2, 2147483647}));
    ASSERT_EQ(probe->others.size(), 3u);
    EXPECT_EQ(probe->others[0].get(), target);
    // A null in a list of references keeps its slot as an empty reference, so "#later" stays at
    // index 2 and the size is 3.
    EXPECT_FALSE(probe->others[1]);
    EXPECT_EQ(probe->others[2].get(), later);
    ASSERT_EQ(probe->parts.size(), 2u);
    EXPECT_EQ(probe->parts[0].label, "door");
    EXPECT_EQ(probe->parts[0].amount, 2);
    EXPECT_EQ(probe->parts[0].where.get(), target);
    EXPECT_EQ(probe->parts[1].label, "roof");
    // The second part leaves out "where", so its reference stays empty.
    EXPECT_FALSE(probe->parts[1].where);
    EXPECT_EQ(probe->even.value, 4);

    // Bindings call the operation on the target with the argument the file gave.
    auto* t = target->get_component<Target>();
    probe->on_click.invoke();
    probe->on_click.invoke();
    // Hit is bound with the argument 3 and invoked twice, so hits goes from 0 to 3 to 6. A binding
    // can be invoked again without being used up.
    EXPECT_EQ(t->hits, 6);
    // The three bindings carry a string, a number and no argument, so each way of passing one is
    // exercised.
    for (const Binding& b : probe->clicks) b.invoke();
    EXPECT_EQ(t->said, "hello");
    EXPECT_FLOAT_EQ(t->scale, 4.0f) << "an integer argument serves a float operation";
    EXPECT_TRUE(t->pinged);

    EXPECT_EQ(target->tag(), "Enemy");
    EXPECT_EQ(target->layer(), 5);
    EXPECT_EQ(target->local_position(), glm::vec3(1, 2, 3));
    EXPECT_NEAR(target->local_euler_angles().y, 90.0f, 1e-3f);
    EXPECT_EQ(target->local_scale(), glm::vec3(2, 2, 2));
    // The file gives Later no "tag", so this is the default.
    EXPECT_EQ(later->tag(), "Untagged");
    ASSERT_EQ(target->child_count(), 2u);
    EXPECT_EQ(target->child(0)->name(), "Sleeping");
    EXPECT_EQ(target->child(1)->name(), "Off");
    // Only Probe, Target, Derived and Later are roots; Sleeping and Off hang under Target and are
    // not counted.
    EXPECT_EQ(engine.roots().size(), 4u);
}

// A binding to a type's instance calls whichever one is published when the button is pressed,
// and says so when none is.
TEST_F(SceneBuild, ABindingToTheInstanceCallsThePublishedOne) {
    ASSERT_TRUE(build_scene_text(engine, R"({"objects": [
      {"name": "Probe", "components": [ { "type": "Probe", "fields": {
          "on_click": { "instance": true, "component": "Manager", "operation": "Ping" } } } ] } ]})",
                                 "test.json"));
    const Binding& click = engine.find("Probe")->get_component<Probe>()->on_click;
    // With the instance null the build has already succeeded: the binding looks for a Manager when
    // it is invoked, not when the scene is built.
    Manager::instance = nullptr;
    LogCapture log;
    click.invoke();
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{"error: binding to Manager.Ping: no Manager is running"});

    auto* manager = engine.create_object("Kept")->add_component<Manager>();
    // The same binding, untouched since the failed call, now reaches the manager made after the
    // build.
    Manager::instance = manager;
    click.invoke();
    EXPECT_EQ(manager->calls, 1);
    // The pointer is static and outlives this test's engine, so it must not be left aimed at a
    // component of that engine.
    Manager::instance = nullptr;
}

TEST_F(SceneBuild, CreationRunsInSceneOrderOnceTheWholeSceneExists) {
    ASSERT_TRUE(build_scene_text(engine, kScene, "test.json", "Test"));
    // Probe is the first to be created and Later the last, so Probe can see Later only if all
    // objects are made before creation starts.
    EXPECT_TRUE(engine.find("Probe")->get_component<Probe>()->saw_later);
    // Parents before children, in file order; an inactive object creates nothing.
    EXPECT_EQ(journal, (std::vector<std::string>{"create Probe", "create Target", "create Off",
                                                 "create Later"}));

    auto* sleeping = engine.find("Sleeping")->get_component<Target>();
    auto* off = engine.find("Off")->get_component<Target>();
    EXPECT_FALSE(engine.find("Sleeping")->active_self());
    EXPECT_FALSE(sleeping->created());
    EXPECT_TRUE(off->created()) << "creation does not wait for the component to be enabled";
    EXPECT_FALSE(off->enabled());
    // One frame is enough to start an enabled component, as Later shows, so Off not having started
    // comes from its being disabled.
    engine.frame(0.02);
    EXPECT_FALSE(off->started());
    EXPECT_TRUE(engine.find("Later")->get_component<Target>()->started());
}

TEST_F(SceneBuild, ValidatingAParsedFileBuildsNothing) {
    const auto doc = nlohmann::json::parse(kScene);
    EXPECT_TRUE(validate_scene(doc, "test.json").empty());
    EXPECT_EQ(engine.object_count(), 0u);
    EXPECT_TRUE(journal.empty());
    // The document that was validated is built as it is, with no second parse.
    ASSERT_TRUE(build_scene(engine, doc, "test.json"));
    // Four roots plus the two children of Target make six; the inactive Sleeping counts too.
    EXPECT_EQ(engine.object_count(), 6u);
}

}  // namespace
