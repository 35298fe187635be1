// What the mixer hears from a world: the sources asked to play and not muted, at their
// objects' places, and the ear at the camera the player looks through.
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/media/camera.hpp"
#include "engine/media/register_media.hpp"
#include "sound/hearing.hpp"

namespace {

// Builds small worlds of sources and cameras and inspects what sound::hear takes from them: a list
// of emitters and one ear. The helpers place an object and attach its component; the tests then
// change playback, mute, depth or target. A Hearing is a result of the moment, so hear is called
// again after each change.
class Hearing : public ::testing::Test {
protected:
    void SetUp() override { engine::register_media_types(); }

    engine::AudioSource* source(const char* name, glm::vec3 at, const char* clip) {
        engine::SceneObject* o = world.create_object(name);
        o->set_position(at);
        auto* s = o->add_component<engine::AudioSource>();
        s->clip = clip;
        // Looping is set on the one-shot's source too, so the false loop flag expected of its
        // emitter has to come from play_one_shot.
        s->loop = true;
        return s;
    }
    engine::Camera* camera(const char* name, glm::vec3 at, int depth) {
        engine::SceneObject* o = world.create_object(name);
        o->set_position(at);
        auto* c = o->add_component<engine::Camera>();
        c->depth = depth;
        return c;
    }

    engine::Engine world;
};

TEST_F(Hearing, OnlySourcesAskedToPlayAndUnmutedAreHeardWhereTheyAre) {
    auto* engine_sound = source("Car", {4, 0, 9}, "police_car_engine");
    auto* music = source("Music", {0, 0, 0}, "menu_music");
    auto* hit = source("Wall", {1, 2, 3}, "");
    engine_sound->play();
    music->play();
    music->mute = true;
    hit->play_one_shot("bullet_impact");
    hit->length = 0.01f;
    world.frame(0.5);  // the one-shot's nominal length is long past: still heard to its end
    const sound::Hearing h = sound::hear(world);
    ASSERT_EQ(h.emitters.size(), 2u);
    EXPECT_EQ(h.emitters[0].clip, "police_car_engine");
    EXPECT_EQ(h.emitters[0].position, glm::vec3(4, 0, 9));
    EXPECT_TRUE(h.emitters[0].loop);
    EXPECT_EQ(h.emitters[1].clip, "bullet_impact");
    EXPECT_FALSE(h.emitters[1].loop);
    engine_sound->stop();
    // Two ways to fall silent at once: one source is stopped, the other has its object switched
    // off while its one-shot is unfinished. The music is still muted.
    hit->object()->set_active(false);
    EXPECT_TRUE(sound::hear(world).emitters.empty());
}

TEST_F(Hearing, TheEarIsTheFirstCameraByDepthThatDrawsToTheScreen) {
    EXPECT_EQ(sound::hear(world).ear.position, glm::vec3(0.0f)) << "no camera: the origin";
    // By depth the order is Briefing at -3, Main at 0, Overlay at 5. Briefing draws into a picture
    // and is passed over, so Main is the ear until it is disabled, and then Overlay.
    camera("Overlay", {1, 0, 0}, 5);
    camera("Briefing", {2, 0, 0}, -3)->target_picture = "briefing_view";
    auto* main = camera("Main", {3, 0, 0}, 0);
    main->object()->set_euler_angles({0, 90, 0});
    const sound::Ear ear = sound::hear(world).ear;
    EXPECT_EQ(ear.position, glm::vec3(3, 0, 0));
    EXPECT_NEAR(ear.forward.x, 1.0f, 1e-5f);  // a heading of 90 faces +X
    main->set_enabled(false);
    EXPECT_EQ(sound::hear(world).ear.position, glm::vec3(1, 0, 0));
}

}  // namespace
