// The biker crash handlers: what each entry point does and when the biker goes, a biker
// brought down only once, and a biker authored without its parts.
#include "chase_world.hpp"

using namespace chase_test;

namespace {

class CrashHandler : public ChaseWorld {};

// The handler is called directly, without a contact, so the test has to raise bike_hit itself. It
// starts out true so that finding it false at the end proves the removal cleared it.
TEST_F(CrashHandler, RamCrashesCountsAndRemovesTheBikerAfter045Seconds) {
    begin(3);
    Biker b = biker<Gangster_Death3>("bike4");
    finish();
    auto* handler = b.object->get_component<Gangster_Death3>();
    EXPECT_EQ(Gangster_Death3::instance.get(), handler);
    Police_Controller::bike_hit = true;  // as the police car sets it

    const double t0 = engine.time();
    handler->crash_bike();
    EXPECT_FALSE(b.body->active_self());
    EXPECT_TRUE(b.rider->active_self());
    EXPECT_TRUE(playing_crash(b));
    EXPECT_EQ(director->Arrested_Gangster, 1);
    EXPECT_EQ(counter->text, "1");
    EXPECT_EQ(instruction_text->text, text_remaining);

    // 0.44 and 0.46 bracket the 0.45 s delay, so a removal that came early or late by more than a
    // hundredth of a second would fail one of the two checks.
    run_to(t0 + 0.44);
    EXPECT_TRUE(b.handle);
    EXPECT_TRUE(b.icon->shown());
    run_to(t0 + 0.46);
    EXPECT_FALSE(b.handle);
    EXPECT_FALSE(Police_Controller::bike_hit);
    EXPECT_TRUE(errors().empty());
}

TEST_F(CrashHandler, ShotBikerGoesAfter125SecondsAndLeavesTheArrestFlagAlone) {
    begin(2);
    Biker b = biker<Gangster_Death>("bike1");
    finish();
    // Raised beforehand so the last check can tell "left alone" from "cleared": unlike the ram's
    // removal, the one after a shot must not touch this flag.
    Police_Controller::bike_hit = true;

    const double t0 = engine.time();
    b.object->get_component<Gangster_Death>()->crash_bike_after_Bullet();
    EXPECT_TRUE(playing_crash(b));
    EXPECT_FALSE(b.body->active_self());
    EXPECT_EQ(director->Arrested_Gangster, 1);
    EXPECT_EQ(instruction_text->text, text_last);
    run_to(t0 + 1.24);
    EXPECT_TRUE(b.handle);
    run_to(t0 + 1.26);
    EXPECT_FALSE(b.handle);
    EXPECT_TRUE(Police_Controller::bike_hit);
}

// Calls the two removal methods directly, skipping the crash and its delay. No frame runs before
// the checks, so the icon must go and the object must be marked for destruction within the call
// itself.
TEST_F(CrashHandler, RemovalTakesTheIconOffAtOnce) {
    begin(3);
    Biker rammed = biker<Gangster_Death1>("bike2");
    Biker shot = biker<Gangster_Death2>("bike3");
    finish();
    Police_Controller::bike_hit = true;

    rammed.object->get_component<Gangster_Death1>()->Bike_Destroy();
    EXPECT_TRUE(rammed.icon->removed());
    EXPECT_TRUE(rammed.object->destroying());
    EXPECT_FALSE(Police_Controller::bike_hit);

    // The rammed biker's removal has just cleared the flag, so it is raised again for the shot
    // biker.
    Police_Controller::bike_hit = true;
    shot.object->get_component<Gangster_Death2>()->Bike_Destroy_after_Bullet();
    EXPECT_TRUE(shot.icon->removed());
    EXPECT_TRUE(shot.object->destroying());
    EXPECT_TRUE(Police_Controller::bike_hit);
}

// A biker brought down once counts no second catch, whichever way it was hit each time.
struct TwoHits {
    const char* name;
    bool first_rammed, second_rammed;
};
// GoogleTest finds this overload by argument lookup and prints the case name in failure messages
// instead of the struct's raw bytes.
void PrintTo(const TwoHits& c, std::ostream* os) {
    *os << c.name;
}

class BroughtDownOnce : public ChaseWorld, public ::testing::WithParamInterface<TwoHits> {};

TEST_P(BroughtDownOnce, SecondHitDuringTheCrashDoesNothing) {
    const TwoHits& c = GetParam();
    begin(3);  // two bikers to catch: counting one twice would open the station
    Biker b = biker<Gangster_Death>("bike1");
    biker<Gangster_Death1>("bike2");
    finish();
    auto* handler = b.object->get_component<Gangster_Death>();
    auto hit = [&](bool ram) { ram ? handler->crash_bike() : handler->crash_bike_after_Bullet(); };

    const double t0 = engine.time();
    hit(c.first_rammed);
    // 0.2 s falls before both removal times, 0.45 s after a ram and 1.25 s after a shot, so the
    // biker still exists for the second hit.
    run_to(t0 + 0.2);
    hit(c.second_rammed);
    EXPECT_EQ(director->Arrested_Gangster, 1);
    EXPECT_EQ(instruction_text->text, text_remaining);
    EXPECT_FALSE(stations[3]->active_self()) << "a biker is still loose";
    // Only mixed pairs can be checked by method name. In ram_shot, a pending
    // Bike_Destroy_after_Bullet could only come from the second hit; in ram_ram, Bike_Destroy is
    // rightly pending from the first.
    if (c.first_rammed != c.second_rammed) {
        EXPECT_FALSE(
            handler->is_scheduled(c.second_rammed ? "Bike_Destroy" : "Bike_Destroy_after_Bullet"));
    }
    // Also catches a second hit that restarts the timer: in ram_ram the removal would then move
    // from 0.45 to 0.65 s, and the biker would still be there at 0.46.
    run_to(t0 + (c.first_rammed ? 0.46 : 1.26));
    EXPECT_FALSE(b.handle) << "the first hit's removal still runs on time";
}

INSTANTIATE_TEST_SUITE_P(
    Hits, BroughtDownOnce,
    ::testing::Values(TwoHits{"ram_ram", true, true}, TwoHits{"ram_shot", true, false},
                      TwoHits{"shot_shot", false, false}, TwoHits{"shot_ram", false, true}),
    [](const ::testing::TestParamInfo<TwoHits>& info) { return std::string(info.param.name); });

TEST_F(CrashHandler, BikerWithoutItsPartsIsStillCountedAndRemoved) {
    begin(2);
    SceneObject* bare = engine.create_object("BareBiker");
    bare->set_tag("bike1");
    bare->add_component<Gangster_Death>()->Crash = "BikerFall";
    // The reference turns false once the object is destroyed, whereas the raw pointer would dangle
    // and must not be used after the run below.
    engine::ObjectRef handle(bare);
    finish();

    const double t0 = engine.time();
    bare->get_component<Gangster_Death>()->crash_bike();
    EXPECT_EQ(director->Arrested_Gangster, 1);
    run_to(t0 + 0.46);
    EXPECT_FALSE(handle);
    const std::vector<std::string> said = errors();
    // Each absent part is reported, yet none of them stops the count or the scheduled removal.
    ASSERT_EQ(said.size(), 3u);  // second child, rider's Animation, minimap item
    for (const std::string& line : said)
        EXPECT_NE(line.find("BareBiker"), std::string::npos) << line;
}

}  // namespace
