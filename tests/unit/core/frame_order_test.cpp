// The frame order and lifecycle rules, seen through components that write down every hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"

using namespace engine;

namespace {

// Components append a line to this shared journal from every hook, and the tests compare it with
// the expected sequence after running frames of chosen length. SetUp empties it for each test, and
// tests empty it again to drop entries from their own preparation. Time moves only through
// engine.frame, so schedules and fixed steps can be worked out by hand.
std::vector<std::string> journal;

class Recorder : public Component {
public:
    // On a live object the creation hooks run inside add_component, before make() sets the label,
    // so they are logged as "r.create" and "r.enable". Objects made during a build and still
    // inactive log them later under their real label.
    std::string label = "r";
    void on_create() override { journal.push_back(label + ".create"); }
    void on_enable() override { journal.push_back(label + ".enable"); }
    void on_start() override { journal.push_back(label + ".start"); }
    void on_physics_step() override { journal.push_back(label + ".physics"); }
    void on_frame() override { journal.push_back(label + ".frame"); }
    void on_late_frame() override { journal.push_back(label + ".late"); }
    void on_disable() override { journal.push_back(label + ".disable"); }
    void on_destroy() override { journal.push_back(label + ".destroy"); }
    void Ping() { journal.push_back(label + ".Ping"); }
    void Pong() { journal.push_back(label + ".Pong"); }
    // schedule() finds operations by these names; a name not registered here, such as
    // "NoSuchOperation", makes it return false.
    static void describe(Describe<Recorder>& d) {
        d.operation("Ping", &Recorder::Ping).operation("Pong", &Recorder::Pong);
    }
};

Recorder* make(Engine& e, const std::string& label, SceneObject* parent = nullptr) {
    SceneObject* o = e.create_object(label, parent);
    auto* r = o->add_component<Recorder>();
    r->label = label;
    return r;
}

class FrameOrder : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    Engine engine;
};

TEST_F(FrameOrder, HooksRunInTheDocumentedOrder) {
    Recorder* a = make(engine, "a");
    a->schedule("Ping", 0.0);
    journal.clear();  // creation hooks run at add time for a live object; checked elsewhere
    // 0.02 s is exactly one fixed step, so one physics entry appears. The call with zero delay
    // runs after the frame hook and before the late one.
    engine.frame(0.02);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a.start", "a.physics", "a.frame", "a.Ping", "a.late"}));
}

TEST_F(FrameOrder, CreationWaitsForFirstActivationAndStartForTheNextFrame) {
    // Between begin_build and end_build the parent can be switched off before the child's creation
    // hooks would run.
    engine.begin_build();
    SceneObject* parent = engine.create_object("p");
    parent->set_active(false);
    Recorder* child = make(engine, "c", parent);
    engine.end_build();
    EXPECT_TRUE(journal.empty()) << "an object never active creates nothing";
    // Frames of 0.001 s add up to far less than one 0.02 s step, which is why no physics entry
    // appears in the list expected after activation.
    engine.frame(0.001);
    EXPECT_TRUE(journal.empty());

    parent->set_active(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.create", "c.enable"}));
    journal.clear();
    engine.frame(0.001);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.start", "c.frame", "c.late"}));
    journal.clear();

    // Only the first of these three calls logs anything. Switching the parent off finds the child
    // already disabled, and enabling the child under an inactive parent has no effect until the
    // parent returns.
    child->set_enabled(false);
    parent->set_active(false);
    child->set_enabled(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.disable"}))
        << "enable waits for the object to be active";
    journal.clear();
    parent->set_active(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.enable"})) << "creation runs only once";
}

TEST_F(FrameOrder, FixedStepsComeFromScaledTime) {
    make(engine, "a");
    // A frame of no length gets on_start out of the way without advancing the clock.
    engine.frame(0.0);
    journal.clear();
    // Sixty frames make 1 s, which holds 50 steps of 0.02 s. A frame lasts about 0.0167 s, so the
    // first is too short for a step and the remainder must carry over.
    for (int i = 0; i < 60; ++i) engine.frame(1.0 / 60.0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.physics"), 50);
    journal.clear();
    engine.set_time_scale(0.0);
    // At scale 0 this second of real time adds no scaled time, so no step falls due.
    engine.frame(1.0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.physics"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.frame"), 1)
        << "frames still run when paused";
}

TEST_F(FrameOrder, SchedulingTiesCatchUpCancelAndPause) {
    Recorder* a = make(engine, "a");
    Recorder* b = make(engine, "b");
    engine.frame(0.0);
    journal.clear();
    // b is scheduled first although a was created first, so the expected result shows that ties
    // follow the order of scheduling and not of creation.
    b->schedule("Pong", 0.5);
    a->schedule("Ping", 0.5);
    a->schedule_repeating("Pong", 0.1, 0.2);
    // One long frame must catch up on every call due by 0.55 s; the next repeat, at 0.7, is left
    // out. The filter below looks for ".P" with a capital, which skips hooks such as "a.physics".
    engine.frame(0.55);
    std::vector<std::string> calls;
    for (auto& j : journal)
        if (j.find(".P") != std::string::npos) calls.push_back(j);
    // Repeats at 0.1, 0.3 and 0.5; the ties at 0.5 in scheduling order.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Pong", "a.Pong", "b.Pong", "a.Ping", "a.Pong"}));
    // The two single calls are spent, but a repeating one stays scheduled until it is cancelled.
    EXPECT_TRUE(a->is_scheduled("Pong"));
    a->cancel("Pong");
    EXPECT_FALSE(a->is_scheduled("Pong"));
    EXPECT_FALSE(a->schedule("NoSuchOperation", 1.0));

    journal.clear();
    b->schedule("Ping", 0.1);
    engine.set_time_scale(0.0);
    // Five seconds pass at scale 0 without bringing the call closer. Once the scale is 1 again, a
    // frame of 0.1 s reaches its delay exactly, and that counts as due.
    engine.frame(5.0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.Ping"), 0);
    engine.set_time_scale(1.0);
    engine.frame(0.1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.Ping"), 1);
}

TEST_F(FrameOrder, DestroyCancelsCallsDueTheSameFrameAndEmptiesHandles) {
    Recorder* a = make(engine, "a");
    Recorder* b = make(engine, "b");
    engine.frame(0.0);
    journal.clear();
    b->schedule("Ping", 0.1);
    ObjectRef handle = b->object();
    ComponentRef<Recorder> typed = b;
    engine.destroy(b->object());
    EXPECT_TRUE(handle) << "removal waits for the end of the frame";
    // The frame runs past the 0.1 s at which Ping was due, so its absence comes from the destroy
    // call and not from too short a wait.
    engine.frame(0.2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.Ping"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.destroy"), 1);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(typed);
    typed->Ping();  // lands on a stand-in: logs, no crash
    handle->set_active(false);
    (void)a;
}

}  // namespace
