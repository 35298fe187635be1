// A round on a biker's hit surface: the impact first, then the fatal shot to the crash handler
// that matches the biker's tag; other tags only show the impact.
#include <gtest/gtest.h>

#include "sniper_actors.hpp"

namespace sniper_actors_test {
namespace {

// Fires real rounds along +z at bikers carrying the hit surface, then checks which crash handler
// reacted, what the director counted and what the kit logged. The table of slots pairs each tag
// with the handler class expected to answer it, and one parameterised test runs once per row,
// while another runs over tags outside the table. The tests share one order: begin(), then the
// objects and their components, then finish(), and only after that a shot.
struct Slot {
    const char* tag;
    const char* handler_name;
    // The lookup runs on each call, so the table itself holds only strings and needs no type
    // registry when it is initialised. The class must be registered by then, because the result is
    // dereferenced at once.
    const engine::TypeInfo& handler() const {
        return *engine::TypeRegistry::get().find(handler_name);
    }
};
// The handler's number runs one behind the tag's: "bike1" goes with the class that has no number,
// and "bike3" with Gangster_Death2.
const Slot slots[] = {
    {"bike1", "Gangster_Death"},  {"bike2", "Gangster_Death1"}, {"bike3", "Gangster_Death2"},
    {"bike4", "Gangster_Death3"}, {"bike5", "Gangster_Death4"},
};

class EachBiker : public SniperActors, public ::testing::WithParamInterface<Slot> {};

TEST_P(EachBiker, ARoundBringsItDownAndCountsTheKill) {
    const Slot& slot = GetParam();
    begin(10);  // five bikers in the level, so one kill is never the last
    // Every handler class has a live instance; only the struck one may react.
    std::vector<std::pair<chase_test::Biker, const Slot*>> others;
    for (const Slot& other : slots) {
        // Compares the text: two plain char pointers would compare by address.
        if (std::string(other.tag) == slot.tag) continue;
        chase_test::Biker b = biker(other.tag, other.handler());
        // Well to the side of the z axis, out of the round's path.
        b.object->set_position({50.0f, 0.0f, 0.0f});
        others.emplace_back(b, &other);
    }
    // The handler class is known only at run time here, so the target<Handler>() template cannot
    // be used and its pieces are added by hand.
    chase_test::Biker struck = biker(slot.tag, slot.handler());
    struck.object->set_position({0.0f, 0.0f, 30.0f});
    struck.object->add_component<engine::BoxCollider>()->set_size(glm::vec3(2.0f));
    struck.object->add_component<Hit_Normal_Enemy>();
    finish();

    ASSERT_TRUE(shoot_along_z());
    EXPECT_EQ(kits::sniper::last_shot().struck.get(), struck.object);
    EXPECT_TRUE(brought_down(*struck.object->get_component(slot.handler())));
    EXPECT_TRUE(playing_crash(struck));
    EXPECT_EQ(director->Arrested_Gangster, 1);
    // Catches a shot sent to the wrong handler, which the kill count alone could miss.
    for (const auto& [b, other] : others)
        EXPECT_FALSE(brought_down(*b.object->get_component(other->handler())));

    run_for(1.2);
    EXPECT_TRUE(struck.handle);
    run_for(0.1);
    EXPECT_FALSE(struck.handle);  // removed 1.25 s after the shot
    EXPECT_TRUE(errors().empty());
}

// The tag becomes the last part of the test's name, so tags must be unique and made of characters
// GoogleTest accepts in a name.
INSTANTIATE_TEST_SUITE_P(Slots, EachBiker, ::testing::ValuesIn(slots),
                         [](const auto& info) { return std::string(info.param.tag); });

TEST_F(SniperActors, TheImpactSoundComesBeforeTheStandardImpact) {
    begin(3);
    chase_test::Biker b = target<Gangster_Death>("bike1", {0.0f, 0.0f, 20.0f});
    finish();
    ASSERT_TRUE(shoot_along_z());
    const auto& log = kits::sniper::impact_log();
    // Stops here on any other size, since the lines below index both entries.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].kind, kits::sniper::ImpactEvent::Kind::sound);
    EXPECT_EQ(log[1].kind, kits::sniper::ImpactEvent::Kind::effect);
    EXPECT_EQ(log[0].point, log[1].point);
    EXPECT_NEAR(log[0].point.z, 19.0f, 0.05f);  // the box's near face
    auto* surface = b.object->get_component<Hit_Normal_Enemy>();
    EXPECT_EQ(surface->impact_sounds, 1);
    EXPECT_EQ(surface->impacts, 1);
}

TEST_F(SniperActors, ASecondShotOnABikerAlreadyDownCountsNoMore) {
    begin(10);
    chase_test::Biker b = target<Gangster_Death2>("bike3", {0.0f, 0.0f, 20.0f});
    finish();
    ASSERT_TRUE(shoot_along_z());
    // Half a second is less than the 1.25 s removal delay, so the biker is still in the line of
    // fire for the second round.
    run_for(0.5);
    ASSERT_TRUE(b.handle);
    ASSERT_TRUE(shoot_along_z());  // still there, still struck, still shows the impact
    EXPECT_EQ(b.object->get_component<Hit_Normal_Enemy>()->impacts, 2);
    EXPECT_EQ(director->Arrested_Gangster, 1);
}

class OtherTag : public SniperActors, public ::testing::WithParamInterface<const char*> {};

// The struck object has a handler of its own and a live "bike1" handler exists too, so silence
// here comes from the tag and not from a lack of anyone to answer.
TEST_P(OtherTag, ShowsTheImpactAndReportsNothing) {
    const char* tag = GetParam();
    begin(3);
    chase_test::Biker live = biker<Gangster_Death>("bike1");  // a handler that could answer
    chase_test::Biker b = target<Gangster_DeathDemo>(tag, {0.0f, 0.0f, 20.0f});
    finish();
    ASSERT_TRUE(shoot_along_z());
    EXPECT_EQ(b.object->get_component<Hit_Normal_Enemy>()->impacts, 1);
    EXPECT_EQ(kits::sniper::impact_log().size(), 2u);
    EXPECT_FALSE(brought_down(*live.object->get_component<Gangster_Death>()));
    EXPECT_FALSE(brought_down(*b.object->get_component<Gangster_DeathDemo>()));
    EXPECT_EQ(director->Arrested_Gangster, 0);
    // Longer than the 1.25 s after which a biker that was brought down would be gone.
    run_for(2.0);
    EXPECT_TRUE(b.handle);
    EXPECT_TRUE(errors().empty());
}

// "bike6" is one past the last tag with a handler, so matching on the "bike" prefix alone would
// not pass.
INSTANTIATE_TEST_SUITE_P(Tags, OtherTag,
                         ::testing::Values("demobike", "trafic", "Untagged", "bike6"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(SniperActors, ABikerWhoseHandlerIsGoneIsNamedNotCrashed) {
    begin(3);
    // Built by hand because target<Handler>() would attach a handler, and this case needs a
    // matching tag without one.
    engine::SceneObject* loose = engine.create_object("Loose");
    loose->set_tag("bike2");
    loose->set_position({0.0f, 0.0f, 20.0f});
    loose->add_component<engine::BoxCollider>()->set_size(glm::vec3(2.0f));
    loose->add_component<Hit_Normal_Enemy>();
    finish();
    ASSERT_TRUE(shoot_along_z());
    const std::vector<std::string> said = errors();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("bike2"), std::string::npos);
    EXPECT_EQ(director->Arrested_Gangster, 0);
}

TEST_F(SniperActors, ARoundThatMissesStrikesNothing) {
    begin(3);
    chase_test::Biker b = target<Gangster_Death>("bike1", {10.0f, 0.0f, 20.0f});
    finish();
    // The box spans x from 9 to 11 while the round stays at x = 0.
    EXPECT_FALSE(shoot_along_z());
    EXPECT_EQ(b.object->get_component<Hit_Normal_Enemy>()->impacts, 0);
    EXPECT_EQ(director->Arrested_Gangster, 0);
}

}  // namespace
}  // namespace sniper_actors_test
