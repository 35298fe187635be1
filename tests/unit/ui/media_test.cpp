// Media stand-ins: animator parameters and tracks, clips, sound sources, cameras and the
// process-wide render settings.
#include <gtest/gtest.h>

#include "engine/core/registry.hpp"
#include "engine/media/animation.hpp"
#include "engine/media/animator.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/media/camera.hpp"
#include "engine/media/register_media.hpp"
#include "engine/media/render_settings.hpp"
#include "ui_test_support.hpp"

using namespace engine;
using ui_test::bind;
using ui_test::journal;
using ui_test::LogWatch;
using ui_test::Probe;
using Journal = std::vector<std::string>;

namespace {

// The types are registered before a test looks up a field by name or invokes a binding by type
// name. The journal is shared by all tests, so it is emptied here.
class Media : public ::testing::Test {
protected:
    void SetUp() override {
        register_media_types();
        register_type<Probe>();
        journal.clear();
    }
    Engine engine;
};

// Positions and angles come out of interpolation in floating point, so they are compared per axis
// with a small margin.
void expect_near(glm::vec3 got, glm::vec3 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
    EXPECT_NEAR(got.z, want.z, 1e-3) << what;
}

// ---- Animator ----------------------------------------------------------------------------

TEST_F(Media, AnimatorParametersReadAsAuthoredAndUnknownOnesReadFalseOrZero) {
    auto* gate = engine.create_object("Gate")->add_component<Animator>();
    std::string error;
    // The parameters are written through the reflected field as a list of name and value records,
    // the form in which authored data arrives, not through set_bool.
    ASSERT_TRUE(type_of<Animator>().field("bools")->set(
        gate, Value(ValueList{ValueRecord{{"name", "close"}, {"value", true}}}), error))
        << error;
    EXPECT_TRUE(gate->get_bool("close"));
    EXPECT_FALSE(gate->get_bool("open"));
    EXPECT_EQ(gate->get_integer("runChar"), 0);
    // Asking for an unknown parameter must not add it, or a mistyped name in a query would turn up
    // in the parameter lists.
    EXPECT_FALSE(gate->has_integer("runChar")) << "reading does not create";

    gate->set_integer("runChar", 1);
    gate->set_bool("close", false);
    gate->set_bool("open", true);
    EXPECT_EQ(gate->get_integer("runChar"), 1);
    EXPECT_FALSE(gate->get_bool("close"));
    EXPECT_EQ(gate->bool_parameter_names(), (Journal{"close", "open"}));
    EXPECT_EQ(gate->int_parameter_names(), (Journal{"runChar"}));

    gate->set_trigger("slam");
    // Setting a trigger that is already set leaves a single entry, so one reset clears it.
    gate->set_trigger("slam");
    EXPECT_EQ(gate->triggers, (Journal{"slam"}));
    gate->reset_trigger("slam");
    EXPECT_FALSE(gate->is_trigger_set("slam"));
}

// The first two seconds move 10 along X while turning 90 degrees about Y, and the next two only
// climb 20 along Y. Position and rotation thus change at different times, which would show up a
// mix-up of keys.
AnimatorTrack flight(bool loop) {
    AnimatorTrack t;
    t.state = "Flight";
    t.loop = loop;
    t.keys = {{0.0f, {0, 0, 0}, {0, 0, 0}},
              {2.0f, {10, 0, 0}, {0, 90, 0}},
              {4.0f, {10, 20, 0}, {0, 90, 0}}};
    return t;
}

TEST_F(Media, ATrackIsSampledBetweenItsKeys) {
    // At 0.5 a quarter of the first leg is done, giving 2.5 and 22.5 degrees; at 3 half of the
    // climb is done, giving 10. Looping wraps at 4, so 4.5 samples the same pose as 0.5.
    const struct {
        bool loop;
        float time;
        glm::vec3 position, rotation;
    } cases[] = {
        {false, -1.0f, {0, 0, 0}, {0, 0, 0}},  // before the first key: its pose
        {false, 0.5f, {2.5f, 0, 0}, {0, 22.5f, 0}},
        {false, 2.0f, {10, 0, 0}, {0, 90, 0}},  // exactly on a key
        {false, 3.0f, {10, 10, 0}, {0, 90, 0}},
        {false, 9.0f, {10, 20, 0}, {0, 90, 0}},     // past the end: held
        {true, 4.5f, {2.5f, 0, 0}, {0, 22.5f, 0}},  // wraps at the last key
    };
    for (const auto& c : cases) {
        glm::vec3 p, r;
        ASSERT_TRUE(flight(c.loop).sample(c.time, p, r));
        expect_near(p, c.position, "position at " + std::to_string(c.time));
        expect_near(r, c.rotation, "rotation at " + std::to_string(c.time));
    }
    glm::vec3 p, r;
    // A track without keys has no pose to give, and the false result tells the caller not to use p
    // and r.
    EXPECT_FALSE(AnimatorTrack{}.sample(1.0f, p, r));
}

// The object's pose follows the animator's own state time. That time stands still at time scale 0
// and while the component is disabled, so the flight goes on without a jump afterwards.
TEST_F(Media, ATrackMovesTheObjectInScaledTimeAndHoldsWhenPausedOrDisabled) {
    SceneObject* heli = engine.create_object("Police_heli");
    auto* animator = heli->add_component<Animator>();
    animator->tracks = {flight(false)};
    animator->current_state = "Flight";

    engine.frame(0.5);
    expect_near(heli->local_position(), {2.5f, 0, 0}, "after 0.5 s");
    expect_near(heli->local_euler_angles(), {0, 22.5f, 0}, "turned after 0.5 s");

    engine.set_time_scale(0.0);
    engine.frame(1.0);
    // The scaled frame adds nothing, so state time stays at 0.5 and the pose with it.
    expect_near(heli->local_position(), {2.5f, 0, 0}, "paused");
    EXPECT_FLOAT_EQ(animator->state_time(), 0.5f);

    engine.set_time_scale(1.0);
    animator->set_enabled(false);  // the helicopter hovers
    engine.frame(1.0);
    expect_near(heli->local_position(), {2.5f, 0, 0}, "disabled");
    animator->set_enabled(true);  // and flies on from where it stopped
    engine.frame(0.5);
    // State time is now 0.5 + 0.5 = 1, half of the first leg. Had the disabled second counted, the
    // helicopter would already be at 10.
    expect_near(heli->local_position(), {5, 0, 0}, "resumed");

    animator->play("Hover");  // a state without a track leaves the object where it is
    engine.frame(1.0);
    expect_near(heli->local_position(), {5, 0, 0}, "state without a track");
    // play starts the state from 0, so 3 seconds later the pose is the one halfway up the climb,
    // not a continuation of the earlier flight.
    animator->play("Flight");
    EXPECT_FLOAT_EQ(animator->state_time(), 0.0f);
    engine.frame(3.0);
    expect_near(heli->local_position(), {10, 10, 0}, "replayed from 0");
}

// ---- Animation ---------------------------------------------------------------------------

TEST_F(Media, AClipPlaysForItsLengthOfScaledTimeAndUnknownClipsAreRefused) {
    auto* rider = engine.create_object("Rider")->add_component<Animation>();
    rider->clips = {{"Ride", 2.0f, {}}, {"Crash", 1.0f, {}}};
    engine.frame(0.1);

    EXPECT_TRUE(rider->play("Crash"));
    EXPECT_EQ(rider->last_played, "Crash");
    EXPECT_TRUE(rider->is_playing("Crash"));
    engine.frame(0.5);
    engine.set_time_scale(0.0);
    engine.frame(5.0);
    EXPECT_TRUE(rider->is_playing()) << "paused half-way";
    engine.set_time_scale(1.0);
    engine.frame(0.6);
    EXPECT_FALSE(rider->is_playing());
    EXPECT_EQ(rider->last_played, "Crash") << "kept after the clip ends";

    LogWatch log;
    // A refused clip returns false and logs a warning, and last_played keeps the name of the last
    // clip that really started.
    EXPECT_FALSE(rider->play("Jump"));
    EXPECT_EQ(rider->last_played, "Crash");
    EXPECT_TRUE(log.saw("warning: Animation on @Rider: no clip named \"Jump\""));

    rider->play("Ride");
    rider->stop();
    EXPECT_FALSE(rider->is_playing());
}

TEST_F(Media, ClipEventsRunOnceWhenTheClockReachesThem) {
    SceneObject* director = engine.create_object("Director");
    director->add_component<Probe>();
    auto* door = engine.create_object("Door")->add_component<Animation>();
    door->clips = {
        {"Close", 1.0f, {{0.5f, bind(director, "Take", 0.5f)}, {0.25f, bind(director, "Hit")}}}};
    engine.frame(0.0);
    door->play("Close");
    // The clock reads 0.3, then 0.6, then passes the end at 1. Each event runs in the frame that
    // steps over its time, and the later frames must not run it again.
    engine.frame(0.3);
    EXPECT_EQ(journal, (Journal{"Hit"}));
    engine.frame(0.3);
    engine.frame(0.6);
    EXPECT_EQ(journal, (Journal{"Hit", "Take 0.5"}));
}

TEST_F(Media, PlayAutomaticallyPlaysTheDefaultClipWhenEnabled) {
    // The build keeps the components from being enabled until their fields are set;
    // play_automatically takes effect at that moment, so setting it later would be too late for
    // this check.
    engine.begin_build();
    auto* spinner = engine.create_object("Spinner")->add_component<Animation>();
    spinner->clips = {{"Spin", 1.0f, {}}};
    spinner->clip = "Spin";
    spinner->play_automatically = true;
    // This one has a default clip as well, so the flag alone decides whether it plays.
    auto* quiet = engine.create_object("Quiet")->add_component<Animation>();
    quiet->clips = {{"Spin", 1.0f, {}}};
    quiet->clip = "Spin";
    engine.end_build();
    EXPECT_EQ(spinner->last_played, "Spin");
    EXPECT_TRUE(spinner->is_playing());
    EXPECT_EQ(quiet->last_played, "");
}

// ---- AudioSource -------------------------------------------------------------------------

TEST_F(Media, PlayOnAwakeCountsAPlayEveryTimeTheSourceIsEnabled) {
    engine.begin_build();
    auto* alarm = engine.create_object("Timer")->add_component<AudioSource>();
    alarm->play_on_awake = true;
    engine.end_build();
    EXPECT_EQ(alarm->plays, 1);
    EXPECT_TRUE(alarm->is_playing());

    alarm->set_enabled(false);
    EXPECT_FALSE(alarm->is_playing()) << "disabling stops it";
    alarm->set_enabled(true);
    EXPECT_EQ(alarm->plays, 2);
}

TEST_F(Media, AOneShotPlaysForItsLengthOfRealTimeALoopUntilStopped) {
    auto* siren = engine.create_object("Siren")->add_component<AudioSource>();
    EXPECT_EQ(siren->plays, 0) << "no play on awake by default";
    siren->play_one_shot("click");
    EXPECT_EQ(siren->playing_clip(), "click");
    // Sound runs on real time, unlike clips and tracks. The one-shot is still heard at 0.6 seconds
    // and over by 1.2, although scaled time has not moved.
    engine.set_time_scale(0.0);  // paused: sound still runs out
    engine.frame(0.6);
    EXPECT_TRUE(siren->is_playing());
    engine.frame(0.6);
    EXPECT_FALSE(siren->is_playing());

    siren->loop = true;
    siren->clip = "siren";
    siren->play();
    engine.frame(10.0);
    EXPECT_TRUE(siren->is_playing());
    siren->stop();
    EXPECT_FALSE(siren->is_playing());
    // The one-shot and the loop count once each; a loop going round does not add plays.
    EXPECT_EQ(siren->plays, 2);
}

TEST_F(Media, AMutedSourceStillCountsItsPlaysButIsNotHeard) {
    SceneObject* car = engine.create_object("Car");
    auto* horn = car->add_component<AudioSource>();
    horn->mute = true;
    // The method is found by component and method name on the referenced object, as a button's
    // binding would do it, and the empty Value means that it gets no argument.
    Binding play_it{ObjectRef(car), "AudioSource", "Play", Value()};
    play_it.invoke();
    EXPECT_EQ(horn->plays, 1);
    EXPECT_TRUE(horn->is_playing());
    // Muting affects only what is heard, so plays and is_playing can still be used to check that a
    // sound was triggered.
    EXPECT_FALSE(horn->audible());
    horn->mute = false;
    EXPECT_TRUE(horn->audible());
}

// ---- Camera ------------------------------------------------------------------------------

TEST_F(Media, TheMainCameraIsTheFirstEnabledOneOnAnActiveMainCameraObject) {
    EXPECT_EQ(Camera::main(engine), nullptr);
    SceneObject* untagged = engine.create_object("Side");
    untagged->add_component<Camera>();
    SceneObject* off = engine.create_object("Off");
    off->set_tag("MainCamera");
    off->add_component<Camera>()->set_enabled(false);
    SceneObject* hidden = engine.create_object("Hidden");
    hidden->set_tag("MainCamera");
    hidden->add_component<Camera>();
    hidden->set_active(false);
    SceneObject* main = engine.create_object("Main_Camera");
    main->set_tag("MainCamera");
    auto* wanted = main->add_component<Camera>();
    EXPECT_EQ(Camera::main(engine), wanted);
    EXPECT_EQ(Camera::main(), wanted) << "through the current engine";
}

// ---- Render settings ---------------------------------------------------------------------

TEST_F(Media, QualityLevelsAreClampedIntoZeroToTwoWithAWarning) {
    // Both ends are tested on and just outside the limit, and 70 shows that a value far outside
    // ends at the same 2 as a near miss. The warning must appear only when the level was changed.
    const struct {
        int asked, got;
        bool warned;
    } cases[] = {{0, 0, false}, {2, 2, false}, {1, 1, false},
                 {-1, 0, true}, {3, 2, true},  {70, 2, true}};
    for (const auto& c : cases) {
        LogWatch log;
        set_quality_level(c.asked);
        EXPECT_EQ(quality_level(), c.got) << c.asked;
        EXPECT_EQ(log.saw("warning: quality level"), c.warned) << c.asked;
    }
}

TEST_F(Media, ResetProcessRestoresTheDefaultRenderSettings) {
    // The level is moved away from its default of 0 first, as otherwise the reset could do nothing
    // and still pass. These settings belong to the process and not to an engine, so a new engine
    // alone does not restore them.
    set_quality_level(2);
    set_sky("night");
    EXPECT_EQ(sky(), "night");
    reset_process();
    EXPECT_EQ(quality_level(), 0);
    EXPECT_EQ(sky(), "");
}

}  // namespace
