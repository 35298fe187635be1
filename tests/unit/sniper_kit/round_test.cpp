// Rounds fly step by step, bend under gravity and wind, strike the nearest collider on their
// path and hand the damage to whatever takes it by name.
#include <cmath>

#include "sniper_world.hpp"

namespace sniper_test {
namespace {

using kits::SniperRound;

// Launches rounds into a small physics world, advances it in steps of 0.02 s and checks the
// flight, the choice of target, the damage handed over and the slow motion of the bullet camera. A
// typical test places its boxes, steps once, launches a round and then steps or flies it to its
// end. Results are read from recording components on the targets and from the kit's record of the
// last shot. Rounds are mostly held through a ComponentRef, which turns false once the round is
// removed and so can still be tested afterwards. Wind and the bullet camera are settings of the
// kit, not of a single round.
TEST_F(SniperWorld, RoundTakesStepsToReachAFarTargetAndStrikesTheNearestCollider) {
    // Both boxes lie inside the same 16 m segment of the round's flight; the one made first is
    // the farther, so only distance can pick the right one.
    engine::BoxCollider* far_box = box(world, "far", {0.0f, 0.0f, 303.0f});
    // The 19th step runs from 288 to 304 m, and the near faces stand at 299 and 302 m, so that one
    // step crosses both.
    engine::BoxCollider* near_box = box(world, "near", {0.0f, 0.0f, 300.0f});
    auto* near_surface = near_box->object()->add_component<RecordingSurface>();
    auto* far_surface = far_box->object()->add_component<RecordingSurface>();
    steps(1);  // the boxes take their places

    engine::ComponentRef<SniperRound> round(
        SniperRound::launch(world, glm::vec3(0.0f), {0.0f, 0.0f, 800.0f}));
    // Over this flight of 0.38 s gravity would pull the round down by about 0.7 m; without it the
    // distances below come out exact.
    round->gravity_scale = 0.0f;
    steps(1);
    ASSERT_TRUE(round);
    EXPECT_FALSE(round->spent) << "one step covers 16 m, not 300";
    EXPECT_NEAR(round->object()->position().z, 16.0f, 1e-3f);
    EXPECT_TRUE(near_surface->hits.empty());

    const int more = fly(round);
    EXPECT_EQ(more, 18) << "299 m at 16 m a step: the 19th step reaches the face";
    EXPECT_FALSE(round) << "a spent round is removed";
    ASSERT_EQ(near_surface->hits.size(), 1u);
    EXPECT_TRUE(far_surface->hits.empty());

    const kits::HitRecord& hit = near_surface->hits[0];
    EXPECT_NEAR(hit.point.z, 299.0f, 1e-2f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    // Eighteen full steps end at 288 m, so this is 11 m. The whole flight, 299 m, is in the shot's
    // travelled field below.
    EXPECT_NEAR(hit.distance, 299.0f - 18 * 16.0f, 1e-2f) << "measured from the step's start";
    EXPECT_EQ(hit.collider, near_box);
    EXPECT_EQ(hit.object, near_box->object());
    // The round has been removed by now, so the recorded pointer may be compared but not followed.
    EXPECT_NE(near_surface->rounds[0], nullptr);
    EXPECT_EQ(near_surface->impacts, 1) << "the base's standard impact still ran";
    EXPECT_EQ(near_surface->impact_sounds, 1);

    const kits::sniper::Shot& shot = kits::sniper::last_shot();
    EXPECT_TRUE(shot.hit);
    EXPECT_EQ(shot.struck.get(), near_box->object());
    EXPECT_NEAR(shot.travelled, 299.0f, 1e-2f);
    EXPECT_EQ(shot.steps, 19);
}

TEST_F(SniperWorld, TheNotificationCarriesTheRoundThatStruck) {
    auto* surface =
        box(world, "target", {0.0f, 0.0f, 10.0f})->object()->add_component<RecordingSurface>();
    steps(1);
    SniperRound* launched = SniperRound::launch(world, glm::vec3(0.0f), {0.0f, 0.0f, 800.0f});
    // Fields can still be changed between the launch and the first step, as the round has not
    // moved yet.
    launched->damage = 42.0f;
    // The box's face is 9 m away, within the 16 m of a single step. The round may be gone
    // afterwards, so only its address is compared.
    steps(1);
    ASSERT_EQ(surface->rounds.size(), 1u);
    EXPECT_EQ(surface->rounds[0], launched);
}

// One flight of 50 steps: what acts on the round, and how far that should push it off the straight
// line.
struct Bend {
    const char* name;
    float gravity_scale;
    glm::vec3 wind;
    glm::vec3 offset;  // from the straight line after 1 s
};

TEST_F(SniperWorld, GravityAndWindBendTheFlight) {
    // Semi-implicit steps: after n steps of dt an acceleration a has moved the round
    // a * dt^2 * n(n+1)/2, a little more than a t^2 / 2.
    const float dt = 0.02f, n = 50.0f, k = dt * dt * n * (n + 1.0f) / 2.0f;
    // Wind acts as an acceleration, not as a speed: 4 along x drifts the round 4 * 0.51 = 2.04 m
    // in the second, not 4 m.
    const Bend cases[] = {
        {"gravity drops it", 1.0f, glm::vec3(0.0f), {0.0f, -9.81f * k, 0.0f}},
        {"no gravity, no wind: straight", 0.0f, glm::vec3(0.0f), glm::vec3(0.0f)},
        {"wind alone drifts it", 0.0f, {4.0f, 0.0f, 0.0f}, {4.0f * k, 0.0f, 0.0f}},
        {"both", 1.0f, {-2.0f, 0.0f, 0.0f}, {-2.0f * k, -9.81f * k, 0.0f}},
    };
    for (const Bend& c : cases) {
        // Set anew for each case, since the wind would otherwise carry over from the one before.
        kits::sniper::set_wind(c.wind);
        engine::ComponentRef<SniperRound> round(
            SniperRound::launch(world, glm::vec3(0.0f), {0.0f, 0.0f, 500.0f}));
        round->gravity_scale = c.gravity_scale;
        steps(50);
        // The round must still be flying after 500 m, or there is no position to read.
        ASSERT_TRUE(round) << c.name;
        const glm::vec3 p = round->object()->position();
        EXPECT_NEAR(p.z, 500.0f, 0.5f) << c.name;
        EXPECT_NEAR(p.x, c.offset.x, 1e-2f) << c.name;
        EXPECT_NEAR(p.y, c.offset.y, 1e-2f) << c.name;
        // The round has hit nothing and would fly on, so it is removed before the next case
        // changes the wind.
        world.destroy(round->object());
        steps(1);
    }
    // Guards the test itself: an expected drop close to zero would let a round without gravity
    // pass.
    EXPECT_LT(-9.81f * k, -4.9f) << "a real drop, about 5 m in a second";
}

TEST_F(SniperWorld, TheSceneSetsTheWind) {
    engine::SceneObject* settings = world.create_object("sniper settings");
    auto* env = settings->add_component<kits::SniperEnvironment>();
    env->wind = {1.0f, 0.0f, 0.0f};
    // The wind is written to the component before its first step, and that step brings it to the
    // kit.
    steps(1);
    EXPECT_EQ(kits::sniper::wind(), glm::vec3(1.0f, 0.0f, 0.0f));
}

// The box spans x from 4 to 6, so a round along x = 0 passes it by 4 m.
TEST_F(SniperWorld, AMissHitsNothingAndEndsAtItsRange) {
    auto* beside =
        box(world, "beside", {5.0f, 0.0f, 50.0f})->object()->add_component<RecordingSurface>();
    steps(1);
    engine::ComponentRef<SniperRound> round(
        SniperRound::launch(world, glm::vec3(0.0f), {0.0f, 0.0f, 800.0f}));
    round->gravity_scale = 0.0f;
    round->max_range = 100.0f;
    // Six full steps reach 96 m and the seventh is cut to the 4 m that are left. A full seventh
    // step would end at 112 m.
    EXPECT_EQ(fly(round), 7) << "100 m at 16 m a step";
    EXPECT_TRUE(beside->hits.empty());
    EXPECT_EQ(beside->impacts, 0);
    const kits::sniper::Shot& shot = kits::sniper::last_shot();
    EXPECT_FALSE(shot.hit);
    EXPECT_NEAR(shot.point.z, 100.0f, 1e-3f) << "it stops at its range, not past it";
    EXPECT_TRUE(kits::sniper::impact_log().empty());
}

// Two boxes stand in the way of the target: the hull, part of the shooter's own vehicle, and a
// trigger volume. The round has to pass through both.
TEST_F(SniperWorld, RoundsPassTheirShooterAndTriggerVolumes) {
    engine::SceneObject* heli = world.create_object("helicopter");
    box(world, "hull", {0.0f, 0.0f, 3.0f}, glm::vec3(2.0f), heli)
        ->object()
        ->add_component<RecordingSurface>();
    // The gun is a sibling of the hull, not its parent, so leaving out only the gun and its
    // children would not be enough.
    engine::SceneObject* gun = world.create_object("gun", heli);
    box(world, "zone", {0.0f, 0.0f, 20.0f}, glm::vec3(4.0f))->set_is_trigger(true);
    auto* target =
        box(world, "target", {0.0f, 0.0f, 40.0f})->object()->add_component<RecordingSurface>();
    steps(1);
    engine::ComponentRef<SniperRound> round(
        SniperRound::launch(world, glm::vec3(0.0f), {0.0f, 0.0f, 800.0f}, gun));
    round->gravity_scale = 0.0f;
    // The target's face is at 39 m, inside the third step, which runs from 32 to 48 m. Being
    // stopped by the hull or the zone would take fewer steps.
    EXPECT_EQ(fly(round), 3);
    EXPECT_EQ(target->hits.size(), 1u);
    EXPECT_EQ(kits::sniper::last_shot().struck.get(), target->object());
}

// The torso is given no recording surface here, so the damage does not depend on one.
TEST_F(SniperWorld, ARoundHandsItsDamageToApplyDamageByName) {
    // A figure whose collider is a child part: the damage climbs to the figure.
    engine::SceneObject* figure = world.create_object("figure");
    auto* armour = figure->add_component<Armour>();
    box(world, "torso", {0.0f, 0.0f, 30.0f}, glm::vec3(2.0f), figure);
    steps(1);
    // 37.6 is chosen to tell rounding from cutting off: the armour must get 38, not 37.
    engine::ComponentRef<SniperRound> round(
        SniperRound::launch(world, glm::vec3(0.0f), {0.0f, 0.0f, 800.0f}, nullptr, 37.6f));
    fly(round);
    ASSERT_EQ(armour->taken.size(), 1u);
    EXPECT_EQ(armour->taken[0], 38) << "an integer ApplyDamage gets the rounded damage";
}

// The search starts at the struck object and climbs parent by parent until a component can take an
// amount. That component is returned, or null when nobody up to the root takes it.
TEST_F(SniperWorld, ApplyDamageFindsTheNearestTakerUpTheHierarchy) {
    engine::SceneObject* root = world.create_object("root");
    engine::SceneObject* middle = world.create_object("middle", root);
    engine::SceneObject* leaf = world.create_object("leaf", middle);
    auto* root_armour = root->add_component<Armour>();
    middle->add_component<Deaf>();
    EXPECT_EQ(kits::sniper::apply_damage(*leaf, 10.0f), root_armour)
        << "an ApplyDamage without an amount is passed over";
    EXPECT_EQ(middle->get_component<Deaf>()->calls, 0);

    // Added only after the first call, so the same leaf now has a nearer taker than the root. This
    // one takes a float and gets 2.5 unrounded.
    auto* soft = leaf->add_component<SoftArmour>();
    EXPECT_EQ(kits::sniper::apply_damage(*leaf, 2.5f), soft) << "the struck object first";
    ASSERT_EQ(soft->taken.size(), 1u);
    EXPECT_FLOAT_EQ(soft->taken[0], 2.5f);
    EXPECT_EQ(root_armour->taken, std::vector<int>{10}) << "only one component takes a hit";

    engine::SceneObject* bare = world.create_object("bare");
    EXPECT_EQ(kits::sniper::apply_damage(*bare, 5.0f), nullptr);
}

TEST_F(SniperWorld, TheBulletCameraSlowsAFinishingShotOnlyWhenOn) {
    box(world, "target", {0.0f, 0.0f, 60.0f})->object()->add_component<RecordingSurface>();
    steps(1);
    EXPECT_FALSE(kits::sniper::bullet_camera()) << "off by default";
    // The last argument marks a finishing shot. With the bullet camera off it must change neither
    // the pace nor the followed round.
    engine::ComponentRef<SniperRound> plain(
        SniperRound::launch(world, glm::vec3(0.0f), {0.0f, 0.0f, 800.0f}, nullptr, 100.0f, true));
    EXPECT_DOUBLE_EQ(world.time_scale(), 1.0);
    EXPECT_EQ(kits::sniper::followed_round(), nullptr);
    // Flown to its end, so that no earlier round is in the air when the camera is switched on.
    fly(plain);

    kits::sniper::set_bullet_camera(true);
    engine::ComponentRef<SniperRound> ordinary(
        SniperRound::launch(world, glm::vec3(0.0f), {0.0f, 0.0f, 800.0f}));
    EXPECT_DOUBLE_EQ(world.time_scale(), 1.0) << "only a finishing shot is followed";
    fly(ordinary);

    engine::ComponentRef<SniperRound> finisher(
        SniperRound::launch(world, glm::vec3(0.0f), {0.0f, 0.0f, 800.0f}, nullptr, 100.0f, true));
    // Following starts with the launch itself, before any step is run.
    EXPECT_EQ(kits::sniper::followed_round(), finisher.get());
    EXPECT_NEAR(world.time_scale(), kits::sniper::slow_motion_scale(), 1e-6);
    steps(5);  // 0.1 s of real time is about 0.02 s of game time: a step at most
    ASSERT_TRUE(finisher);
    EXPECT_FALSE(finisher->spent);
    EXPECT_LE(finisher->object()->position().z, 16.0f + 1e-3f);
    // The face at 59 m is four steps of game time away, but at about a fifth of the normal pace
    // that takes around 20 frames.
    fly(finisher, 100);
    EXPECT_FALSE(finisher);
    // The slowdown has to end with the round, or the rest of the game would go on in slow motion.
    EXPECT_DOUBLE_EQ(world.time_scale(), 1.0) << "the game's pace comes back after the hit";
    EXPECT_EQ(kits::sniper::followed_round(), nullptr);
}

}  // namespace
}  // namespace sniper_test
