/*
 * Turns a table of named recipes into sound files. For each entry, write_all runs the recipe,
 * converts its float buffer to a 16-bit clip, encodes that clip in the entry's format and writes
 * the bytes under a name built from the entry. The steps are separate functions, so a caller can
 * get the clip or the exact file bytes without touching the disk.
 */
#include "catalogue.hpp"

#include <fstream>
#include <iostream>

#include "ogg_encode.hpp"
#include "recipes.hpp"
#include "sound/wav.hpp"

namespace soundgen {

namespace {
constexpr float ogg_quality = 0.1f;  // about 40 kbit/s mono at 22 kHz
}

const std::vector<Sound>& catalogue() {
    // Built on the first call and shared by reference from then on. A name becomes a file name, so
    // it must be unique within its kind, or the later entry overwrites the earlier one's file.
    static const std::vector<Sound> all = {
        {"police_car_engine", Kind::ogg, police_car_engine,
         "the police car at idle; pitched with revolutions"},
        {"bike_engine", Kind::ogg, bike_engine, "a gangster's bike at idle; pitched with speed"},
        {"tyre_squeal", Kind::wav, tyre_squeal, "tyres sliding, a loop"},
        {"police_siren", Kind::ogg, police_siren, "the siren's wail, a loop"},
        {"police_siren_yelp", Kind::ogg, police_siren_yelp, "the siren's yelp, a loop"},
        {"helicopter_rotor", Kind::ogg, helicopter_rotor, "a helicopter passing over, a loop"},
        {"heli_rotor", Kind::ogg, heli_rotor, "the sniper's helicopter from its door, a loop"},
        {"sniper_shot", Kind::wav, sniper_shot, "the rifle's shot and the street's echo"},
        {"bullet_impact", Kind::wav, bullet_impact, "a round into stone or a body"},
        {"bullet_impact_metal", Kind::wav, bullet_impact_metal, "a round into metal"},
        {"crash_metal", Kind::wav, crash_metal, "a car hitting something hard"},
        {"crash_glass", Kind::wav, crash_glass, "glass breaking in a crash"},
        {"prop_knock_plastic", Kind::wav, prop_knock_plastic, "a cone or bin knocked over"},
        {"prop_knock_metal", Kind::wav, prop_knock_metal, "a sign or barrier knocked over"},
        {"arrest_cuffs", Kind::wav, arrest_cuffs, "handcuffs closing"},
        {"car_door", Kind::wav, car_door, "a car door shut"},
        {"gate_open", Kind::wav, gate_open, "a barrier gate swinging open"},
        {"timer_alarm", Kind::wav, timer_alarm, "the countdown's last seconds, a loop"},
        {"button_click", Kind::wav, button_click, "a button pressed"},
        {"win_stinger", Kind::ogg, win_stinger, "a level won"},
        {"loss_stinger", Kind::ogg, loss_stinger, "a level lost"},
        {"city_ambience", Kind::ogg, city_ambience, "the city by day, a loop"},
        {"city_ambience_night", Kind::ogg, city_ambience_night, "the city at night, a loop"},
        {"menu_music", Kind::ogg, menu_music, "the menus' music, a loop"},
        {"gameplay_music", Kind::ogg, gameplay_music, "the missions' music, a loop"},
    };
    return all;
}

std::string file_name(const Sound& s) {
    return std::string(s.name) + (s.kind == Kind::ogg ? ".ogg" : ".wav");
}

// Nothing is cached: each call synthesises the sound again, so keep the clip if it is needed
// twice.
sound::Clip render(const Sound& s) {
    return to_clip(s.make());
}

// Only the kind is read from `s`; the clip must already be the one rendered from it, as nothing
// here checks that they match.
std::vector<std::uint8_t> file_bytes(const Sound& s, const sound::Clip& clip) {
    return s.kind == Kind::ogg ? encode_ogg(clip, ogg_quality) : sound::write_wav(clip);
}

bool write_all(const std::filesystem::path& folder) {
    std::error_code ec;
    // The error code overload keeps a file system error from throwing. The code itself is not
    // read, because a folder that could not be made shows up below when the file fails to open.
    std::filesystem::create_directories(folder, ec);
    for (const Sound& s : catalogue()) {
        const auto bytes = file_bytes(s, render(s));
        const auto path = folder / file_name(s);
        // Binary mode matters on Windows, where text mode would expand every newline byte and
        // corrupt the audio.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // One test covers a failed open and a failed write, since writing to an unopened stream
        // also sets its error state. Files written before the failure stay in place.
        if (!out) {
            std::cerr << "soundgen: cannot write " << path.string() << "\n";
            return false;
        }
    }
    return true;
}

}  // namespace soundgen
