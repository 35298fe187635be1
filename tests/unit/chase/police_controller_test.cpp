// The police car's arrest, station and first-frame behaviour, through the real mission
// director, with contacts injected at chosen moments.
#include "chase_world.hpp"

using namespace chase_test;

namespace {

class PoliceCar : public ChaseWorld {};

TEST_F(PoliceCar, ArrestRunsOnItsTimelineThroughConfirmationAndRelease) {
    begin(2);  // one biker to catch
    Biker b = biker<Gangster_Death>("bike1");
    finish();

    const double t0 = engine.time();
    ram(b.object);
    EXPECT_TRUE(Police_Controller::bike_hit);
    EXPECT_TRUE(figures[0]->active_self());
    EXPECT_FALSE(figures[1]->active_self());
    EXPECT_TRUE(playing_crash(b));
    EXPECT_FALSE(b.body->active_self());
    EXPECT_EQ(director->Arrested_Gangster, 1);
    EXPECT_EQ(instruction_text->text, text_last);
    EXPECT_TRUE(stations[2]->active_self()) << "the last arrest opens the level's delivery point";
    EXPECT_TRUE(frozen());
    EXPECT_TRUE(blackScreen->active_self());
    // The vibration count doubles as a count of arrests; later tests use it to show that a ram was
    // ignored.
    EXPECT_EQ(engine::device::vibration_count(), 1);

    run_to(t0 + 0.44);
    EXPECT_TRUE(b.handle);
    EXPECT_TRUE(Police_Controller::bike_hit);
    run_to(t0 + 0.46);
    EXPECT_FALSE(b.handle) << "the biker goes 0.45 s after the ram";
    EXPECT_FALSE(Police_Controller::bike_hit);

    run_to(t0 + 1.18);
    EXPECT_FALSE(arrest_scene->active_self());
    EXPECT_FALSE(instructions->active_self());
    run_to(t0 + 1.22);
    EXPECT_TRUE(arrest_scene->active_self());
    EXPECT_TRUE(instructions->active_self()) << "the director switched to the arrest view";
    run_to(t0 + 1.94);
    EXPECT_TRUE(blackScreen->active_self());
    run_to(t0 + 1.96);
    EXPECT_FALSE(blackScreen->active_self());
    // Five idle seconds show that no timer releases the car; only the confirmation below does.
    run_for(5.0);
    EXPECT_TRUE(frozen()) << "the car waits for the player's confirmation";

    director->after_Arrested_Animation();  // the after-catch panel's confirm button
    const double t1 = engine.time();
    EXPECT_TRUE(blackScreen->active_self());
    run_to(t1 + 0.74);
    EXPECT_TRUE(arrest_scene->active_self());
    run_to(t1 + 0.76);
    EXPECT_FALSE(arrest_scene->active_self());
    EXPECT_FALSE(frozen());
    EXPECT_FALSE(instructions->active_self());
    EXPECT_TRUE(blackScreen->active_self());
    // The last delay starts in the frame that released the car, which can fall slightly after t1 +
    // 0.75. Measuring from t1 would add that slack to a check with only 0.01 s to spare.
    const double t2 = engine.time();  // the frame that ran after_Arrest
    run_to(t2 + 1.49);
    EXPECT_TRUE(blackScreen->active_self());
    run_to(t2 + 1.51);
    EXPECT_FALSE(blackScreen->active_self());
}

// While bike_hit is up the car takes no further arrest, and the first biker's removal at 0.45 s
// lowers it. The ram at 0.2 s is therefore ignored, and the same biker can still be arrested at
// 0.46 s.
TEST_F(PoliceCar, SecondBikerRammedBeforeTheFirstIsRemovedIsNotArrested) {
    begin(3);  // two bikers to catch
    Biker first = biker<Gangster_Death>("bike1");
    Biker second = biker<Gangster_Death1>("bike2");
    finish();

    const double t0 = engine.time();
    ram(first.object);
    EXPECT_EQ(instruction_text->text, text_remaining);
    run_to(t0 + 0.2);
    ram(second.object);
    EXPECT_TRUE(second.body->active_self());
    EXPECT_FALSE(playing_crash(second));
    EXPECT_EQ(director->Arrested_Gangster, 1);
    EXPECT_EQ(engine::device::vibration_count(), 1);
    EXPECT_TRUE(figures[0]->active_self()) << "the figure of the first arrest stays";

    run_to(t0 + 0.46);  // the first biker is gone, so the car may arrest again
    ram(second.object);
    EXPECT_TRUE(playing_crash(second));
    EXPECT_EQ(director->Arrested_Gangster, 2);
    EXPECT_EQ(instruction_text->text, text_last);
    // The figures swap: bike1 showed figure 0 and bike2 shows figure 1, so the earlier one has to
    // be hidden.
    EXPECT_FALSE(figures[0]->active_self());
    EXPECT_TRUE(figures[1]->active_self());
    EXPECT_EQ(engine::device::vibration_count(), 2);
}

// Every biker tag reaches its own handler class and shows its gangster figure.
struct ArrestCase {
    const char* tag;
    // A function rather than the type information itself, so the table holds only addresses and
    // the lookup happens when the test runs.
    const engine::TypeInfo& (*handler)();
    // Index into the two figures, 0 or 1; the test takes 1 - figure as the one that must stay
    // hidden.
    std::size_t figure;
};
void PrintTo(const ArrestCase& c, std::ostream* os) {
    *os << c.tag;
}

class ArrestTable : public ChaseWorld, public ::testing::WithParamInterface<ArrestCase> {};

TEST_P(ArrestTable, TagPicksHandlerAndFigure) {
    const ArrestCase& c = GetParam();
    // Converted to std::string because comparing two char pointers with == would compare
    // addresses, not text.
    const bool demo = std::string(c.tag) == "demobike";
    begin(demo ? 0 : 10);
    Biker b = biker(c.tag, c.handler());
    finish();
    ram(b.object);
    EXPECT_TRUE(brought_down(*b.object->get_component(c.handler())));
    EXPECT_TRUE(figures[c.figure]->active_self());
    EXPECT_FALSE(figures[1 - c.figure]->active_self());
    EXPECT_TRUE(frozen());
    // For bike1 the start arrows stay on and the end arrows off; for demobike both are the other
    // way round.
    EXPECT_EQ(statarrows->active_self(), !demo) << "only the demo arrest swaps the arrows";
    EXPECT_EQ(endarrows->active_self(), demo);
}

INSTANTIATE_TEST_SUITE_P(
    Tags, ArrestTable,
    ::testing::Values(ArrestCase{"bike1", &engine::type_of<Gangster_Death>, 0},
                      ArrestCase{"bike2", &engine::type_of<Gangster_Death1>, 1},
                      ArrestCase{"bike3", &engine::type_of<Gangster_Death2>, 0},
                      ArrestCase{"bike4", &engine::type_of<Gangster_Death3>, 1},
                      ArrestCase{"bike5", &engine::type_of<Gangster_Death4>, 0},
                      ArrestCase{"demobike", &engine::type_of<Gangster_DeathDemo>, 0}),
    [](const ::testing::TestParamInfo<ArrestCase>& info) { return std::string(info.param.tag); });

// The shot biker stays in the scene for 1.25 s, so the car can still touch it. The count of 1
// comes from the shot, and the ram must add neither a catch nor any of the arrest's effects.
TEST_F(PoliceCar, RammingABikerAlreadyShotDoesNothing) {
    begin(3);
    Biker b = biker<Gangster_Death>("bike1");
    finish();
    b.object->get_component<Gangster_Death>()->crash_bike_after_Bullet();
    ram(b.object);
    EXPECT_FALSE(Police_Controller::bike_hit);
    EXPECT_FALSE(frozen());
    EXPECT_FALSE(blackScreen->active_self());
    EXPECT_EQ(engine::device::vibration_count(), 0);
    EXPECT_EQ(director->Arrested_Gangster, 1);
    EXPECT_FALSE(stations[3]->active_self()) << "one biker caught of two: no delivery yet";
    // Two seconds run past the 1.2 s at which an arrest would have brought up its scene.
    run_for(2.0);
    EXPECT_FALSE(arrest_scene->active_self()) << "no arrest scene was scheduled";
}

// The tag alone decides which handler class is looked up: bike3 needs Gangster_Death2, but this
// biker carries Gangster_Death. The lookup has to fail before anything changes, because the flag
// is lowered by a handler's removal, and a flag left up would block later arrests.
TEST_F(PoliceCar, BikerWhoseHandlerIsMissingIsIgnoredWithAMessage) {
    begin(5);
    Biker b = biker<Gangster_Death>("bike3");  // authored with the wrong class
    finish();
    ram(b.object);
    const std::vector<std::string> said = errors();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("Gangster_Death2"), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("bike3"), std::string::npos) << said[0];
    EXPECT_FALSE(Police_Controller::bike_hit) << "nothing would ever clear it";
    EXPECT_FALSE(frozen());
    EXPECT_FALSE(brought_down(*b.object->get_component<Gangster_Death>()));
}

TEST_F(PoliceCar, EveryFirstFrameClearsTheSharedFlagsAndHidesTheArrestScene) {
    // The flags are static and outlive any one world, so they are raised before the level is
    // begun, as if left over from an earlier one.
    Police_Controller::bike_hit = Police_Controller::finish_point = Police_Controller::stop_trafic =
        true;
    begin(1);
    finish();
    EXPECT_FALSE(Police_Controller::bike_hit);
    EXPECT_FALSE(Police_Controller::finish_point);
    EXPECT_FALSE(Police_Controller::stop_trafic);
    EXPECT_FALSE(arrest_scene->active_self());
    EXPECT_EQ(Police_Controller::instance.get(), police);

    // A second police car with its own controller, activated later, takes over.
    Police_Controller::finish_point = Police_Controller::stop_trafic = true;
    SceneObject* other = engine.create_object("OtherCar");
    // Kept inactive while it is set up, so that Arrested_Animations is assigned before the
    // controller becomes active and its first frame hides that object.
    other->set_active(false);
    auto* second = other->add_component<Police_Controller>();
    second->Arrested_Animations = arrest_scene;
    other->set_active(true);
    // Taking over happens in two steps: instance changes as soon as the object is activated, but
    // the flags are cleared only when the next frame runs.
    EXPECT_EQ(Police_Controller::instance.get(), second);
    EXPECT_TRUE(Police_Controller::finish_point) << "cleared on its first frame, not before";
    engine.frame(engine::Engine::fixed_step);
    EXPECT_FALSE(Police_Controller::finish_point);
    EXPECT_FALSE(Police_Controller::stop_trafic);
}

// Entering the trigger hides the station at once; the black screen and the freeze follow at 0.5 s
// and the level is complete at 1 s.
TEST_F(PoliceCar, StationTriggerEndsTheMissionOnceAndOnlyOnce) {
    begin(2);
    finish();
    SceneObject* station = stations[2];
    station->set_active(true);  // as after the last arrest
    // The station's second child is the trigger volume and its first carries the minimap marker.
    SceneObject* trigger = station->child(1);
    auto* marker = station->child(0)->get_component<kits::MinimapItem>();

    const double t0 = engine.time();
    engine::dispatch_trigger(*trigger, *car, true);
    EXPECT_TRUE(Police_Controller::finish_point);
    EXPECT_TRUE(marker->removed());
    EXPECT_FALSE(station->active_self());
    run_to(t0 + 0.48);
    EXPECT_FALSE(blackScreen->active_self());
    EXPECT_FALSE(frozen());
    run_to(t0 + 0.52);
    EXPECT_TRUE(blackScreen->active_self());
    EXPECT_TRUE(frozen());
    EXPECT_FALSE(GameManager::levelisComplete);
    run_to(t0 + 1.02);
    EXPECT_TRUE(GameManager::levelisComplete) << "After_Parking_At_Police_Atation ran at 1 s";
    EXPECT_TRUE(missionIsComplete->active_self());

    // The first entry hid the station, so it is shown again to make a second reaction visible:
    // acting again would hide it and schedule reach_to_police_station once more.
    station->set_active(true);
    engine::dispatch_trigger(*trigger, *car, true);
    EXPECT_TRUE(station->active_self()) << "a second entry does nothing";
    EXPECT_FALSE(police->is_scheduled("reach_to_police_station"));
}

TEST_F(PoliceCar, ObjectsOtherThanTheFinishTriggerEndNothing) {
    begin(2);
    finish();
    SceneObject* station = stations[2];
    station->set_active(true);
    // Same trigger and same car as in the test above, with only the tag changed, so the tag is
    // what makes a trigger end the mission.
    station->child(1)->set_tag("Untagged");
    engine::dispatch_trigger(*station->child(1), *car, true);
    EXPECT_FALSE(Police_Controller::finish_point);
    EXPECT_TRUE(station->active_self());
}

}  // namespace
