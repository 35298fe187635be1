#pragma once
// Traffic cars as the chase levels carry them: a kinematic car tagged "trafic" driving an
// endless route, Stop_Traffic_By_Police on it, its stop zone (stoptraffic) as child 0 and
// wheel spinners below; and the police car with its controller. Events are injected as the
// physics world delivers them, except where a test drives real bodies through a zone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/contact_dispatch.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/actors/chase/Police_Controller.hpp"
#include "game/actors/traffic/Stop_Traffic_By_Police.hpp"
#include "game/actors/traffic/stoptraffic.hpp"
#include "game/camera/rotatewheel.hpp"
#include "kits/spline/spline_mover.hpp"

namespace traffic_test {

using engine::SceneObject;

struct TrafficCar {
    SceneObject* object = nullptr;
    SceneObject* zone = nullptr;
    kits::SplineMover* mover = nullptr;
    std::vector<rotatewheel*> wheels;

    bool held() const {
        for (rotatewheel* w : wheels)
            if (w->enabled()) return false;
        return mover->paused();
    }
    bool driving() const {
        for (rotatewheel* w : wheels)
            if (!w->enabled()) return false;
        return mover->playing();
    }
};

class TrafficWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine::reset_process();
        engine::Logger::get().set_echo(false);
        engine.begin_build();
        police_car = engine.create_object("PoliceCar");
        police_car->set_tag("Player");
        police_car->set_position({0, 0, -50});
        police_car->add_component<engine::Rigidbody>()->set_use_gravity(false);
        auto* police = police_car->add_component<Police_Controller>();
        police->Arrested_Animations = engine.create_object("ArrestScene");
    }
    void TearDown() override {
        engine::Logger::get().set_echo(true);
        engine::reset_process();
    }

    // A traffic car at x on its own lane, with a 4 x 2 x 4 zone 5 units ahead of it.
    TrafficCar car(const std::string& name, float x) {
        TrafficCar c;
        c.object = engine.create_object(name);
        c.object->set_tag("trafic");
        c.object->set_position({x, 0, 0});
        c.mover = c.object->add_component<kits::SplineMover>();
        c.mover->points = {{x, 0, 0}, {x, 0, 1000}};
        c.mover->loop_duration = 10000.0f;
        c.mover->play_on_start = true;
        c.object->add_component<engine::Rigidbody>()->set_is_kinematic(true);
        c.object->add_component<Stop_Traffic_By_Police>();
        c.zone = engine.create_object("zone_" + name, c.object);
        c.zone->set_local_position({0, 0, 5});
        c.zone->add_component<stoptraffic>();
        auto* volume = c.zone->add_component<engine::BoxCollider>();
        volume->set_size({4, 2, 4});
        volume->set_is_trigger(true);
        SceneObject* axle = engine.create_object("axle", c.object);
        for (const char* side : {"left", "right"}) {
            auto* wheel = engine.create_object(side, axle)->add_component<rotatewheel>();
            wheel->speed = 5.0f;
            c.wheels.push_back(wheel);
        }
        return c;
    }

    void finish() {
        engine.end_build();
        engine.frame(engine::Engine::fixed_step);
        log_cursor = engine::Logger::get().next_sequence();
    }
    void run_to(double t) {
        while (engine.time() + 1e-9 < t) engine.frame(engine::Engine::fixed_step);
    }
    void run_for(double seconds) { run_to(engine.time() + seconds); }

    void touch(const TrafficCar& c, bool begin) {
        engine::dispatch_contact(*police_car, *c.object, begin);
    }
    std::vector<std::string> lines() { return engine::Logger::get().since(log_cursor); }

    engine::Engine engine;
    engine::PhysicsWorld physics{engine};
    SceneObject* police_car = nullptr;
    std::uint64_t log_cursor = 0;
};

}  // namespace traffic_test
