// Which body owns which collider: compound parts, bodies added and removed at run time, and
// colliders moved to another parent.
#include "engine/core/object.hpp"
#include "physics_fixture.hpp"

using namespace engine;
using namespace physics_test;

namespace {

// Builds small scenes of boxes and rigidbodies, steps a running engine, and compares the journal
// of contact events or the final placements with what the layout must give. Boxes made as children
// of an object with a Rigidbody act as parts of that body, yet events carry the part's own name.
// The expected lists are exact, so the order of events matters as well as their content.
class Bodies : public PhysicsTest {};

TEST_F(Bodies, TheTouchingPartOfACompoundIsTheOneReported) {
    box("floor", {0, 0, 0}, {20, 1, 20});
    SceneObject* cart = engine.create_object("cart");
    cart->set_position({0, 3, 0});
    cart->add_component<Rigidbody>()->set_freeze_rotation(true);
    // With the cart at y = 3 this part's underside is at 3.0 and the rear one's at 2.5, so the
    // rear reaches the floor's top at 0.5 first.
    box("front", {0, 0, 0}, {1, 1, 1}, cart)->object()->set_local_position({-2, 0.5f, 0});
    box("rear", {0, 0, 0}, {1, 1, 1}, cart)
        ->object()
        ->set_local_position({2, 0, 0});  // the lower one

    ASSERT_TRUE(run_until_event(100));
    EXPECT_EQ(journal(), (Lines{"floor:begin:rear", "rear:begin:floor"}));
}

TEST_F(Bodies, PartsOfTwoCompoundsTouchingAreNamed) {
    auto make_cart = [&](const char* name, const char* left, const char* right, float y) {
        SceneObject* cart = engine.create_object(name);
        cart->set_position({0, y, 0});
        Rigidbody* rb = cart->add_component<Rigidbody>();
        rb->set_is_kinematic(true);
        box(left, {0, 0, 0}, {1, 1, 1}, cart)->object()->set_local_position({-3, 0, 0});
        box(right, {0, 0, 0}, {1, 1, 1}, cart)->object()->set_local_position({3, 0, 0});
        return cart;
    };
    make_cart("upper", "upper_left", "upper_right", 0.9f);
    SceneObject* lower = make_cart("lower", "lower_left", "lower_right", 0.0f);
    // The carts are 0.9 apart in height, so unit boxes above one another overlap by 0.1; lowering
    // this part by 5 leaves just the right-hand pair touching.
    lower->find_child("lower_left")->set_local_position({-3, -5, 0});  // only the right parts meet
    run(2);
    EXPECT_EQ(journal(), (Lines{"upper_right:begin:lower_right", "lower_right:begin:upper_right"}));
}

TEST_F(Bodies, RigidbodyAddedAtRunTimeTakesTheCollidersAndGivesThemBackWhenDisabled) {
    BoxCollider* crate = box("crate", {0, 10, 0});
    run(5);
    EXPECT_EQ(crate->object()->position().y, 10.0f) << "static: it hangs where it is";
    EXPECT_EQ(crate->attached_rigidbody(), nullptr);

    Rigidbody* rb = crate->object()->add_component<Rigidbody>();
    EXPECT_EQ(crate->attached_rigidbody(), rb);
    run(20);
    const float fallen = crate->object()->position().y;
    // Twenty steps of 0.02 s are 0.4 s, about 0.8 m of free fall, so the limit leaves some room.
    EXPECT_LT(fallen, 9.5f);

    rb->set_enabled(false);
    run(20);
    EXPECT_EQ(crate->object()->position().y, fallen) << "static again";
    EXPECT_EQ(world.body_count(), 0u);
}

TEST_F(Bodies, ColliderMovedUnderABodyBecomesPartOfIt) {
    box("floor", {0, 0, 0}, {20, 1, 20});
    SceneObject* cart = engine.create_object("cart");
    cart->set_position({0, 5, 0});
    Rigidbody* rb = cart->add_component<Rigidbody>();
    // Gravity stays off until the load is attached, so the cart is still level with it when the
    // parent changes.
    rb->set_use_gravity(false);
    BoxCollider* load = box("load", {3, 5, 0});
    run(2);
    EXPECT_EQ(journal(), Lines{});

    load->object()->set_parent(cart);
    rb->set_use_gravity(true);
    ASSERT_TRUE(run_until_event(100));
    EXPECT_EQ(journal(), (Lines{"floor:begin:load", "load:begin:floor"}));
    EXPECT_EQ(load->attached_rigidbody(), rb);
    EXPECT_NEAR(load->object()->position().x, 3.0f, 0.05f);
}

TEST_F(Bodies, CentreOfMassOffsetTurnsTheBodyAboutIt) {
    SceneObject* bar = engine.create_object("bar");
    bar->set_position({0, 5, 0});
    bar->add_component<BoxCollider>()->set_size({4, 0.2f, 0.2f});
    Rigidbody* rb = bar->add_component<Rigidbody>();
    rb->set_use_gravity(false);
    rb->set_center_of_mass({1, 0, 0});
    // Drag would slow the spin and leave the bar short of the half turn checked below.
    rb->set_angular_drag(0.0f);
    rb->set_angular_velocity({0, 3.14159265f, 0});  // half a turn per second about the offset point
    // Fifty steps of 0.02 s make one second, thus half a turn: the origin goes from x = 0 round x
    // = 1 to x = 2.
    run(50);
    EXPECT_NEAR(bar->position().x, 2.0f, 0.02f) << "the origin swung round the centre at x = 1";
    EXPECT_NEAR(bar->position().z, 0.0f, 0.02f);
}

}  // namespace
