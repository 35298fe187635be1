/*
 * Keeps one input record for the whole process, which the setters write and the getters read.
 * Touch count, hold, tilt and standing movement last until they are set again, while the release
 * flag and added movement last until end_frame clears them. Game code must therefore read those
 * two before the frame ends.
 */
#include "kits/touch/touch_input.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/core/log.hpp"

namespace kits::touch {

namespace {
struct State {
    int touches = 0;
    bool held = false;
    bool released = false;
    float move_x = 0.0f, move_y = 0.0f;    // standing per-frame movement
    float frame_x = 0.0f, frame_y = 0.0f;  // this frame's extra movement
    float tilt = 0.0f;
    std::set<std::string, std::less<>> warned_axes;
};

// Built on the first call, so it is ready however early a caller asks.
State& state() {
    static State s;
    return s;
}

float finite_or_zero(float v) {
    return std::isfinite(v) ? v : 0.0f;
}
}  // namespace

int touch_count() {
    return state().touches;
}
bool held() {
    return state().held;
}
bool released() {
    return state().released;
}
float tilt() {
    return state().tilt;
}

// With a standing move of 2 and added moves of 3 and -1, the axis reads 4, then 2 after end_frame.
float axis(std::string_view name) {
    State& s = state();
    if (name == "Mouse X") return s.move_x + s.frame_x;
    if (name == "Mouse Y") return s.move_y + s.frame_y;
    if (s.warned_axes.insert(std::string(name)).second) {
        engine::log_warning("touch input: unknown axis \"" + std::string(name) +
                            "\" reads 0 (known: \"Mouse X\", \"Mouse Y\")");
    }
    return 0.0f;
}

void set_touch_count(int count) {
    if (count < 0) {
        engine::log_warning("touch input: touch count must be 0 or more (was " +
                            std::to_string(count) + "); kept at " +
                            std::to_string(state().touches));
        return;
    }
    state().touches = count;
}

void set_held(bool on) {
    State& s = state();
    // A later press doesn't clear this, so an up and a down within one frame show as both released
    // and held.
    if (!on) s.released = true;
    s.held = on;
}

void set_move(float dx, float dy) {
    state().move_x = finite_or_zero(dx);
    state().move_y = finite_or_zero(dy);
}

void add_move(float dx, float dy) {
    state().frame_x += finite_or_zero(dx);
    state().frame_y += finite_or_zero(dy);
}

void set_tilt(float x) {
    // NaN would pass through clamp, so it becomes 0 first; infinity also gives 0, not 1.
    state().tilt = std::clamp(finite_or_zero(x), -1.0f, 1.0f);
}

void end_frame() {
    State& s = state();
    s.released = false;
    s.frame_x = s.frame_y = 0.0f;
}

void reset() {
    state() = State{};
}

}  // namespace kits::touch
