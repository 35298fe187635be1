#pragma once
// A real engine with a physics world attached, and a component that writes down every contact
// and trigger event its object hears as "object:event:other".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"

namespace physics_test {

inline std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

class Recorder : public engine::Component {
public:
    engine::ContactInfo last;
    void on_contact_begin(const engine::ContactInfo& c) override { note("begin", *c.other, &c); }
    void on_contact_end(const engine::ContactInfo& c) override { note("end", *c.other, &c); }
    void on_trigger_enter(engine::SceneObject& other) override { note("enter", other, nullptr); }
    void on_trigger_exit(engine::SceneObject& other) override { note("exit", other, nullptr); }

private:
    void note(const char* what, engine::SceneObject& other, const engine::ContactInfo* c) {
        journal().push_back(object()->name() + ":" + what + ":" + other.name());
        if (c) last = *c;
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::reset_process();
        journal().clear();
    }
    void TearDown() override { engine::reset_process(); }

    // A box collider on a new object, listened to by a Recorder.
    engine::BoxCollider* box(const std::string& name, glm::vec3 position,
                             glm::vec3 size = glm::vec3(1.0f),
                             engine::SceneObject* parent = nullptr) {
        engine::SceneObject* o = engine.create_object(name, parent);
        o->set_position(position);
        o->add_component<Recorder>();
        auto* b = o->add_component<engine::BoxCollider>();
        b->set_size(size);
        return b;
    }
    engine::Rigidbody* body(engine::Component* on, bool kinematic = false) {
        auto* rb = on->object()->add_component<engine::Rigidbody>();
        rb->set_is_kinematic(kinematic);
        return rb;
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine.frame(engine::Engine::fixed_step);
    }
    // Steps until the journal has something, at most `frames` times; false if it stayed empty.
    bool run_until_event(int frames) {
        for (int i = 0; i < frames && journal().empty(); ++i)
            engine.frame(engine::Engine::fixed_step);
        return !journal().empty();
    }

    engine::Engine engine;
    engine::PhysicsWorld world{engine};
};

using Lines = std::vector<std::string>;

}  // namespace physics_test
