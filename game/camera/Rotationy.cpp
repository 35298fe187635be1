/*
 * Each frame turns the object by -35 degrees times the frame time, so 0.02 s gives -0.7.
 */
#include "game/camera/Rotationy.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"

void Rotationy::on_frame() {
    const float turn = -kDegreesPerSecond * static_cast<float>(engine::world().delta_time());
    object()->rotate({0.0f, 0.0f, turn});
}
