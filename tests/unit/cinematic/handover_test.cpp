// The officer's hand-over: the door volume, the timed switch from the briefing to play, a
// pause during its waits, the siren setting, and the officer leaving for good.
#include <optional>
#include <ostream>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/mission/singletons.hpp"
#include "game/register_game.hpp"
#include "handover_world.hpp"

namespace cinematic_test {
namespace {

using Journal = std::vector<std::string>;

// Everything the second wait lets happen, in its order.
const Journal kHandOver{"camera on",   "officer off", "demo_cam off",    "gameplay_simulation on",
                        "gameplay on", "minimap on",  "blackScreen off", "instructionoffPanel off"};

// Plain case-sensitive substring search, so a partial word also matches; an empty list gives
// false.
bool any_mentions(const std::vector<std::string>& lines, const std::string& word) {
    for (const std::string& line : lines)
        if (line.find(word) != std::string::npos) return true;
    return false;
}

// ---- which volume does what -----------------------------------------------------------------

struct VolumeCase {
    // Doubles as the suffix of the generated test name, so each tag must be unique and hold only
    // letters, digits and underscores.
    const char* tag;
    bool opens_doors;
    bool hands_over;
};
// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes, pointer included.
void PrintTo(const VolumeCase& c, std::ostream* os) {
    *os << c.tag;
}

class VolumeTags : public HandOverWorld, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(VolumeTags, OnlyTheVolumesOwnTagDecides) {
    const VolumeCase c = GetParam();
    // Must come before finish(), which ends the build that SetUp began. No collider is needed,
    // because enter() dispatches the trigger directly.
    engine::SceneObject* volume = engine.create_object("volume");
    volume->set_tag(c.tag);
    // The officer's own tag must not matter: only the volume's is read.
    officer_object->set_tag("disablePoliceman");
    finish();

    enter(volume);
    // No frame has run since enter(), so the doors, idleChar and the routine's start must all
    // follow from the trigger call itself.
    EXPECT_EQ(left_door->enabled(), c.opens_doors);
    EXPECT_EQ(right_door->enabled(), c.opens_doors);
    EXPECT_EQ(officer_animator->get_integer("idleChar"), c.hands_over ? 1 : 0);
    EXPECT_EQ(officer->routine_count(), c.hands_over ? 1u : 0u);
    // Longer than both waits together (0.5 + 0.8 = 1.3 s), so a tag that wrongly started the
    // hand-over would show here.
    run_for(2.0);
    EXPECT_EQ(officer_object->active_self(), !c.hands_over);
    EXPECT_EQ(camera->enabled(), c.hands_over);
}

INSTANTIATE_TEST_SUITE_P(Tags, VolumeTags,
                         ::testing::Values(VolumeCase{"policeofficertrig", true, false},
                                           VolumeCase{"disablePoliceman", false, true},
                                           VolumeCase{"finish", false, false},
                                           VolumeCase{"Untagged", false, false}),
                         [](const auto& info) { return std::string(info.param.tag); });

TEST_F(HandOverWorld, EnteringTheDoorVolumeAgainDoesNotRestartTheDoors) {
    finish();
    enter(door_volume);
    run_for(1.0);
    // Guards the checks below: they can only reveal a restart if the doors have already played for
    // a while. After 1.0 s the 0.9 limit leaves room for a few frames.
    ASSERT_GT(left_door->state_time(), 0.9f);
    enter(door_volume);
    EXPECT_TRUE(left_door->enabled());
    EXPECT_GT(left_door->state_time(), 0.9f);
    EXPECT_GT(right_door->state_time(), 0.9f);
}

// The walk as the scene plays it: a kinematic officer carried through real volumes.
TEST_F(HandOverWorld, TheOfficerWalkingThroughTheVolumesOpensTheDoorsAndHandsOver) {
    // The only test here that goes through the physics world: the officer and both volumes get
    // colliders, and moving him has to raise the triggers that enter() otherwise sends by hand.
    auto* body = officer_object->add_component<engine::Rigidbody>();
    body->set_is_kinematic(true);
    officer_object->add_component<engine::CapsuleCollider>();
    officer_object->set_position({0, 0, -20});
    for (engine::SceneObject* volume : {door_volume, end_volume}) {
        auto* box = volume->add_component<engine::BoxCollider>();
        // Boxes 3 long set 10 apart leave a gap of 7 between them, so the officer meets one volume
        // at a time.
        box->set_size({3, 3, 3});
        box->set_is_trigger(true);
    }
    door_volume->set_position({0, 0, 0});
    end_volume->set_position({0, 0, 10});
    finish();
    run_for(0.1);
    ASSERT_FALSE(left_door->enabled());

    officer_object->set_position({0, 0, 0});
    run_for(0.1);
    EXPECT_TRUE(left_door->enabled());
    EXPECT_TRUE(right_door->enabled());
    // The doors carry no Recorder, so an empty journal means that no hand-over step has run, not
    // that nothing happened.
    EXPECT_TRUE(journal().empty());

    officer_object->set_position({0, 0, 10});
    run_for(0.1);
    EXPECT_EQ(officer_animator->get_integer("idleChar"), 1);
    // With the 0.1 s above this makes 1.4 s since the move, just past the 1.3 s that the two waits
    // take.
    run_for(1.3);
    EXPECT_EQ(journal().front(), "blackScreen on");
    // The first entry comes from the first wait; the remaining eight must match kHandOver in order
    // as well as content.
    EXPECT_EQ(Journal(journal().begin() + 1, journal().end()), kHandOver);
}

// ---- the timed routine ----------------------------------------------------------------------

TEST_F(HandOverWorld, BlackScreenAfterHalfASecondThenPlay0_8SecondsLater) {
    finish();
    // finish() has already run one frame, so game time is not 0 here and the deadlines are counted
    // from this reading.
    const double t0 = engine.time();
    enter(end_volume);

    // A single long frame that stops just short of the deadline; the next, 0.01 s long, lands on
    // it. The pair pins the wait to 0.5 s, to within a hundredth.
    frame_to(t0 + 0.49);
    EXPECT_TRUE(journal().empty());
    frame_to(t0 + 0.5);
    EXPECT_EQ(journal(), Journal{"blackScreen on"});

    const double shown = engine.time();
    frame_to(shown + 0.79);
    EXPECT_EQ(journal(), Journal{"blackScreen on"});
    // The siren is an AudioSource without a recorder, so its moment cannot be read from the
    // journal and is checked on either side of the deadline.
    EXPECT_FALSE(siren->enabled());
    frame_to(shown + 0.8);

    Journal expected{"blackScreen on"};
    expected.insert(expected.end(), kHandOver.begin(), kHandOver.end());
    EXPECT_EQ(journal(), expected);
    EXPECT_TRUE(siren->enabled());  // "Siren" absent reads 0: the siren is on
    // The streamed front() is evaluated only when the check fails, which means the list is not
    // empty.
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// Step 5 switches off the routine's own object; the steps after it still run, and the
// routine is gone afterwards.
TEST_F(HandOverWorld, StepsAfterTheOfficerLeavesStillRun) {
    finish();
    enter(end_volume);
    run_for(1.4);
    EXPECT_FALSE(officer_object->active_self());
    // Zero here means the routine ran to its end, not that it was cut off: the checks below cover
    // steps that come after the officer's own deactivation.
    EXPECT_EQ(officer->routine_count(), 0u);
    EXPECT_FALSE(director->demo_cam()->active_self());
    EXPECT_TRUE(director->gameplay_simulation->active_self());
    EXPECT_TRUE(director->gameplay->active_self());
    EXPECT_TRUE(minimap->enabled());
    EXPECT_FALSE(director->blackScreen->active_self());
    EXPECT_TRUE(siren->enabled());
    EXPECT_FALSE(director->instructionoffPanel->active_self());
}

TEST_F(HandOverWorld, APauseInEitherWaitHoldsTheHandOver) {
    finish();
    const double t0 = engine.time();
    enter(end_volume);

    frame_to(t0 + 0.25);
    engine.set_time_scale(0.0);
    // 150 fixed steps pass as real time, more than both waits together, while game time stands
    // still. frame_to() could not do this, since it aims at a later game time.
    hold_frames(150);
    EXPECT_TRUE(journal().empty());
    engine.set_time_scale(1.0);
    // Only 0.25 s of the wait was used before the pause, so the deadline is still t0 + 0.5; a wait
    // that counted real time would have ended during the hold.
    frame_to(t0 + 0.49);
    EXPECT_TRUE(journal().empty());
    frame_to(t0 + 0.5);
    EXPECT_EQ(journal(), Journal{"blackScreen on"});

    const double shown = engine.time();
    frame_to(shown + 0.4);
    engine.set_time_scale(0.0);
    hold_frames(150);
    EXPECT_EQ(journal(), Journal{"blackScreen on"});
    EXPECT_TRUE(director->blackScreen->active_self());
    // Pausing in the second wait freezes the switch halfway: the black screen is up, but play has
    // not been switched on behind it.
    EXPECT_FALSE(camera->enabled());
    engine.set_time_scale(1.0);
    frame_to(shown + 0.79);
    EXPECT_EQ(journal().size(), 1u);
    frame_to(shown + 0.8);
    EXPECT_EQ(journal().size(), 1 + kHandOver.size());
    EXPECT_FALSE(director->blackScreen->active_self());
}

TEST_F(HandOverWorld, HandsOverAtMostOnce) {
    finish();
    enter(end_volume);
    run_for(1.4);
    ASSERT_FALSE(officer_object->active_self());
    // Drops the nine entries of the first hand-over, so that anything found below can only come
    // from a second one.
    journal().clear();

    // The officer is gone, so the volume is not heard again.
    enter(end_volume);
    enter(door_volume);
    run_for(2.0);
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(officer->routine_count(), 0u);
}

// The director's skip deactivates the officer (policemanItself) and does the switch itself;
// a hand-over already under way must then stop at its wait.
TEST_F(HandOverWorld, TheDirectorsSkipStopsAHandOverUnderWay) {
    finish();
    enter(end_volume);
    // Falls between the two deadlines, 0.5 s and 1.3 s, so the routine is inside its second wait
    // when the officer is switched off.
    run_for(0.6);
    ASSERT_EQ(journal(), Journal{"blackScreen on"});
    officer->policemanItself->set_active(false);
    run_for(2.0);
    // "officer off" comes from the set_active call above, not from the routine. The extra
    // parentheses keep the macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(journal(), (Journal{"blackScreen on", "officer off"}));
    EXPECT_FALSE(camera->enabled());
    EXPECT_EQ(officer->routine_count(), 0u);
}

// ---- the siren setting ----------------------------------------------------------------------

struct SirenCase {
    const char* name;
    // Kept apart from a stored 0 so that both ways of turning the siren on are tested; SetUp
    // installs a fresh in-memory store, so nothing is left over from another case.
    std::optional<int> stored;  // "Siren" in the store; none when absent
    bool on_before;
    bool on_after;
};
void PrintTo(const SirenCase& c, std::ostream* os) {
    *os << c.name;
}

class SirenSetting : public HandOverWorld, public ::testing::WithParamInterface<SirenCase> {};

TEST_P(SirenSetting, HandOverSetsTheSirenSoundFromTheStore) {
    const SirenCase c = GetParam();
    if (c.stored) engine::store().set_int("Siren", *c.stored);
    // Where the setting should change the siren, it starts in the opposite state, so doing nothing
    // would fail; value 2 is tried from both states because it must leave either alone.
    siren->set_enabled(c.on_before);
    finish();
    enter(end_volume);
    run_for(1.4);
    ASSERT_FALSE(officer_object->active_self());
    EXPECT_EQ(siren->enabled(), c.on_after);
}

INSTANTIATE_TEST_SUITE_P(Values, SirenSetting,
                         ::testing::Values(SirenCase{"absent_is_on", std::nullopt, false, true},
                                           SirenCase{"zero_turns_on", 0, false, true},
                                           SirenCase{"one_turns_off", 1, true, false},
                                           SirenCase{"two_keeps_on", 2, true, true},
                                           SirenCase{"two_keeps_off", 2, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- how others reach it, and bad scene set-ups -------------------------------------------

TEST_F(HandOverWorld, PublishedWhenCreatedAndReachedByName) {
    game::register_types();
    // Switched off before the build ends, the officer is not yet created when the first frame
    // runs, so instance stays empty until the activation below.
    officer_object->set_active(false);
    finish();
    EXPECT_FALSE(TriggerScriptF::instance);
    officer_object->set_active(true);
    EXPECT_EQ(TriggerScriptF::instance.get(), officer);
    // The director's skip finds the officer through the registered name.
    const engine::Value figure = game::late_bound::get("TriggerScriptF", "policemanItself");
    ASSERT_TRUE(figure.is_object());
    EXPECT_EQ(figure.as_object(), officer_object);
    // And the routine starts by its name.
    EXPECT_TRUE(game::late_bound::call("TriggerScriptF", "CinematicView"));
    EXPECT_EQ(officer->routine_count(), 1u);
}

TEST_F(HandOverWorld, ADoorWithoutAnAnimatorIsNamed) {
    // Replaces the fixture's door. The error must name the field, rightdoor, and not the object,
    // BareDoor; the left door still has to open.
    officer->rightdoor = engine.create_object("BareDoor");
    finish();
    enter(door_volume);
    EXPECT_TRUE(left_door->enabled());
    EXPECT_TRUE(any_mentions(errors(), "rightdoor"));
}

TEST_F(HandOverWorld, WithoutADirectorTheHandOverSaysSoAndStops) {
    finish();
    // Must follow finish(), which publishes the director itself and would undo this.
    GameManager::instance = nullptr;
    enter(end_volume);
    run_for(1.4);
    EXPECT_TRUE(any_mentions(errors(), "GameManager"));
    // The officer still being active shows that the routine gave up before its switching steps,
    // and the zero count below that it ended instead of waiting on.
    EXPECT_TRUE(officer_object->active_self());
    EXPECT_EQ(officer->routine_count(), 0u);
}

}  // namespace
}  // namespace cinematic_test
