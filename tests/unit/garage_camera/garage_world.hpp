#pragma once
// A hand-built garage stage: a car at the origin facing +Z, a camera object, and the touch
// input's frame end, run at a fixed frame of 1/100 s unless a test says otherwise.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "game/register_game.hpp"
#include "kits/touch/touch_input.hpp"

namespace garage_camera_test {

constexpr double frame_length = 0.01;

// The heading of a placement, in (-180, 180].
inline float heading_of(const engine::SceneObject& o) {
    float h = o.euler_angles().y;
    if (h > 180.0f) h -= 360.0f;
    return h;
}

// `degrees` as an angle in (-180, 180].
inline float wrapped(float degrees) {
    float h = std::fmod(degrees, 360.0f);
    if (h > 180.0f) h -= 360.0f;
    if (h <= -180.0f) h += 360.0f;
    return h;
}

inline float horizontal_distance(glm::vec3 a, glm::vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

class GarageStage : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool registered = (game::register_types(), true);
        (void)registered;
        engine::reset_process();
        engine::Logger::get().set_echo(false);
        world = std::make_unique<engine::Engine>();
        world->emplace_system<kits::touch::TouchSystem>();
        car = world->create_object("car");
    }
    void TearDown() override {
        world.reset();
        engine::reset_process();
    }

    void frames(int n, double dt = frame_length) {
        for (int i = 0; i < n; ++i) world->frame(dt);
    }

    std::unique_ptr<engine::Engine> world;
    engine::SceneObject* car = nullptr;
};

}  // namespace garage_camera_test
