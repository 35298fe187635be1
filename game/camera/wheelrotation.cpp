#include "game/camera/wheelrotation.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"

bool wheelrotation::rotate = false;

void wheelrotation::on_enable() {
    rotate = false;
    schedule("rotateStop", kTurnSeconds);
}

// Per frame and by the time scale only, like rotatewheel: pause stops it at once.
void wheelrotation::on_frame() {
    if (rotate) return;
    const float turn = -static_cast<float>(engine::world().time_scale()) * speed;
    object()->rotate({turn, 0.0f, 0.0f});
}

void wheelrotation::rotateStop() {
    rotate = true;
}
