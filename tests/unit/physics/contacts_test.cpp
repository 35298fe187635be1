// Solid contacts between bodies and the scenery, kinematic switching, compound bodies and the
// layer collision matrix, all through a running engine.
#include <cmath>

#include "engine/core/object.hpp"
#include "physics_fixture.hpp"

using namespace engine;
using namespace physics_test;

namespace {

// Brings boxes into and out of contact in a running engine and compares what their Recorder
// components heard with exact lists. A journal line reads listener, event, other object, so a
// contact between two recorded boxes gives one line from each side. Tests lay out colliders with
// box(), give some a Rigidbody with body(), whose second argument makes it kinematic, then advance
// with run() or run_until_event(). The journal grows until a test clears it, so a comparison
// covers everything since the last clear.
class Contacts : public PhysicsTest {};

TEST_F(Contacts, FallingBoxBeginsOncePerSpellOfTouchingAndBothSidesHear) {
    BoxCollider* floor = box("floor", {0, 0, 0}, {20, 1, 20});
    BoxCollider* crate = box("crate", {0, 3, 0});
    body(crate);

    ASSERT_TRUE(run_until_event(100));
    EXPECT_EQ(journal(), (Lines{"floor:begin:crate", "crate:begin:floor"}));
    const ContactInfo heard = crate->object()->get_component<Recorder>()->last;
    EXPECT_EQ(heard.other, floor->object());
    EXPECT_NEAR(heard.normal.y, 1.0f, 1e-3f)
        << "the normal points from the floor towards the crate";
    // The floor is 1 thick and centred on y = 0, so its top, where the two meet, is at 0.5.
    EXPECT_NEAR(heard.point.y, 0.5f, 0.05f);
    // Each side hears the normal that points towards itself, so the floor gets the crate's normal
    // reversed.
    EXPECT_NEAR(floor->object()->get_component<Recorder>()->last.normal.y, -1.0f, 1e-3f);

    run(100);  // resting: no more events
    EXPECT_EQ(journal().size(), 2u);
    // At rest the centre is half a box above the floor's top: 0.5 + 0.5 = 1.0.
    EXPECT_NEAR(crate->object()->position().y, 1.0f, 0.05f) << "the body wrote its placement back";

    crate->object()->set_position({0, 4, 0});  // lifted by hand
    run(1);
    EXPECT_EQ(journal(), (Lines{"floor:begin:crate", "crate:begin:floor", "floor:end:crate",
                                "crate:end:floor"}));
    // Cleared so that the second landing is compared alone; the extra steps after it would show
    // any repeated begin.
    journal().clear();
    ASSERT_TRUE(run_until_event(100));
    run(50);
    EXPECT_EQ(journal(), (Lines{"floor:begin:crate", "crate:begin:floor"})) << "the second landing";
}

TEST_F(Contacts, EventsOfOneStepComeInOrderOfColliderCreation) {
    box("floor", {0, 0, 0}, {20, 1, 20});
    // "first" comes first in the scene, but its collider is made after "second"'s.
    SceneObject* first = engine.create_object("first");
    SceneObject* second = engine.create_object("second");
    first->set_position({-3, 2, 0});
    second->set_position({3, 2, 0});
    // Colliders are added to second before first. Both boxes fall from the same height and so land
    // in the same step, which leaves creation order to decide the sequence.
    for (SceneObject* o : {second, first}) {
        o->add_component<Recorder>();
        o->add_component<BoxCollider>();
        o->add_component<Rigidbody>();
    }
    ASSERT_TRUE(run_until_event(100));
    EXPECT_EQ(journal(), (Lines{"floor:begin:second", "second:begin:floor", "floor:begin:first",
                                "first:begin:floor"}));
}

TEST_F(Contacts, EndsOfAStepComeBeforeItsBegins) {
    // The pair that will begin is made before the pair that will end, so creation order alone
    // would put the begin first. The expected list shows that ends still go ahead.
    box("post", {0, 0, 0});
    BoxCollider* arriving = box("arriving", {-5, 0, 0});
    body(arriving, true);
    box("pillar", {0, 10, 0});
    BoxCollider* leaving = box("leaving", {0.5f, 10, 0});
    body(leaving, true);
    run(1);
    ASSERT_EQ(journal(), (Lines{"pillar:begin:leaving", "leaving:begin:pillar"}));
    journal().clear();
    arriving->object()->set_position({0.5f, 0, 0});  // both in the same frame
    leaving->object()->set_position({5, 10, 0});
    run(1);
    EXPECT_EQ(journal(), (Lines{"pillar:end:leaving", "leaving:end:pillar", "post:begin:arriving",
                                "arriving:begin:post"}));
}

TEST_F(Contacts, SwitchingToKinematicStopsDeadAndBackLetsItFall) {
    BoxCollider* crate = box("crate", {0, 10, 0});
    Rigidbody* rb = body(crate);
    rb->set_velocity({5, 0, 0});
    run(10);
    // Ten steps at 5 m/s cover about 1 m, so the body was clearly moving before the switch.
    ASSERT_GT(crate->object()->position().x, 0.5f);

    rb->set_is_kinematic(true);
    EXPECT_EQ(rb->velocity(), glm::vec3(0.0f));
    EXPECT_EQ(rb->angular_velocity(), glm::vec3(0.0f));
    const glm::vec3 held = crate->object()->position();
    run(30);
    EXPECT_EQ(crate->object()->position(), held) << "held where it was, against gravity";
    EXPECT_EQ(rb->velocity(), glm::vec3(0.0f));
    rb->set_velocity({3, 0, 0});
    EXPECT_EQ(rb->velocity(), glm::vec3(0.0f)) << "a kinematic body's velocity is not written";

    rb->set_is_kinematic(false);
    // Half a second of free fall is about 1.2 m, enough to pass the 1 m limit below.
    run(25);
    const glm::vec3 now = crate->object()->position();
    EXPECT_LT(now.y, held.y - 1.0f) << "gravity acts again";
    EXPECT_NEAR(now.x, held.x, 1e-3f) << "from rest: the old velocity is gone";
}

TEST_F(Contacts, KinematicBodyFollowsItsObjectAndReportsItsVelocity) {
    BoxCollider* mover = box("mover", {0, 0, 0});
    Rigidbody* rb = body(mover, true);
    // This step settles the body at its starting place, so that the next one measures just the
    // move made by hand.
    run(1);
    mover->object()->set_position({0.1f, 0, 0});
    run(1);
    EXPECT_NEAR(rb->velocity().x, 5.0f, 1e-3f);  // 0.1 m in one 0.02 s step
    EXPECT_EQ(mover->object()->position(), glm::vec3(0.1f, 0, 0));
}

// Which pairs make events: a body (kinematic or dynamic) is needed on at least one side.
TEST_F(Contacts, OnlyPairsWithABodyOnOneSideAreReported) {
    // Solid pairs are expected to report begin and pairs with a trigger enter. Where one side
    // alone is a trigger its line comes first, as in b:enter:a, although a was made first.
    struct Case {
        const char* name;
        bool a_body, a_trigger, b_body, b_trigger;
        Lines expected;
    };
    // clang-format off
    const Case cases[] = {
        {"static and static",                       false, false, false, false, {}},
        {"static trigger and static",               false, true,  false, false, {}},
        {"static triggers",                         false, true,  false, true,  {}},
        {"kinematic and static",                    true,  false, false, false, {"a:begin:b", "b:begin:a"}},
        {"kinematic and static trigger",            true,  false, false, true,  {"b:enter:a", "a:enter:b"}},
        {"kinematic and kinematic",                 true,  false, true,  false, {"a:begin:b", "b:begin:a"}},
        {"kinematic trigger and kinematic trigger", true,  true,  true,  true,  {"a:enter:b", "b:enter:a"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taking down the previous round's pair can add lines of its own, so the journal is
        // emptied before each case.
        journal().clear();
        BoxCollider* a = box("a", {0, 0, 0});
        // Unit boxes with centres 0.5 apart overlap by half, so they touch from the first step
        // without having to move.
        BoxCollider* b = box("b", {0.5f, 0, 0});  // overlapping
        a->set_is_trigger(c.a_trigger);
        b->set_is_trigger(c.b_trigger);
        if (c.a_body) body(a, true);
        if (c.b_body) body(b, true);
        run(3);
        EXPECT_EQ(journal(), c.expected);
        // The count is of touching pairs, not of events: two journal lines go with a count of 1,
        // and a pair without a body is not counted at all.
        EXPECT_EQ(world.touching_count(), c.expected.empty() ? 0u : 1u);
        engine.destroy(a->object());
        engine.destroy(b->object());
        // The step lets the removal take effect before the next round puts new boxes with the same
        // names in the same place.
        run(1);
    }
}

TEST_F(Contacts, ColliderOnAChildMovesWithItsBodyAndReportsForIt) {
    box("floor", {0, 0, 0}, {20, 1, 20});
    SceneObject* car = engine.create_object("car");
    car->set_position({0, 3, 0});
    car->add_component<Recorder>();
    Rigidbody* rb = car->add_component<Rigidbody>();
    // Keeps the bumper 2 to the side of the car, which the checks on its x and the ray cast down
    // at x = 2 rely on.
    rb->set_freeze_rotation(true);
    BoxCollider* bumper = box("bumper", {0, 0, 0}, {1, 1, 1}, car);
    bumper->object()->set_local_position({2, 0, 0});

    ASSERT_TRUE(run_until_event(100));
    EXPECT_EQ(journal(), (Lines{"floor:begin:bumper", "bumper:begin:floor", "car:begin:floor"}))
        << "the collider's object, then the body's object; the floor hears of the collider's "
           "object";
    EXPECT_EQ(bumper->attached_rigidbody(), rb);
    run(30);
    EXPECT_NEAR(car->position().y, 1.0f, 0.05f) << "the body rests on its child's collider";
    EXPECT_NEAR(bumper->object()->position().x, 2.0f, 1e-3f);

    std::optional<RayHit> hit = world.raycast({2, 5, 0}, {0, -1, 0}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, bumper->object());
    // The hit names both levels: object is the child that holds the collider, root the car above
    // it.
    EXPECT_EQ(hit->root, car);
    EXPECT_EQ(hit->collider, bumper);
    // The resting bumper's top is at 1.5, so a ray from y = 5 travels 3.5.
    EXPECT_NEAR(hit->distance, 3.5f, 0.05f);
}

TEST_F(Contacts, DisablingAColliderEndsItsContactsForBothSides) {
    box("floor", {0, 0, 0}, {20, 1, 20});
    BoxCollider* crate = box("crate", {0, 1, 0});
    body(crate);
    // The crate starts with its underside exactly at the floor's top, so a few steps are enough
    // for the first contact.
    ASSERT_TRUE(run_until_event(10));
    journal().clear();
    crate->set_enabled(false);
    // Read with no step in between: disabling the collider has to report the ends at once, not on
    // the next step.
    EXPECT_EQ(journal(), (Lines{"floor:end:crate", "crate:end:floor"}));
    run(30);
    EXPECT_LT(crate->object()->position().y, 0.0f) << "without its collider it falls through";
    EXPECT_EQ(journal().size(), 2u);
}

TEST_F(Contacts, LayersTheMatrixKeepsApartPassThroughEachOther) {
    BoxCollider* floor = box("floor", {0, 0, 0}, {20, 1, 20});
    floor->object()->set_layer(8);
    BoxCollider* ghost = box("ghost", {-3, 2, 0});
    ghost->object()->set_layer(9);
    body(ghost);
    BoxCollider* crate = box("crate", {3, 2, 0});
    body(crate);
    // A static setting, not tied to one world object. The crate stays on its default layer and
    // serves as the control that does land.
    PhysicsWorld::set_layers_collide(8, 9, false);
    // Asked with the layers swapped, to show that the order of the two does not matter.
    EXPECT_FALSE(PhysicsWorld::layers_collide(9, 8));
    run(60);
    EXPECT_EQ(journal(), (Lines{"floor:begin:crate", "crate:begin:floor"}));
    EXPECT_LT(ghost->object()->position().y, -2.0f);
    EXPECT_NEAR(crate->object()->position().y, 1.0f, 0.05f);
}

TEST_F(Contacts, ColliderMadeBeforeTheWorldJoinsIt) {
    Engine other;
    SceneObject* floor = other.create_object("floor");
    floor->add_component<BoxCollider>()->set_size({20, 1, 20});
    SceneObject* crate = other.create_object("crate");
    crate->set_position({0, 2, 0});
    crate->add_component<BoxCollider>();
    crate->add_component<Rigidbody>();
    // The world is built after the objects and has to pick up what the engine already holds: two
    // colliders, but one body, as the floor has no Rigidbody. Being declared after the engine, it
    // is also destroyed before it.
    PhysicsWorld late(other);
    EXPECT_EQ(late.collider_count(), 2u);
    EXPECT_EQ(late.body_count(), 1u);
    // This engine is not the fixture's, so it is stepped directly, each frame lasting exactly one
    // fixed step.
    for (int i = 0; i < 80; ++i) other.frame(Engine::fixed_step);
    EXPECT_NEAR(crate->position().y, 1.0f, 0.05f);
}

TEST_F(Contacts, FieldWritesThroughReflectionAct) {
    BoxCollider* crate = box("crate", {0, 5, 0});
    Rigidbody* rb = body(crate);
    const TypeInfo& type = type_of<Rigidbody>();
    std::string error;
    // Writing the field must act on the simulation and not just store a value: the crate then
    // hangs at exactly 5.0.
    ASSERT_TRUE(type.field("is_kinematic")->set(rb, Value(true), error)) << error;
    run(10);
    EXPECT_EQ(crate->object()->position().y, 5.0f);
    ASSERT_TRUE(type.field("is_kinematic")->set(rb, Value(false), error));
    // The order matters, since a kinematic body ignores velocity writes; the field is set once the
    // body is dynamic again.
    ASSERT_TRUE(type.field("velocity")->set(rb, Value(glm::vec3(0, 10, 0)), error));
    EXPECT_EQ(rb->velocity(), glm::vec3(0, 10, 0));
    // Five steps at 10 m/s upwards gain nearly 1 m, as gravity takes back little in 0.1 s.
    run(5);
    EXPECT_GT(crate->object()->position().y, 5.5f);

    rb->set_mass(-1.0f);  // bad input: an error line, nothing changes
    EXPECT_EQ(rb->mass(), 1.0f);
    ASSERT_TRUE(type_of<BoxCollider>().field("size")->set(crate, Value(glm::vec3(2, 2, 2)), error));
    EXPECT_EQ(crate->size(), glm::vec3(2, 2, 2));
}

}  // namespace

namespace {

// Contacts of two objects nobody moves are not worked out again each step: they must still
// hold, and end or begin as soon as either side is moved, rebuilt or the other one is.
TEST_F(Contacts, PairsThatStayPutKeepTouchingUntilEitherSideMoves) {
    BoxCollider* prop = box("prop", {0, 0, 0});
    body(prop, true);
    // Centres 0.9 apart leave unit boxes overlapping by 0.1, so a small move or resize is enough
    // to part them.
    BoxCollider* kerb = box("kerb", {0.9f, 0, 0});
    run(1);
    ASSERT_EQ(journal(), (Lines{"prop:begin:kerb", "kerb:begin:prop"}));
    run(50);
    EXPECT_EQ(journal().size(), 2u);
    EXPECT_EQ(world.touching_count(), 1u);

    kerb->object()->set_position({3, 0, 0});  // the static side moves
    run(1);
    // The side whose collider was made later is written last, so back() holds the line of kerb or
    // post and not that of prop.
    EXPECT_EQ(journal().back(), "kerb:end:prop");
    BoxCollider* post = box("post", {-0.9f, 0, 0});  // a newcomer beside the still prop
    run(1);
    EXPECT_EQ(journal().back(), "post:begin:prop");
    // At half the width the post ends at x = -0.65, while the prop starts at -0.5, a gap of 0.15.
    post->set_size({0.5f, 1, 1});  // rebuilt smaller: no longer touching
    run(1);
    EXPECT_EQ(journal().back(), "post:end:prop");
    // The prop now spans 2 to 3 and the kerb 2.5 to 3.5, so the pair that ended earlier begins
    // again.
    prop->object()->set_position({2.5f, 0, 0});  // the kinematic side moves to the kerb
    run(3);
    EXPECT_EQ(journal().back(), "kerb:begin:prop");
}

}  // namespace
