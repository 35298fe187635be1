// Traffic cars wait in front of whatever blocks their zone, and while the police car touches
// them; each wait ends with a release a fixed time after the blocking ends.
#include "traffic_world.hpp"

using namespace traffic_test;

namespace {

class TrafficStops : public TrafficWorld {};

struct ZoneCase {
    const char* tag;
    bool holds;
};
// GoogleTest finds this overload by argument type and prints the tag in failure messages instead
// of the struct's raw bytes.
void PrintTo(const ZoneCase& c, std::ostream* os) {
    *os << c.tag;
}

class ZoneTags : public TrafficWorld, public ::testing::WithParamInterface<ZoneCase> {};

// The trigger events are dispatched by hand, so entry and exit happen at known times without any
// body moving. A tag that does not hold has nothing to release, so its case ends after the first
// checks.
TEST_P(ZoneTags, HoldingTagsStopTheCarUntil3SecondsAfterLeaving) {
    const ZoneCase& c = GetParam();
    TrafficCar traffic = car("Car", 0);
    SceneObject* visitor = engine.create_object("Visitor");
    visitor->set_tag(c.tag);
    finish();
    ASSERT_TRUE(traffic.driving());

    engine::dispatch_trigger(*traffic.zone, *visitor, true);
    EXPECT_EQ(traffic.held(), c.holds);
    EXPECT_EQ(traffic.driving(), !c.holds);
    if (!c.holds) return;
    EXPECT_EQ(traffic.zone->get_component<stoptraffic>()->trafic, traffic.object);

    // Staying 10 s, far longer than the 3 s delay, shows that the delay counts from leaving and
    // not from entering.
    run_for(10.0);
    EXPECT_TRUE(traffic.held()) << "held for as long as it stays";
    const double left = engine.time();
    engine::dispatch_trigger(*traffic.zone, *visitor, false);
    run_to(left + 2.98);
    EXPECT_TRUE(traffic.held());
    run_to(left + 3.02);
    EXPECT_TRUE(traffic.driving());
}

// The tag doubles as the test name, so each tag must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Tags, ZoneTags,
    ::testing::Values(ZoneCase{"Player", true}, ZoneCase{"trafic", true}, ZoneCase{"public", true},
                      ZoneCase{"bike1", true}, ZoneCase{"bike2", true}, ZoneCase{"bike3", true},
                      ZoneCase{"bike4", true}, ZoneCase{"bike5", true}, ZoneCase{"demobike", false},
                      ZoneCase{"props", false}, ZoneCase{"Untagged", false}),
    [](const ::testing::TestParamInfo<ZoneCase>& info) { return std::string(info.param.tag); });

// Visitors are not counted: the biker's exit alone starts the 3 s release. Only an entry holds the
// car, so the bus that is already inside cannot stop it again.
TEST_F(TrafficStops, FirstObjectToLeaveReleasesTheCarThoughAnotherIsInside) {
    TrafficCar traffic = car("Car", 0);
    SceneObject* biker = engine.create_object("Biker");
    biker->set_tag("bike2");
    SceneObject* bus = engine.create_object("Bus");
    bus->set_tag("public");
    finish();

    engine::dispatch_trigger(*traffic.zone, *biker, true);
    engine::dispatch_trigger(*traffic.zone, *bus, true);
    const double left = engine.time();
    engine::dispatch_trigger(*traffic.zone, *biker, false);
    run_to(left + 3.02);
    EXPECT_TRUE(traffic.driving()) << "the bus is still in the zone";
    run_for(10.0);
    EXPECT_TRUE(traffic.driving()) << "staying inside does not hold it again";
    EXPECT_EQ(lines(), (std::vector<std::string>{"zone_Car Biker", "zone_Car Bus"}))
        << "entries other than the police car's are logged, zone first";
}

// The flag changes within the touch itself, while the wheels follow a frame later. The "35" in the
// name means 3.5 s: the car is still held at 3.46 s and drives by 3.56 s after contact ends.
TEST_F(TrafficStops, PoliceContactHoldsOnTheNextTurnAndReleases35SecondsAfterItEnds) {
    TrafficCar traffic = car("Car", 0);
    finish();

    touch(traffic, true);
    EXPECT_TRUE(Police_Controller::stop_trafic);
    EXPECT_TRUE(traffic.driving()) << "carried out on the scheduler's next turn";
    engine.frame(engine::Engine::fixed_step);
    EXPECT_TRUE(traffic.held());

    run_for(5.0);
    const double ended = engine.time();
    touch(traffic, false);
    EXPECT_FALSE(Police_Controller::stop_trafic);
    run_to(ended + 3.46);
    EXPECT_TRUE(traffic.held());
    run_to(ended + 3.56);
    EXPECT_TRUE(traffic.driving());
    EXPECT_EQ(lines(), (std::vector<std::string>{"stop_by police", "resume_by police"}));
}

// Both touches fall between two frames, so the stop asked for by the first is void before it is
// carried out. Checking after each frame catches even a brief stop.
TEST_F(TrafficStops, ContactEndingBeforeTheSchedulersTurnStopsNothing) {
    TrafficCar traffic = car("Car", 0);
    finish();
    touch(traffic, true);
    touch(traffic, false);
    for (int frame = 0; frame < 250; ++frame) {
        engine.frame(engine::Engine::fixed_step);
        ASSERT_TRUE(traffic.driving()) << "frame " << frame;
    }
}

// The contact returns 0.3 s after it ended, and the car is still held at 10 s, well past the 3.5 s
// release. The renewed contact therefore cancels the pending release, and the next ending starts a
// full wait of its own.
TEST_F(TrafficStops, ContactRenewedWithinHalfASecondKeepsTheCarHeld) {
    TrafficCar traffic = car("Car", 0);
    finish();
    touch(traffic, true);
    engine.frame(engine::Engine::fixed_step);
    const double ended = engine.time();
    touch(traffic, false);
    run_to(ended + 0.3);
    touch(traffic, true);
    run_to(ended + 10.0);
    EXPECT_TRUE(traffic.held());
    EXPECT_TRUE(Police_Controller::stop_trafic);

    const double ended_again = engine.time();
    touch(traffic, false);
    run_to(ended_again + 3.56);
    EXPECT_TRUE(traffic.driving());
}

// stop_trafic is one static flag shared by both cars, so ending the second car's contact clears it
// while the first is still touched. The 4 s run outlasts the 3.5 s delay, so a release meant for
// the first car would have shown by then.
TEST_F(TrafficStops, SecondCarTouchedWhileOneIsHeldIsNotStopped) {
    TrafficCar first = car("First", 0);
    TrafficCar second = car("Second", 20);
    finish();
    touch(first, true);
    engine.frame(engine::Engine::fixed_step);
    touch(second, true);
    run_for(1.0);
    EXPECT_TRUE(first.held());
    EXPECT_TRUE(second.driving());

    // Ending either contact clears the flag and releases the car whose contact ended.
    const double ended = engine.time();
    touch(second, false);
    EXPECT_FALSE(Police_Controller::stop_trafic);
    run_to(ended + 4.0);
    EXPECT_TRUE(second.driving());
    EXPECT_TRUE(first.held()) << "the release went to the second car's zone";
}

// One wheel is already off before the van enters. The release does not restore the earlier state
// but switches both wheels on, so a wheel disabled for another reason comes back as well.
TEST_F(TrafficStops, ReleaseSwitchesOnWheelsSwitchedOffForAnyReason) {
    TrafficCar traffic = car("Car", 0);
    SceneObject* van = engine.create_object("Van");
    van->set_tag("trafic");
    finish();
    traffic.wheels[1]->set_enabled(false);
    engine::dispatch_trigger(*traffic.zone, *van, true);
    engine::dispatch_trigger(*traffic.zone, *van, false);
    run_for(3.1);
    EXPECT_TRUE(traffic.wheels[0]->enabled());
    EXPECT_TRUE(traffic.wheels[1]->enabled());
}

// Here the engine has to find the overlaps itself, so each rider gets a collider and a kinematic
// body, which moves only when the test places it. Both start at z = 100, away from the zone.
TEST_F(TrafficStops, RealBodiesThroughTheZoneHoldItAndTheDemoBikerRidesThrough) {
    TrafficCar traffic = car("Car", 0);
    auto rider = [&](const char* name, const char* tag) {
        SceneObject* o = engine.create_object(name);
        o->set_tag(tag);
        o->set_position({0, 0, 100});
        o->add_component<engine::BoxCollider>();
        o->add_component<engine::Rigidbody>()->set_is_kinematic(true);
        return o;
    };
    SceneObject* demo = rider("Demo", "demobike");
    SceneObject* biker = rider("Biker", "bike1");
    finish();
    // The route is slow enough (0.1 unit/s) that the zone stays where the riders pass.
    SceneObject* zone = traffic.zone;
    demo->set_position(zone->position());
    run_for(0.1);
    EXPECT_TRUE(traffic.driving()) << "the demo biker does not hold traffic";
    // The demo rider leaves first, so that the hold checked next can only come from the biker.
    demo->set_position({0, 0, 100});
    run_for(0.1);

    biker->set_position(zone->position());
    run_for(0.1);
    EXPECT_TRUE(traffic.held());
    // Taken before the biker is moved. The exit is noticed only when a later frame runs, so the 3
    // s release gets until 3.1 s here.
    const double left = engine.time();
    biker->set_position({0, 0, 100});
    run_to(left + 3.1);
    EXPECT_TRUE(traffic.driving());
}

}  // namespace
