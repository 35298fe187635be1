// The station gates open while the police car is in front of them and close when it leaves.
#include "game/actors/chase/Gate_Check.hpp"
#include "chase_world.hpp"
#include "engine/media/animator.hpp"

using namespace chase_test;

namespace {

// Builds a trigger volume whose Gate_Check drives two gates. Each gate starts with its animator
// disabled and "close" true, so both an enabled animator and a false "close" can only result from
// the trigger events a test sends.
class Gates : public ChaseWorld {
protected:
    void SetUp() override {
        ChaseWorld::SetUp();
        begin(1);
        volume = engine.create_object("GateVolume");
        auto* check = volume->add_component<Gate_Check>();
        for (const char* name : {"left", "right"}) {
            SceneObject* gate = engine.create_object(name);
            auto* animator = gate->add_component<engine::Animator>();
            animator->set_enabled(false);  // the gates hold their authored pose
            animator->bools = {engine::AnimatorBool{"close", true}};
            animators.push_back(animator);
            // The list is filled before finish(), so the gates are already in place when the first
            // frame runs.
            check->gates.emplace_back(gate);
        }
        visitor = engine.create_object("Visitor");
        finish();
    }
    // Delivers the enter (true) or exit (false) event straight to the volume, so no car has to be
    // driven through it.
    void car_in(bool in) { engine::dispatch_trigger(*volume, *car, in); }

    SceneObject* volume = nullptr;
    SceneObject* visitor = nullptr;
    std::vector<engine::Animator*> animators;
};

// The second round starts from what the first left behind, animators enabled and "close" true, and
// so shows that the gates can be opened again after closing.
TEST_F(Gates, PoliceCarOpensOnEveryEntryAndClosesOnEveryExit) {
    for (int round = 0; round < 2; ++round) {
        car_in(true);
        for (engine::Animator* a : animators) {
            EXPECT_TRUE(a->enabled());
            EXPECT_FALSE(a->get_bool("close"));
        }
        car_in(false);
        for (engine::Animator* a : animators) {
            EXPECT_TRUE(a->enabled()) << "the state machine plays the gate shut";
            EXPECT_TRUE(a->get_bool("close"));
        }
    }
}

// One visitor is retagged for each case, so the tag is all that differs. Entries are tried while
// the gates are still untouched, where a wrong opening would show as an enabled animator.
TEST_F(Gates, OtherObjectsNeitherOpenNorClose) {
    for (const char* tag : {"trafic", "bike1", "public", "Untagged"}) {
        visitor->set_tag(tag);
        engine::dispatch_trigger(*volume, *visitor, true);
        for (engine::Animator* a : animators) EXPECT_FALSE(a->enabled()) << tag << " opened it";
    }
    // The gates must be open for the exit half: "close" is now false, so a wrong reaction to a
    // visitor leaving would turn it true.
    car_in(true);
    for (const char* tag : {"trafic", "bike1", "public", "Untagged"}) {
        visitor->set_tag(tag);
        engine::dispatch_trigger(*volume, *visitor, false);
        for (engine::Animator* a : animators)
            EXPECT_FALSE(a->get_bool("close")) << tag << " closed it";
    }
}

}  // namespace
