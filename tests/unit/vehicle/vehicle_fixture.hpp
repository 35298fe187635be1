#pragma once
// A running engine with a physics world, a flat static floor and helpers to put police cars
// on it: a 1.8 x 1.2 x 4.2 m box body with its origin at the bottom, as the scenes author them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "kits/vehicle/car_controller.hpp"
#include "kits/vehicle/gas_pedal.hpp"
#include "kits/vehicle/register_vehicle.hpp"
#include "kits/vehicle/vehicle_state.hpp"

namespace vehicle_test {

constexpr float kHalfLength = 2.1f;

class VehicleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Logger::get().set_echo(false);
        kits::register_vehicle_types();
        engine::reset_process();
        wall("floor", {0, -0.5f, 0}, {400, 1, 400});
        pedal = engine.create_object("Gasbtn")->add_component<kits::GasPedal>();
    }
    void TearDown() override {
        engine::reset_process();
        engine::Logger::get().set_echo(true);
    }

    // A static box: the floor, a wall.
    engine::SceneObject* wall(const std::string& name, glm::vec3 position, glm::vec3 size) {
        engine::SceneObject* o = engine.create_object(name);
        o->set_position(position);
        o->add_component<engine::BoxCollider>()->set_size(size);
        return o;
    }

    kits::CarController* car(const std::string& name = "PoliceCar", glm::vec3 position = {0, 0, 0},
                             float heading = 0.0f, bool active = true) {
        engine::SceneObject* o = engine.create_object(name);
        o->set_position(position);
        o->set_euler_angles({0, heading, 0});
        o->set_tag("Player");
        if (!active) o->set_active(false);
        auto* box = o->add_component<engine::BoxCollider>();
        box->set_size({1.8f, 1.2f, 2 * kHalfLength});
        box->set_center({0, 0.6f, 0});
        o->add_component<engine::Rigidbody>()->set_mass(1200.0f);
        return o->add_component<kits::CarController>();
    }

    void run(double seconds) {
        const int steps = static_cast<int>(std::lround(seconds / engine::Engine::fixed_step));
        for (int i = 0; i < steps; ++i) engine.frame(engine::Engine::fixed_step);
    }

    // Degrees, as the transform's Euler angles give it: a heading h faces (sin h, 0, cos h).
    static float heading_of(const kits::CarController& c) {
        const glm::vec3 f = c.object()->forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }

    engine::Engine engine;
    engine::PhysicsWorld world{engine};
    kits::GasPedal* pedal = nullptr;
};

}  // namespace vehicle_test
