// Trigger volumes: enter and exit as bodies pass, overlaps ended by deactivation and
// destruction, and the injected events of the automation console.
#include "engine/core/object.hpp"
#include "engine/physics/contact_dispatch.hpp"
#include "physics_fixture.hpp"

using namespace engine;
using namespace physics_test;

namespace {

// A kinematic car is moved towards a fixed trigger zone, and the Recorders on both write what they
// hear to the shared journal, which the tests compare line by line, order included. Overlaps found
// by the physics arrive while a frame runs, but ending one by deactivating or destroying an object
// is reported inside that very call. Tests that begin inside the zone use drive_inside, which
// checks the enter events and empties the journal. The last test calls the dispatch functions
// directly, without any overlap.
class Triggers : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        zone = box("zone", {0, 0, 0}, {4, 4, 4});
        zone->set_is_trigger(true);
        car = box("car", {-10, 0, 0});
        body(car, true);
    }
    // Moves the car by a mover's hand, one frame at a time.
    void drive_to(float x, float step = 0.25f) {
        // The small margin keeps rounding in the summed steps from causing one extra move past x.
        while (car->object()->position().x < x - 1e-4f) {
            car->object()->translate({step, 0, 0});
            run(1);
        }
    }
    void drive_inside() {
        drive_to(0.0f);
        ASSERT_EQ(journal(), (Lines{"zone:enter:car", "car:enter:zone"}));
        // Emptied so that the caller's comparisons see only what happens after the entry.
        journal().clear();
    }
    BoxCollider* zone = nullptr;
    BoxCollider* car = nullptr;
};

TEST_F(Triggers, KinematicBodyDrivenThroughEntersOnceAndExitsOnce) {
    // The zone spans x from -2 to 2 and the car is 1 wide, so they overlap from about -2.5 to 2.5.
    // Steps of 0.25 cannot jump over that.
    drive_to(10.0f);
    EXPECT_EQ(journal(),
              (Lines{"zone:enter:car", "car:enter:zone", "zone:exit:car", "car:exit:zone"}))
        << "the volume's side hears first";
}

TEST_F(Triggers, DeactivatingTheObjectInsideEndsTheOverlapForTheOtherSideOnly) {
    drive_inside();
    car->object()->set_active(false);
    EXPECT_EQ(journal(), (Lines{"zone:exit:car"})) << "at once, and the going side hears nothing";
    run(10);
    EXPECT_EQ(journal().size(), 1u);

    journal().clear();
    car->object()->set_active(true);
    // Unlike the exit, the new enter needs a step, because the overlap has to be found again.
    run(1);
    EXPECT_EQ(journal(), (Lines{"zone:enter:car", "car:enter:zone"}))
        << "back inside, it enters again";

    journal().clear();
    zone->object()->set_active(false);
    EXPECT_EQ(journal(), (Lines{"car:exit:zone"}));
}

TEST_F(Triggers, DeactivatingAParentEndsTheOverlapsOfItsChildren) {
    SceneObject* convoy = engine.create_object("convoy");
    car->object()->set_parent(convoy);
    drive_inside();
    // Only the parent is switched off; the car becomes inactive through it, and its overlap must
    // end just the same.
    convoy->set_active(false);
    EXPECT_EQ(journal(), (Lines{"zone:exit:car"}));
}

TEST_F(Triggers, DestroyingOneEndsTheOverlapAndNothingReachesIt) {
    drive_inside();
    // The object is fetched first because the car pointer must not be used once its object has
    // been destroyed.
    SceneObject* gone = car->object();
    engine.destroy(gone);
    EXPECT_EQ(journal(), (Lines{"zone:exit:car"}));
    run(10);
    EXPECT_EQ(journal(), (Lines{"zone:exit:car"}));
    // Only the zone's collider remains, and the car had the only body, so none is left.
    EXPECT_EQ(world.collider_count(), 1u);
    EXPECT_EQ(world.body_count(), 0u);
}

// A zone that removes whatever enters it: the one removed hears neither the enter nor the exit.
class Shredder : public Component {
public:
    // Destroys the other object in the middle of delivery, before its own turn to hear the enter,
    // so the dispatcher must notice that it has gone.
    void on_trigger_enter(SceneObject& other) override { other.engine()->destroy(&other); }
};

TEST_F(Triggers, HandlerThatDestroysTheOtherSideEndsThePairAtOnce) {
    // Added after the zone's Recorder, and the journal shows the enter noted before the exit that
    // the destruction causes.
    zone->object()->add_component<Shredder>();
    ObjectRef driven = car->object();
    // The reference turns false once the object is destroyed, which ends the loop; drive_to would
    // go on reading the car. Contact comes after about 30 steps of 0.25 from -10, so 60 is ample.
    for (int i = 0; i < 60 && driven; ++i) {
        driven->translate({0.25f, 0, 0});
        run(1);
    }
    EXPECT_FALSE(driven) << "shredded";
    EXPECT_EQ(journal(), (Lines{"zone:enter:car", "zone:exit:car"}));
    run(5);
    EXPECT_EQ(journal().size(), 2u);
}

TEST_F(Triggers, TriggerOnAStaticObjectIgnoresOtherStatics) {
    box("wall", {0.5f, 0, 0});  // inside the zone, no body
    run(5);
    EXPECT_TRUE(journal().empty());
}

TEST_F(Triggers, TriggerCarriedByADynamicBodyFollowsIt) {
    SceneObject* ball = engine.create_object("ball");
    ball->set_position({0, 10, 0});
    ball->add_component<Recorder>();
    ball->add_component<SphereCollider>()->set_is_trigger(true);
    ball->add_component<Rigidbody>();
    ASSERT_TRUE(run_until_event(100));
    EXPECT_EQ(journal(), (Lines{"zone:enter:ball", "ball:enter:zone"}));
    // The zone's top is at 2 and the ball's radius is 0.5, so they meet when its centre falls to
    // 2.5.
    EXPECT_LT(ball->position().y, 2.6f);
    std::optional<RayHit> hit = world.raycast({0, 20, 0}, {0, -1, 0}, 30.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, ball);
    EXPECT_NEAR(hit->distance, 20.0f - (ball->position().y + 0.5f), 1e-3f)
        << "queries see it where it fell to";
}

TEST_F(Triggers, InjectedEventsAreDeliveredAsGiven) {
    dispatch_trigger(*zone->object(), *car->object(), true);
    // The same enter given twice is delivered twice: injected events are not checked against
    // overlaps already begun.
    dispatch_trigger(*zone->object(), *car->object(), true);
    EXPECT_EQ(journal(),
              (Lines{"zone:enter:car", "car:enter:zone", "zone:enter:car", "car:enter:zone"}));

    journal().clear();
    SceneObject* truck = engine.create_object("truck");
    truck->add_component<Recorder>();
    truck->add_component<Rigidbody>();
    BoxCollider* bumper = box("bumper", {0, 0, 0}, {1, 1, 1}, truck);
    // The truck owns the body that its child bumper belongs to, so it hears after the bumper. The
    // car carries its own body and hears only once.
    dispatch_contact(*bumper->object(), *car->object(), false);
    EXPECT_EQ(journal(), (Lines{"bumper:end:car", "truck:end:car", "car:end:bumper"}))
        << "the owning body's object hears too, as with real contacts";

    journal().clear();
    // This adds no exit of its own, since the injected enters never began a real overlap. The one
    // line expected comes from the dispatch below.
    car->object()->set_active(false);
    dispatch_trigger(*zone->object(), *car->object(), false);
    EXPECT_EQ(journal(), (Lines{"zone:exit:car"})) << "an inactive object hears nothing";
}

}  // namespace
