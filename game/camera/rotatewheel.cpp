#include "game/camera/rotatewheel.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"

// The turn is per frame scaled by the time scale alone (no frame time): it has always run
// faster at higher frame rates, and a paused game (scale 0) stops it.
void rotatewheel::on_frame() {
    const float turn = static_cast<float>(engine::world().time_scale()) * speed;
    object()->rotate({turn, 0.0f, 0.0f});
}
