// Objects: transforms, hierarchy, activation, handles, lookups and the static-state reset.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"

using namespace engine;

namespace {

// Compares by component within 1e-4, because placements pass through float trigonometry and seldom
// come back bit for bit. Angles are compared as plain numbers, so 360 would not match 0.
void expect_near(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST(Transform, HeadingFacesSinCos) {
    Engine world;
    SceneObject* o = world.create_object("car");
    for (float h : {0.0f, 30.0f, 90.0f, 200.0f}) {
        // Only the heading is set, in degrees about y. Heading 0 must face +z and heading 90 must
        // face +x. At 200 the angle must also read back as 200, not as the equal turn -160.
        o->set_euler_angles({0, h, 0});
        const float r = glm::radians(h);
        expect_near(o->forward(), {std::sin(r), 0, std::cos(r)});
        expect_near(o->euler_angles(), {0, h, 0});
    }
    // With all three angles non-zero, the round trip holds only if reading the angles undoes the
    // same order of turns that setting them applied.
    o->set_euler_angles({30, 45, 10});
    expect_near(o->euler_angles(), {30, 45, 10});
    // The target lies straight down -z, which is heading 180 because sin 180 is 0 and cos 180 is
    // -1. The earlier pitch of 30 and roll of 10 must be gone.
    o->look_at(o->position() + glm::vec3(0, 0, -5));
    expect_near(o->euler_angles(), {0, 180, 0});
}

TEST(Transform, ChildrenFollowParentsAndReparentingKeepsTheWorldPlace) {
    Engine world;
    SceneObject* parent = world.create_object("parent");
    SceneObject* child = world.create_object("child", parent);
    parent->set_position({10, 0, 0});
    parent->set_euler_angles({0, 90, 0});
    parent->set_local_scale({2, 2, 2});
    child->set_local_position({0, 0, 1});
    // The parent's scale turns (0, 0, 1) into (0, 0, 2), its heading of 90 swings that to (2, 0,
    // 0), and its position adds 10 to give 12.
    expect_near(child->position(), {12, 0, 0});
    expect_near(child->euler_angles(), {0, 90, 0});

    // Without a second argument, set_parent keeps the world placement and rewrites the local one,
    // so the child's own scale takes over the 2 it used to get from its parent.
    child->set_parent(nullptr);
    expect_near(child->position(), {12, 0, 0});
    expect_near(child->local_scale(), {2, 2, 2});
    child->set_parent(parent);
    // The same sum backwards: 12 - 10 leaves (2, 0, 0), undoing the turn gives (0, 0, 2), and
    // dividing by the scale gives (0, 0, 1).
    expect_near(child->local_position(), {0, 0, 1});
    EXPECT_EQ(parent->child(0), child);
    parent->set_parent(child);  // a cycle is refused
    EXPECT_EQ(parent->parent(), nullptr);
}

TEST(Objects, LookupsHandlesAndActivation) {
    Engine world;
    SceneObject* canvas = world.create_object("Canvas");
    SceneObject* hud = world.create_object("HUD", canvas);
    SceneObject* timer = world.create_object("Timer", hud);
    timer->set_tag("bike1");
    EXPECT_EQ(world.find_path("Canvas/HUD/Timer"), timer);
    EXPECT_EQ(world.find("Timer"), timer);
    EXPECT_EQ(world.find_with_tag("bike1"), timer);
    // Switching off an ancestor leaves the timer's own flag set, so active_self and
    // active_in_hierarchy must differ here.
    hud->set_active(false);
    EXPECT_FALSE(timer->active_in_hierarchy());
    EXPECT_TRUE(timer->active_self());
    EXPECT_EQ(world.find_with_tag("bike1"), nullptr) << "tag lookups see only active objects";
    EXPECT_EQ(world.find("Timer"), timer) << "name lookups see inactive ones too";

    ObjectRef ref = timer;
    world.destroy(hud);
    // The frame carries out the destruction, and a length of zero is enough. The timer goes with
    // its parent, which empties the handle and leaves Canvas as the one object counted.
    world.frame(0.0);
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.find_path("Canvas/HUD"), nullptr);
    EXPECT_EQ(world.object_count(), 1u);
}

// The defaults are deliberately neither zero nor empty, so a read that yields 7 and "fresh" can be
// told from one that yields zeroed memory.
class Tally : public Component {
public:
    int count = 7;
    std::string label = "fresh";
    static void describe(Describe<Tally>&) {}
};

// A call through an empty handle does nothing: what one empty handle wrote is not what another
// reads, for components and objects alike, whatever came before.
TEST(Objects, EmptyHandlesNeverCarryAValueFromOneToAnother) {
    Engine world;
    SceneObject* holder = world.create_object("Holder");
    ComponentRef<Tally> destroyed = holder->add_component<Tally>();
    ObjectRef gone = holder;
    world.destroy(holder);
    world.frame(0.0);
    ComponentRef<Tally> never_set;

    // Both handles are empty by now, one through destruction and one from never being set. If they
    // shared a writable object, 99 and "leaked" would show up in the reads below.
    destroyed->count = 99;
    destroyed->label = "leaked";
    EXPECT_EQ(never_set->count, 7);
    EXPECT_EQ(never_set->label, "fresh");
    EXPECT_EQ(destroyed->count, 7) << "not even the same handle reads it back";

    gone->set_active(false);
    gone->set_position({5, 6, 7});
    gone->set_name("leaked");
    ObjectRef unset;
    // An unset object handle reads as active, at the origin and named "(none)". Each of the three
    // writes above would change one of these answers if it were kept.
    EXPECT_TRUE(unset->active_self());
    EXPECT_EQ(unset->position(), glm::vec3(0.0f));
    EXPECT_EQ(unset->name(), "(none)");
}

class WithStatics : public Component {
public:
    static int counter;
    static ComponentRef<WithStatics> instance;
    void on_create() override { instance = this; }
    // Has to put back each static to the value it is defined with below. A static added to this
    // class needs a line here too, or its value would outlast the reset.
    static void reset_statics() {
        counter = 0;
        instance = nullptr;
    }
    static void describe(Describe<WithStatics>& d) {
        d.static_field("counter", &WithStatics::counter)
            .static_field("instance", &WithStatics::instance)
            .reset(&WithStatics::reset_statics);
    }
};
int WithStatics::counter = 0;
ComponentRef<WithStatics> WithStatics::instance;

TEST(Statics, ResetProcessClearsRegisteredStaticsAndTheRandomSequence) {
    // Registered before the reset, since reset_process clears the statics of registered types.
    register_type<WithStatics>();
    Engine world;
    WithStatics* w = world.create_object("w")->add_component<WithStatics>();
    WithStatics::counter = 7;
    EXPECT_EQ(type_of<WithStatics>().single_instance(), w);

    random_seed(5);
    const int first = random_range(0, 1000);
    reset_process();
    EXPECT_EQ(WithStatics::counter, 0);
    EXPECT_EQ(type_of<WithStatics>().single_instance(), nullptr);
    random_seed(5);
    // The draw is repeated after both a reset and a fresh seeding, so it must depend on the seed
    // alone and not on numbers drawn earlier.
    EXPECT_EQ(random_range(0, 1000), first) << "a seed always gives the same numbers";
    for (int i = 0; i < 200; ++i) {
        const int r = random_range(3, 6);
        // The upper bound is left out: range (3, 6) may give 3, 4 or 5. The loop checks the bounds
        // only, not that each value turns up.
        EXPECT_TRUE(r >= 3 && r < 6);
    }
}

}  // namespace

namespace {

TEST(ChangeList, ListsEachChangedObjectOnceAndOnlyWhenAsked) {
    Engine untracked;
    untracked.create_object("a")->set_position({1, 0, 0});
    // Starts with one null entry, so an empty result proves that take_changed replaces what the
    // vector held and does not append to it.
    std::vector<SceneObject*> out{nullptr};
    untracked.take_changed(out);
    EXPECT_TRUE(out.empty()) << "nothing is kept until something asks";

    Engine world;
    world.track_changes();
    SceneObject* a = world.create_object("a");
    SceneObject* b = world.create_object("b");
    SceneObject* c = world.create_object("c");
    a->set_position({1, 0, 0});
    a->set_local_euler_angles({0, 90, 0});
    b->set_parent(a);
    c->set_layer(4);
    c->set_layer(4);
    world.take_changed(out);
    // a is changed twice and c is given the same layer twice, yet each is listed once. Comparing
    // vectors fixes the order as well.
    EXPECT_EQ(out, (std::vector<SceneObject*>{a, b, c}));
    world.take_changed(out);
    EXPECT_TRUE(out.empty()) << "taken: a new list begins";

    a->set_position({2, 0, 0});
    b->set_position({0, 0, 3});
    c->set_local_scale({2, 2, 2});
    world.destroy(b);
    world.frame(0.01);  // b is freed at the end of the frame and leaves the list
    world.take_changed(out);
    EXPECT_EQ(out, (std::vector<SceneObject*>{a, c}));
}

}  // namespace

namespace {

// World placements are kept between reads: every change anywhere up the chain must show.
TEST(Transform, WorldPlacementFollowsEveryChangeUpTheChain) {
    Engine world;
    SceneObject* top = world.create_object("top");
    SceneObject* middle = world.create_object("middle", top);
    SceneObject* leaf = world.create_object("leaf", middle);
    leaf->set_local_position({1, 0, 0});
    expect_near(leaf->position(), {1, 0, 0});  // read once: kept

    top->set_position({0, 5, 0});
    expect_near(leaf->position(), {1, 5, 0});
    middle->set_local_euler_angles({0, 90, 0});
    // A heading of 90 turns the leaf's offset from (1, 0, 0) to (0, 0, -1), and top still lifts it
    // by 5.
    expect_near(leaf->position(), {0, 5, -1});
    top->set_local_scale({2, 2, 2});
    // Only the leaf's offset doubles, because middle sits at top's origin and top's own position
    // is not scaled by itself.
    expect_near(leaf->position(), {0, 5, -2});
    expect_near(leaf->lossy_scale(), {2, 2, 2});

    SceneObject* other = world.create_object("other");
    other->set_position({10, 0, 0});
    // Passing false keeps the local values instead of the world place. Middle lands on other at
    // (10, 0, 0) with its turn of 90, and the leaf's offset shrinks from 2 to 1 because top's
    // scale no longer applies.
    middle->set_parent(other, false);
    expect_near(leaf->position(), {10, 0, -1});
    expect_near(leaf->transform_point({0, 0, 1}), {11, 0, -1});
    expect_near(leaf->inverse_transform_point({11, 0, -1}), {0, 0, 1});
    const glm::quat turned = leaf->rotation();
    other->set_euler_angles({0, 90, 0});
    // The dot product of two equal unit quaternions is 1. A further turn of 90 degrees gives cos
    // 45, about 0.707 in size, far outside the margin.
    EXPECT_GT(std::fabs(glm::dot(turned, leaf->rotation()) - 1.0f), 1e-3f) << "the turn shows";
}

}  // namespace
