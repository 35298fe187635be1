// Street props knocked by the police car (hidden 3 s later) and by anything carrying
// Props_Collision (hidden 2 s later, and set tumbling): each prop goes at its own time, so a
// prop knocked just before another no longer stays for ever.
#include "chase_world.hpp"
#include "game/actors/chase/Props_Collision.hpp"

using namespace chase_test;

namespace {

struct Knocker {
    const char* name;
    bool police_car;  // else an object carrying Props_Collision
    double delay;
};
void PrintTo(const Knocker& c, std::ostream* os) {
    *os << c.name;
}

class KnockedProps : public ChaseWorld, public ::testing::WithParamInterface<Knocker> {
protected:
    SceneObject* prop(const std::string& name, const std::string& tag = "props") {
        SceneObject* p = engine.create_object(name);
        p->set_tag(tag);
        p->add_component<engine::Rigidbody>()->set_is_kinematic(true);
        return p;
    }
    bool kinematic(SceneObject* p) { return p->get_component<engine::Rigidbody>()->is_kinematic(); }
};

TEST_P(KnockedProps, EachPropIsHiddenAtItsOwnTime) {
    const Knocker& k = GetParam();
    begin(1);
    SceneObject* knocker = car;
    if (!k.police_car) {
        knocker = engine.create_object("Truck");
        knocker->add_component<Props_Collision>();
    }
    SceneObject* first = prop("bin");
    SceneObject* second = prop("sign");
    SceneObject* third = prop("cone");
    finish();

    const double t0 = engine.time();
    engine::dispatch_contact(*knocker, *first, true);
    run_to(t0 + 1.0);
    engine::dispatch_contact(*knocker, *second, true);
    engine::dispatch_contact(*knocker, *third, true);
    engine.destroy(third);  // gone before its time: nothing to hide, nothing to say
    EXPECT_EQ(kinematic(first), k.police_car) << "only Props_Collision sets a prop tumbling";

    run_to(t0 + k.delay - 0.02);
    EXPECT_TRUE(first->active_self());
    run_to(t0 + k.delay + 0.02);
    EXPECT_FALSE(first->active_self()) << "hidden " << k.delay << " s after its own contact";
    EXPECT_TRUE(second->active_self());
    run_to(t0 + 1.0 + k.delay - 0.02);
    EXPECT_TRUE(second->active_self());
    run_to(t0 + 1.0 + k.delay + 0.02);
    EXPECT_FALSE(second->active_self());
    EXPECT_TRUE(errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Knockers, KnockedProps,
                         ::testing::Values(Knocker{"police_car", true, 3.0},
                                           Knocker{"Props_Collision", false, 2.0}),
                         [](const ::testing::TestParamInfo<Knocker>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(KnockedProps, ObjectsThatAreNotPropsAreLeftStanding) {
    begin(1);
    SceneObject* knocker = engine.create_object("Truck");
    knocker->add_component<Props_Collision>();
    SceneObject* wall = prop("wall", "Untagged");
    finish();
    engine::dispatch_contact(*knocker, *wall, true);
    engine::dispatch_contact(*car, *wall, true);
    run_for(4.0);
    EXPECT_TRUE(wall->active_self());
    EXPECT_TRUE(kinematic(wall));
}

}  // namespace
