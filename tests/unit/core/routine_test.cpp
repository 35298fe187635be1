// Timed routines: waits in scaled time, started by name, dropped with their object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"

using namespace engine;

namespace {

// Each routine logs to steps between its waits, so the tests can tell how far it got.
class Sequence : public Component {
public:
    std::vector<std::string> steps;
    Routine Run() {
        steps.push_back("begin");
        co_await wait(0.5);
        steps.push_back("half");
        co_await wait(0.8);
        steps.push_back("end");
    }
    Routine SelfDeactivating() {
        co_await wait(0.1);
        object()->set_active(false);
        steps.push_back("after deactivate");  // still runs: the routine stops at its next wait
        co_await wait(0.1);
        steps.push_back("never");
    }
    static void describe(Describe<Sequence>& d) {
        d.routine("Run", &Sequence::Run).routine("SelfDeactivating", &Sequence::SelfDeactivating);
    }
};

class Routines : public ::testing::Test {
protected:
    // The zero-length frame takes the new component through one frame before any routine starts,
    // without using up game time.
    Sequence* make() {
        Sequence* s = world.create_object("s")->add_component<Sequence>();
        world.frame(0.0);
        return s;
    }
    void run(double seconds) {
        // The cast cuts off fractions, so 0.5 is added to round to the nearest frame: run(0.45)
        // gives 45 frames of 0.01.
        for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5); ++i) world.frame(0.01);
    }
    Engine world;
};

TEST_F(Routines, StartedByNameRunToEachWaitInScaledTime) {
    Sequence* s = make();
    s->type().operation("Run")->invoke(*s, Value());
    EXPECT_EQ(s->steps, (std::vector<std::string>{"begin"})) << "runs at once up to the first wait";
    run(0.45);
    EXPECT_EQ(s->steps.size(), 1u);
    // Brings the total to 0.55, just past the first wait of 0.5. The second wait then ends near
    // 1.3, which the later run(0.8) passes.
    run(0.1);
    EXPECT_EQ(s->steps.back(), "half");
    world.set_time_scale(0.0);
    run(5.0);
    EXPECT_EQ(s->steps.back(), "half") << "a time scale of 0 holds the wait";
    world.set_time_scale(1.0);
    run(0.8);
    EXPECT_EQ(s->steps.back(), "end");
    EXPECT_EQ(s->routine_count(), 0u);
}

TEST_F(Routines, DeactivationAndDestructionDropThemAtTheirWait) {
    Sequence* s = make();
    s->type().operation("SelfDeactivating")->invoke(*s, Value());
    run(0.5);
    EXPECT_EQ(s->steps, (std::vector<std::string>{"after deactivate"}));
    EXPECT_EQ(s->routine_count(), 0u);

    // Reactivated first, because a routine does not start on an inactive object.
    s->object()->set_active(true);
    s->type().operation("Run")->invoke(*s, Value());
    // From here s must not be used, since the frames that follow free it. That is why the last
    // check asks the world.
    world.destroy(s->object());
    run(2.0);  // must not resume a routine whose owner is gone
    EXPECT_EQ(world.object_count(), 0u);
}

TEST_F(Routines, NotStartedOnAnInactiveObject) {
    Sequence* s = make();
    s->object()->set_active(false);
    s->type().operation("Run")->invoke(*s, Value());
    // Not even "begin" is logged, so the start is refused before the routine's first step.
    EXPECT_TRUE(s->steps.empty());
}

}  // namespace
