#include "game/camera/Heli_Fans.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"

// Scaled frame time, so a paused game holds the blades too.
void Heli_Fans::on_frame() {
    const float turn = -static_cast<float>(engine::world().delta_time()) * speed;
    object()->rotate({0.0f, turn, 0.0f});
}
