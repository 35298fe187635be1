// Figures on foot: DamageManager's hit points and its single death report, which counts as a
// caught "bike1"; soldierhi's swap to a ragdoll when the police car runs into it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/contact_dispatch.hpp"
#include "game/actors/sniper/DamageManager.hpp"
#include "game/actors/sniper/soldierhi.hpp"
#include "sniper_actors.hpp"

namespace sniper_actors_test {
namespace {

// Covers two ways a figure goes down: DamageManager loses hp until ApplyDamage answers true, and
// soldierhi swaps its object for a ragdoll copy on contact with the car. The hit-point cases use a
// bare DamageManager without an engine; the others wire a scene between begin() and finish()
// before running frames. In a scene a death takes two steps: a hit lowers hp, then a frame notices
// it and either has the director count the catch and brings "bike1" down, or logs an error when
// there is no such biker.
struct Hits {
    const char* name;
    int hp;
    std::vector<int> damage;
    // One answer per entry of damage; the loop indexes both lists, so they must be equally long.
    std::vector<bool> dead_after;
    int hp_after;
};

class HitPoints : public ::testing::TestWithParam<Hits> {};

TEST_P(HitPoints, WearDownAndStayDead) {
    const Hits& c = GetParam();
    DamageManager figure;
    figure.hp = c.hp;
    // Even hits use the four-argument form and odd hits the five-argument one, so a case needs at
    // least two hits to reach both.
    for (std::size_t i = 0; i < c.damage.size(); ++i) {
        // The two forms answer alike; the hit's description does not matter.
        const bool dead =
            i % 2 == 0 ? figure.ApplyDamage(c.damage[i], {0.0f, 0.0f, 800.0f}, nullptr, 12.0f)
                       : figure.ApplyDamage(c.damage[i], {}, nullptr, 0.0f, 3);
        EXPECT_EQ(dead, c.dead_after[i]) << "hit " << i;
    }
    EXPECT_EQ(figure.hp, c.hp_after);
}

// Death is tested before the amount is taken off, and hp is not clamped at zero. In
// "then_nothing_changes" 100 - 60 leaves 40, 40 - 60 leaves -20 and answers true, and the last 30
// is ignored, so hp stays -20. The names become test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, HitPoints,
    ::testing::Values(Hits{"one_left", 100, {40, 59}, {false, false}, 1},
                      Hits{"exactly_zero_kills", 100, {40, 60}, {false, true}, 0},
                      Hits{"then_nothing_changes", 100, {60, 60, 30}, {false, true, true}, -20},
                      Hits{"one_hit_kills", 100, {100, 5}, {true, true}, 0},
                      Hits{"already_dead", 0, {10}, {true}, 0},
                      Hits{"below_zero_stays", -5, {10}, {true}, -5},
                      // The amount is taken as given.
                      Hits{"zero_and_negative_amounts", 100, {0, -10}, {false, false}, 110}),
    [](const auto& info) { return std::string(info.param.name); });

class Figures : public SniperActors {};

TEST_F(Figures, ADeadFigureCountsOnceAsTheFirstBikersCatch) {
    begin(10);
    chase_test::Biker bike1 = biker<Gangster_Death>("bike1");
    engine::SceneObject* soldier = engine.create_object("Soldier");
    auto* figure = soldier->add_component<DamageManager>();
    finish();

    // hp is left at its default of 100, so this hit leaves 1 and the next hit of 1 is the one that
    // kills.
    figure->ApplyDamage(99, {}, nullptr, 0.0f);
    run_for(0.5);
    EXPECT_EQ(director->Arrested_Gangster, 0);
    EXPECT_FALSE(figure->reported());

    figure->ApplyDamage(1, {}, nullptr, 0.0f);
    EXPECT_EQ(director->Arrested_Gangster, 0);  // reported by the next frame, not the hit
    engine.frame(engine::Engine::fixed_step);
    EXPECT_TRUE(figure->reported());
    EXPECT_EQ(director->Arrested_Gangster, 1);
    EXPECT_TRUE(brought_down(*bike1.object->get_component<Gangster_Death>()));

    // A hit on a dead figure must not lead to a second report.
    figure->ApplyDamage(50, {}, nullptr, 0.0f);
    run_for(5.0);  // the biker is long gone; the figure stays, dead, and says nothing more
    EXPECT_FALSE(bike1.handle);
    EXPECT_TRUE(soldier->active_self());
    EXPECT_EQ(director->Arrested_Gangster, 1);
    EXPECT_TRUE(errors().empty());
}

TEST_F(Figures, TheKitsRoundsWearItDownByName) {
    begin(10);
    biker<Gangster_Death>("bike1");
    engine::SceneObject* soldier = engine.create_object("Soldier");
    // Puts the box in the path of the rounds fired along z.
    soldier->set_position({0.0f, 0.0f, 25.0f});
    soldier->add_component<engine::BoxCollider>()->set_size(glm::vec3(1.0f, 2.0f, 1.0f));
    auto* figure = soldier->add_component<DamageManager>();
    finish();

    ASSERT_TRUE(shoot_along_z(60.0f));
    EXPECT_EQ(figure->hp, 40);
    EXPECT_EQ(director->Arrested_Gangster, 0);
    // 40 - 60 gives -20. The hit alone reports nothing; the catch is counted by the frame run
    // below.
    ASSERT_TRUE(shoot_along_z(60.0f));
    EXPECT_EQ(figure->hp, -20);
    engine.frame(engine::Engine::fixed_step);
    EXPECT_EQ(director->Arrested_Gangster, 1);
}

TEST_F(Figures, ADeathWithNoFirstBikerIsNamed) {
    begin(3);
    auto* figure = engine.create_object("Soldier")->add_component<DamageManager>();
    finish();
    // Set directly, without ApplyDamage, so the report has to come from the per-frame look at hp
    // and not from a hit.
    figure->hp = 0;
    run_for(1.0);
    const std::vector<std::string> said = errors();
    ASSERT_EQ(said.size(), 1u);  // once, not every frame
    EXPECT_NE(said[0].find("Soldier"), std::string::npos);
    // With no biker to bring down, the death is not counted as a catch.
    EXPECT_EQ(director->Arrested_Gangster, 0);
}

class Soldier : public SniperActors {
protected:
    // Wires the rig before finish() and leaves the contact to each test.
    void build() {
        begin(3);
        ragdoll = engine.create_object("Ragdoll");
        ragdoll->set_active(false);  // the template waits out of sight
        // A child with its own offset and collider size shows whether the copy takes the whole
        // hierarchy and its components, not just the root.
        engine::SceneObject* limb = engine.create_object("Limb", ragdoll);
        limb->set_local_position({0.0f, 1.0f, 0.0f});
        limb->add_component<engine::BoxCollider>()->set_size(glm::vec3(0.5f));
        soldier = engine.create_object("Soldier");
        // Position and turn are both away from zero, so a copy left at the template's own pose
        // would fail the checks.
        soldier->set_position({4.0f, 0.0f, 9.0f});
        soldier->set_euler_angles({0.0f, 90.0f, 0.0f});
        rig = soldier->add_component<soldierhi>();
        rig->ragdoll = ragdoll;
        finish();
    }
    engine::SceneObject* ragdoll = nullptr;
    engine::SceneObject* soldier = nullptr;
    soldierhi* rig = nullptr;
};

TEST_F(Soldier, ThePoliceCarKnocksItIntoARagdollThatGoesWithIt) {
    build();
    // Turns false once the object is destroyed, whereas the raw soldier pointer must not be used
    // after that.
    engine::ObjectRef standing = soldier;
    // Hands the contact over directly, so the swap is checked before any further frame runs.
    engine::dispatch_contact(*car, *soldier, true);

    engine::SceneObject* copy = rig->spawned.get();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, ragdoll);
    EXPECT_TRUE(copy->active_in_hierarchy());
    EXPECT_EQ(copy->position(), soldier->position());
    EXPECT_NEAR(copy->euler_angles().y, 90.0f, 1e-3f);
    ASSERT_EQ(copy->child_count(), 1u);
    EXPECT_NEAR(copy->child(0)->local_position().y, 1.0f, 1e-6f);
    auto* limb = copy->child(0)->get_component<engine::BoxCollider>();
    ASSERT_NE(limb, nullptr);
    EXPECT_EQ(limb->size(), glm::vec3(0.5f));
    // The soldier is hidden at once but not yet destroyed; the handle below still holds after 0.7
    // seconds.
    EXPECT_FALSE(soldier->active_self());
    EXPECT_FALSE(ragdoll->active_self());  // the template itself stays put

    engine::ObjectRef spawned = copy;
    // Soldier and copy go together, between 0.7 and 0.8 seconds after the contact.
    run_for(0.7);
    EXPECT_TRUE(spawned);
    EXPECT_TRUE(standing);
    run_for(0.1);
    EXPECT_FALSE(spawned);
    EXPECT_FALSE(standing);
    EXPECT_TRUE(ragdoll);
}

TEST_F(Soldier, AnythingButThePoliceCarLeavesItStanding) {
    build();
    for (const char* tag : {"bike1", "trafic", "public", "player", ""}) {
        engine::SceneObject* other = engine.create_object(std::string("Other_") + tag);
        other->set_tag(tag);
        // Each one has a rigidbody, so a missing body cannot be why its contact is ignored.
        other->add_component<engine::Rigidbody>()->set_is_kinematic(true);
        engine::dispatch_contact(*other, *soldier, true);
    }
    // Longer than the 0.8 seconds within which a struck soldier is gone, so a delayed removal
    // would show too.
    run_for(1.0);
    EXPECT_TRUE(soldier->active_self());
    EXPECT_FALSE(rig->spawned);
}

}  // namespace
}  // namespace sniper_actors_test
