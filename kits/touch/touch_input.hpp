#pragma once
// Process-wide touch and pointer input, as the game reads it from a typical engine's input
// class: how many fingers are down, whether the primary pointer is held or was released in
// this frame, the pointer's movement in this frame, and the device's sideways tilt.
//
// The host (a window's events) and the console's `input` command feed it between frames;
// the frame loop's TouchSystem ends each frame, so a release is seen for exactly the one
// frame that follows it. The state is static and returns to its defaults on reset_process.
#include <string_view>

#include "engine/core/engine.hpp"

namespace kits::touch {

// ---- reading, for game code ----------------------------------------------------------------
int touch_count();
bool held();      // the primary pointer is down
bool released();  // the primary pointer went up since the last frame ended
// "Mouse X" and "Mouse Y": pointer movement in this frame. Any other name reads 0 and warns
// once per name.
float axis(std::string_view name);
float tilt();  // sideways tilt of the device, -1 (left) .. 1 (right)

// ---- feeding, for the host and the console -------------------------------------------------
void set_touch_count(int count);  // negative counts are refused with a warning
// A pointer-down (true) or pointer-up (false) event. Up always counts as a release in the
// next frame, as the console's `input hold false` promises, even without a down before it.
void set_held(bool on);
// Movement per frame from now on, until changed: what the console's `input move DX DY` sets.
void set_move(float dx, float dy);
// Movement for the coming frame only, summed over calls: what a host's motion events add.
void add_move(float dx, float dy);
void set_tilt(float x);  // clamped to [-1, 1]

// Ends a frame: the release and the one-frame movement are over.
void end_frame();
// Back to no touches, nothing held, no movement, no tilt, no warnings given.
void reset();

// Add one to the engine (engine.add_system) so that end_frame runs at the end of every frame.
class TouchSystem : public engine::System {
public:
    void end_of_frame() override { end_frame(); }
};

}  // namespace kits::touch
