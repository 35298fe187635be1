#include "game/camera/Heli_fans_back.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"

// Scaled frame time, so a paused game holds the blades too.
void Heli_fans_back::on_frame() {
    const float turn = -static_cast<float>(engine::world().delta_time()) * speed;
    object()->rotate({turn, 0.0f, 0.0f});
}
