// Which voice a source sounds with, and that the game's mute and volume reach the mix.
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/media/register_media.hpp"
#include "host/audio.hpp"

namespace {

// Follows a game source to the sound the host makes of it: the clip name picks a voice, and
// Audio::update reads the world's sources to work out that voice's level. The second test changes
// one source step by step and calls update after each change, because the level is read from the
// last update.
TEST(Audio, AClipNameChoosesItsVoice) {
    const struct {
        const char* clip;
        host::Voice voice;
    } cases[] = {
        {"police_siren", host::Voice::siren},
        {"heli_rotor", host::Voice::heli},
        {"button_click", host::Voice::click},
        {"timer_alarm", host::Voice::alarm},
        {"city_ambience", host::Voice::ambience},
        {"menu_music", host::Voice::music},
        {"Ride", host::Voice::engine},
    };
    for (const auto& c : cases) EXPECT_EQ(host::voice_for_clip(c.clip), c.voice) << c.clip;
}

TEST(Audio, APlayingSourceSoundsAtItsVolumeAndNotWhenMutedOrStopped) {
    engine::register_media_types();
    engine::Engine world;
    auto* source = world.create_object("Heli")->add_component<engine::AudioSource>();
    source->clip = "heli_rotor";
    source->loop = true;
    source->volume = 0.6f;
    host::Audio audio;  // never opened: the levels are still worked out
    audio.update(world);
    EXPECT_EQ(audio.level(host::Voice::heli), 0.0f);
    source->play();
    audio.update(world);
    EXPECT_FLOAT_EQ(audio.level(host::Voice::heli), 0.6f);
    source->mute = true;
    audio.update(world);
    EXPECT_EQ(audio.level(host::Voice::heli), 0.0f);
    // Unmuting first leaves stop as the sole reason for silence; with the mute still on, the last
    // check would pass even if stop did nothing.
    source->mute = false;
    source->stop();
    audio.update(world);
    EXPECT_EQ(audio.level(host::Voice::heli), 0.0f);
}

}  // namespace
