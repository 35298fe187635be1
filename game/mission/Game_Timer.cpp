/*
 * Runs the mission countdown. The stored mode and level pick a limit from one of two tables, and
 * each frame at normal speed then takes its own duration off that limit and rewrites the minutes
 * and seconds. An alarm starts in the last minute, and when time runs out the loss is handed to
 * GameManager. Nothing counts until load_limit has set isGameStarted, and
 * GameManager::levelisComplete stops the countdown and silences the alarm.
 */
#include "game/mission/Game_Timer.hpp"

#include <cmath>
#include <cstdio>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/media/animator.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/store/progress_store.hpp"
#include "game/core/Keys.hpp"
#include "game/mission/GameManager.hpp"

// Both flags are static and outlive the component, so load_limit sets them afresh whenever a limit
// is loaded.
bool Game_Timer::isGameStarted = false;
bool Game_Timer::alert = false;

namespace {

// The "00" numeric format: at least two digits with a leading zero (7 -> 07, 125 -> 125).
std::string two_digits(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(value));
    return text;
}

// The level's limit. A level beyond the table (a damaged store) is clamped to the nearest
// entry with one warning; an empty table is an authoring error and starts no countdown.
bool limit_of(const std::vector<float>& table, const char* table_name, int level, float& out) {
    // Tested first because the last index of an empty table would be -1. On this path `out` is
    // left untouched.
    if (table.empty()) {
        engine::log_warning(std::string("Game_Timer: ") + table_name +
                            " is empty; the countdown does not start");
        return false;
    }
    const int last = static_cast<int>(table.size()) - 1;
    if (level < 0 || level > last) {
        // With 13 entries, level 20 uses entry 12 and level -3 uses entry 0.
        const int used = level < 0 ? 0 : last;
        engine::log_warning("Game_Timer: level " + std::to_string(level) + " is out of range for " +
                            table_name + " (0 to " + std::to_string(last) + "); using " +
                            std::to_string(used));
        level = used;
    }
    out = table[static_cast<std::size_t>(level)];
    return true;
}

}  // namespace

void Game_Timer::on_start() {
    load_limit();
}

// The day and night ladders of a kind share one table but keep separate level keys. `time` is both
// the loaded limit and the running remainder, so calling this again restarts the countdown.
void Game_Timer::load_limit() {
    const engine::ProgressStore& store = engine::store();
    const int mode = store.get_int(game::keys::mode);
    bool loaded = false;
    switch (mode) {
        case 1:
            loaded = limit_of(Simulation_Time, "Simulation_Time",
                              store.get_int(game::keys::Simulation_lvl), time);
            break;
        case 2:
            loaded = limit_of(Simulation_Time, "Simulation_Time",
                              store.get_int(game::keys::Simulation_lvl_night), time);
            break;
        case 3:
            loaded = limit_of(Shooting_Time, "Shooting_Time",
                              store.get_int(game::keys::Shooting_lvl), time);
            break;
        case 4:
            loaded = limit_of(Shooting_Time, "Shooting_Time",
                              store.get_int(game::keys::Shooting_lvl_night), time);
            break;
        default:
            return;  // no mission of ours: stay idle
    }
    if (!loaded) return;
    isGameStarted = true;
    alert = false;
}

void Game_Timer::on_frame() {
    if (!isGameStarted) return;
    // Only at normal speed: pause and the overlays at time scale 0 hold the countdown.
    if (engine::world().time_scale() == 1.0 && !GameManager::levelisComplete) {
        // The remainder may drop below zero, so the display is refreshed only while it is positive
        // and keeps its last reading.
        time -= static_cast<float>(engine::world().delta_time());
        if (time > 0.0f) show(time);
        // `alert` lets the alarm start once. A limit of 60 seconds or less raises it on the first
        // counted frame.
        if (time <= 60.0f && time > 0.0f && !alert && !GameManager::levelisComplete) {
            alert = true;
            sound_alarm(true);
        }
        // Keyed to the alarm, so the loss is asked for once whatever later frames bring.
        if (time <= 0.0f && alert) {
            alert = false;
            sound_alarm(false);
            if (GameManager::instance) GameManager::instance->waitforloose();
        }
    }
    // Stands outside the block above because a completed mission no longer enters it, and the
    // alarm would otherwise keep sounding.
    if (alert && GameManager::levelisComplete) sound_alarm(false);
}

// Both parts are rounded down: 125.7 seconds gives 2 minutes and 5 seconds, shown as 02 and 05.
void Game_Timer::show(float left) {
    if (minutes) minutes->text = two_digits(std::floor(left / 60.0f));
    if (seconds) seconds->text = two_digits(std::floor(std::fmod(left, 60.0f)));
}

// The alarm is spread over two places: animators on the child objects and the audio source on this
// object itself. Either may be absent.
void Game_Timer::sound_alarm(bool on) {
    for (engine::SceneObject* child : object()->children())
        if (auto* animator = child->get_component<engine::Animator>()) animator->set_enabled(on);
    if (auto* sound = object()->get_component<engine::AudioSource>()) sound->set_enabled(on);
}

void Game_Timer::reset_statics() {
    isGameStarted = false;
    alert = false;
}

void Game_Timer::describe(engine::Describe<Game_Timer>& d) {
    d.field("minutes", &Game_Timer::minutes)
        .field("seconds", &Game_Timer::seconds)
        .field("time", &Game_Timer::time)
        .property("Timer", &Game_Timer::Timer, &Game_Timer::set_Timer)
        .field("Simulation_Time", &Game_Timer::Simulation_Time)
        .field("Shooting_Time", &Game_Timer::Shooting_Time)
        .static_field("isGameStarted", &Game_Timer::isGameStarted)
        .static_field("alert", &Game_Timer::alert)
        .reset(&Game_Timer::reset_statics);
}
