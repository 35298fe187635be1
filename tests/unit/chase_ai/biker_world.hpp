#pragma once
// A small world for one fleeing biker: a real engine with physics, the biker on a straight
// route with its mainPoint, and helpers that place the police car and other obstacles
// relative to the biker's sensor origin, the way its rays see them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/actors/chase/AIBikeController.hpp"
#include "kits/spline/spline_mover.hpp"

namespace chase_ai_test {

// Each frame is one physics step unless a test asks for longer frames.
constexpr double kFrame = 0.02;

inline void expect_near(glm::vec3 got, glm::vec3 want, float tol, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
    EXPECT_NEAR(got.z, want.z, tol) << what;
}

class BikerWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine::reset_process();
        engine::Logger::get().set_echo(false);
        physics = world.emplace_system<engine::PhysicsWorld>(world);
    }
    void TearDown() override {
        engine::Logger::get().set_echo(true);
        engine::reset_process();
    }

    // A biker tagged `tag` on a straight route of `length` units along `heading`, played
    // in `duration` route seconds. The default route is so slow (0.01 units per second at
    // the authored rate) that the biker stands still for what the sensing tests need.
    AIBikeController* make_biker(const std::string& tag = "Untagged", float length = 20.0f,
                                 float duration = 2000.0f,
                                 glm::vec3 main_point_local = {0.0f, 0.5f, 1.0f},
                                 float main_point_yaw = 0.0f,
                                 glm::vec3 heading = {0.0f, 0.0f, 1.0f}) {
        biker = world.create_object("biker");
        biker->set_tag(tag);
        mover = biker->add_component<kits::SplineMover>();
        mover->points = {glm::vec3(0.0f), heading * length};
        mover->loop_duration = duration;
        engine::SceneObject* anchor = world.create_object("mainPoint", biker);
        anchor->set_local_position(main_point_local);
        anchor->set_local_euler_angles({0.0f, main_point_yaw, 0.0f});
        ai = biker->add_component<AIBikeController>();
        ai->mainPoint = anchor;
        this->heading = heading;
        return ai;
    }

    // The sensor origin of the default biker standing at the route start.
    static glm::vec3 origin() { return {0.0f, 0.8f, 2.0f}; }
    // A point `distance` from the default sensor origin, `degrees` right of straight ahead.
    static glm::vec3 along(float degrees, float distance) {
        const float a = degrees * 3.14159265f / 180.0f;
        return origin() + glm::vec3(std::sin(a), 0.0f, std::cos(a)) * distance;
    }

    // The police car: tagged "Player", a solid box on a kinematic body.
    engine::SceneObject* police_car(glm::vec3 centre, glm::vec3 size = glm::vec3(1.0f)) {
        engine::SceneObject* car = world.create_object("police car");
        car->set_tag("Player");
        car->set_position(centre);
        car->add_component<engine::Rigidbody>()->set_is_kinematic(true);
        car->add_component<engine::BoxCollider>()->set_size(size);
        return car;
    }
    // A static box: a wall, a traffic car, or with `trigger` a trigger volume.
    engine::SceneObject* obstacle(glm::vec3 centre, glm::vec3 size = glm::vec3(1.0f),
                                  bool trigger = false, engine::SceneObject* parent = nullptr) {
        engine::SceneObject* o = world.create_object(trigger ? "trigger" : "wall", parent);
        o->set_position(centre);
        auto* box = o->add_component<engine::BoxCollider>();
        box->set_size(size);
        box->set_is_trigger(trigger);
        return o;
    }

    void run(int frames, double seconds = kFrame) {
        for (int i = 0; i < frames; ++i) world.frame(seconds);
    }
    // How many times the biker reported the police car since the last call.
    int sightings() {
        int n = 0;
        for (const std::string& line : engine::Logger::get().since(log_cursor))
            if (line == "hit Police_Car") ++n;
        return n;
    }

    engine::Engine world;
    engine::PhysicsWorld* physics = nullptr;
    engine::SceneObject* biker = nullptr;
    kits::SplineMover* mover = nullptr;
    AIBikeController* ai = nullptr;
    glm::vec3 heading{0.0f, 0.0f, 1.0f};
    std::uint64_t log_cursor = engine::Logger::get().next_sequence();
};

}  // namespace chase_ai_test
