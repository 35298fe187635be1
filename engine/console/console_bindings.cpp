// What the console offers of the engine's own services: the engine.PROP root and the media
// properties that are not plain fields.
#include "engine/console/console.hpp"
#include "engine/device/device.hpp"
#include "engine/media/animator.hpp"
#include "engine/media/render_settings.hpp"

namespace engine {

namespace {

// Returns false in every case, so a setter can report a mismatch and refuse the value in one
// return statement.
bool wrong_kind(const char* want, const Value& got, std::string& error) {
    error = std::string("expected ") + want + ", got " + got.kind_name();
    return false;
}

// Bounds the physics work of a frame: at this scale a frame of 0.02 s covers 2 s of scaled time,
// which is 100 physics steps instead of one.
constexpr double max_time_scale = 100.0;

}  // namespace

// Registers one getter and one setter for everything under engine. Console::resolve_root runs the
// getter first and attaches the setter to the Place it returns, so a name the getter does not know
// never gets as far as the setter. A property that should be writable needs a branch in both.
void Console::install_engine_properties() {
    add_root_prefix(
        "engine",
        [this](std::string_view p) -> std::optional<Value> {
            Engine& e = *engine_;
            if (p == "scene") return Value(e.scene_name());
            if (p == "sceneIndex") return Value(e.scene_index());
            if (p == "time") return Value(e.time());
            if (p == "realTime") return Value(e.real_time());
            if (p == "deltaTime") return Value(e.delta_time());
            if (p == "frame") return Value(static_cast<int>(e.frame_count()));
            if (p == "frameLength") return Value(frame_length_);
            if (p == "timeScale") return Value(e.time_scale());
            if (p == "quality") return Value(quality_level());
            if (p == "sky") return Value(sky());
            if (p == "vibrations") return Value(device::vibration_count());
            if (p == "sleepNever") return Value(device::sleep_never());
            if (p == "lastUrl") return Value(device::last_url());
            if (p == "quitRequested") return Value(device::quit_requested());
            // An empty optional means the name is unknown, which resolve_root reports as a missing
            // property. It differs from a property whose value is null.
            return std::nullopt;
        },
        [this](std::string_view p, const Value& v, std::string& error) {
            if (p == "timeScale") {
                if (!v.is_number()) return wrong_kind("a number", v, error);
                // Written as a negated comparison so that NaN is refused as well: NaN >= 0 is
                // false, whereas a test for < 0 would let it through. The upper limit below is
                // written in the same way. Zero is accepted.
                if (!(v.as_number() >= 0)) {
                    error = "the time scale is 0 or more";
                    return false;
                }
                // Each frame runs a physics step per 0.02 s of scaled time: a huge scale stalls.
                if (!(v.as_number() <= max_time_scale)) {
                    error = "the time scale is at most " + format_number(max_time_scale);
                    return false;
                }
                engine_->set_time_scale(v.as_number());
                return true;
            }
            if (p == "quality") {
                if (!v.is_int()) return wrong_kind("an integer", v, error);
                // Both limits are themselves valid levels.
                if (v.as_int() < min_quality_level || v.as_int() > max_quality_level) {
                    error = "quality levels are " + std::to_string(min_quality_level) + " to " +
                            std::to_string(max_quality_level);
                    return false;
                }
                set_quality_level(v.as_int());
                return true;
            }
            if (p == "sky") {
                if (!v.is_string()) return wrong_kind("a string", v, error);
                set_sky(v.as_string());
                return true;
            }
            // Reached for names the getter knows but no branch above handles, such as engine.time.
            // Every engine property carries a write function, so this message, and not the
            // read-only test in the set command, is what refuses them.
            error = "engine." + std::string(p) + " is read-only";
            return false;
        });
}

// Adds two keyed properties, where the name after bool or int is the parameter's key:
// @Door#Animator.bool.open reads the parameter open. The casts to Animator rely on
// component_property having matched the component's type before it hands out these callbacks.
void Console::install_media_properties() {
    add_component_keyed_property(
        "Animator", "bool",
        [](Component& c, std::string_view key) {
            return Value(static_cast<Animator&>(c).get_bool(std::string(key)));
        },
        [](Component& c, std::string_view key, const Value& v, std::string& error) {
            if (!v.is_bool()) return wrong_kind("true or false", v, error);
            static_cast<Animator&>(c).set_bool(std::string(key), v.as_bool());
            return true;
        });
    // Integers have a property of their own, so the script states which kind of parameter it
    // means. The setter takes integers alone and refuses 1.5 rather than rounding it.
    add_component_keyed_property(
        "Animator", "int",
        [](Component& c, std::string_view key) {
            return Value(static_cast<Animator&>(c).get_integer(std::string(key)));
        },
        [](Component& c, std::string_view key, const Value& v, std::string& error) {
            if (!v.is_int()) return wrong_kind("an integer", v, error);
            static_cast<Animator&>(c).set_integer(std::string(key), v.as_int());
            return true;
        });
}

}  // namespace engine
