// Scenery animators: rotors and props spun by scaled frame time, wheels turned per frame by
// the time scale, the 2.5 s wheels that share one stop flag, and the pointer that faces its
// target.
#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "game/camera/DirectionalAerrow.hpp"
#include "game/camera/Heli_Fans.hpp"
#include "game/camera/Heli_fans_back.hpp"
#include "game/camera/Rotationy.hpp"
#include "game/camera/rotatewheel.hpp"
#include "game/camera/spinsp.hpp"
#include "game/camera/wheelrotation.hpp"

namespace {

void expect_near(glm::vec3 got, glm::vec3 want, float tol, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
    EXPECT_NEAR(got.z, want.z, tol) << what;
}

class Animators : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Logger::get().set_echo(false);
        engine::register_type<wheelrotation>();
        engine::reset_process();
    }
    void TearDown() override { engine::Logger::get().set_echo(true); }

    engine::Engine world;
};

const glm::vec3 X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};

TEST_F(Animators, EachTurnsAboutItsOwnAxisByFrameTimeOrByTimeScale) {
    struct Case {
        const char* name;
        std::function<void(engine::SceneObject&)> add;
        double time_scale;
        glm::vec3 axis;
        float degrees;  // after two frames, of 0.01 s and 0.005 s real time
    };
    // Defaults: 2000, 6000 and 2000 degrees per second, 35 for Rotationy; the wheels' speeds
    // come from the scene (7 degrees per frame here), so they ignore the frame's length.
    auto heli = [](engine::SceneObject& o) { o.add_component<Heli_Fans>(); };
    auto wheel = [](engine::SceneObject& o) { o.add_component<rotatewheel>()->speed = 7.0f; };
    auto stopping_wheel = [](engine::SceneObject& o) {
        o.add_component<wheelrotation>()->speed = 7.0f;
    };
    const std::vector<Case> cases = {
        {"Heli_Fans", heli, 1.0, Y, -30.0f},
        {"Heli_fans_back", [](engine::SceneObject& o) { o.add_component<Heli_fans_back>(); }, 1.0,
         X, -90.0f},
        {"spinsp", [](engine::SceneObject& o) { o.add_component<spinsp>(); }, 1.0, Y, -30.0f},
        {"Rotationy", [](engine::SceneObject& o) { o.add_component<Rotationy>(); }, 1.0, Z,
         -0.525f},
        {"rotatewheel", wheel, 1.0, X, 14.0f},
        {"wheelrotation", stopping_wheel, 1.0, X, -14.0f},
        {"Heli_Fans at half speed", heli, 0.5, Y, -15.0f},
        {"rotatewheel at half speed", wheel, 0.5, X, 7.0f},
        {"Heli_Fans paused", heli, 0.0, Y, 0.0f},
        {"rotatewheel paused", wheel, 0.0, X, 0.0f},
        {"wheelrotation paused", stopping_wheel, 0.0, X, 0.0f},
    };
    // Tilted, so that turning about a world axis would show.
    const glm::quat start = glm::quat(glm::radians(glm::vec3(20.0f, 40.0f, 10.0f)));
    for (const Case& c : cases) {
        engine::Engine fresh;
        engine::SceneObject* o = fresh.create_object(c.name);
        o->set_rotation(start);
        c.add(*o);
        fresh.set_time_scale(c.time_scale);
        fresh.frame(0.01);
        fresh.frame(0.005);
        const glm::quat want = start * glm::angleAxis(glm::radians(c.degrees), c.axis);
        expect_near(o->forward(), want * Z, 1e-4f, std::string(c.name) + ", forward");
        expect_near(o->up(), want * Y, 1e-4f, std::string(c.name) + ", up");
    }
}

TEST_F(Animators, StoppingWheelsShareOneFlag) {
    // Frames of 0.25 s, so the 2.5 s stops land exactly on frame ends.
    engine::SceneObject* a = world.create_object("wheel A");
    engine::SceneObject* b = nullptr;
    wheelrotation* first = a->add_component<wheelrotation>();
    first->speed = 1.0f;
    std::vector<int> turned_a, turned_b;
    for (int frame = 1; frame <= 24; ++frame) {
        const glm::quat before_a = a->rotation();
        const glm::quat before_b = b ? b->rotation() : glm::quat();
        world.frame(0.25);
        if (a->rotation() != before_a) turned_a.push_back(frame);
        if (b && b->rotation() != before_b) turned_b.push_back(frame);
        if (frame == 4) {  // t = 1: a second wheel joins
            b = world.create_object("wheel B");
            b->add_component<wheelrotation>()->speed = 1.0f;
        }
        if (frame == 12) {  // t = 3: the first wheel is switched off and on again
            first->set_enabled(false);
            first->set_enabled(true);
        }
    }
    // A's stop at 2.5 s halts B 1.5 s after B began; A's re-enabling at 3 s frees both until
    // B's own stop at 3.5 s; A's second stop at 5.5 s changes nothing.
    const std::vector<int> want_a = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14};
    const std::vector<int> want_b = {5, 6, 7, 8, 9, 10, 13, 14};
    EXPECT_EQ(turned_a, want_a);
    EXPECT_EQ(turned_b, want_b);
    EXPECT_TRUE(wheelrotation::rotate);

    engine::reset_process();
    EXPECT_FALSE(wheelrotation::rotate) << "a fresh process starts with the wheels free";
}

TEST_F(Animators, SwitchedOffWheelKeepsItsAngleAndGoesOnFromIt) {
    engine::SceneObject* o = world.create_object("wheel");
    rotatewheel* wheel = o->add_component<rotatewheel>();
    wheel->speed = 10.0f;
    world.frame(0.02);
    world.frame(0.02);
    wheel->set_enabled(false);
    for (int i = 0; i < 5; ++i) world.frame(0.02);
    expect_near(o->up(), glm::angleAxis(glm::radians(20.0f), X) * Y, 1e-5f, "held at 20");
    wheel->set_enabled(true);
    world.frame(0.02);
    expect_near(o->up(), glm::angleAxis(glm::radians(30.0f), X) * Y, 1e-5f, "on to 30");
}

TEST_F(Animators, PointerFacesItsTargetUpright) {
    engine::SceneObject* arrow = world.create_object("arrow");
    engine::SceneObject* target = world.create_object("station");
    arrow->set_position({1, 2, 3});
    arrow->add_component<DirectionalAerrow>()->Target = target;
    for (const glm::vec3 at :
         {glm::vec3(1, 2, 20), glm::vec3(-9, 2, 3), glm::vec3(11, 12, -7), glm::vec3(1, -8, 13)}) {
        target->set_position(at);
        world.frame(0.02);
        const std::string where = "target at " + std::to_string(at.x) + ", " +
                                  std::to_string(at.y) + ", " + std::to_string(at.z);
        expect_near(arrow->forward(), glm::normalize(at - glm::vec3(1, 2, 3)), 1e-5f, where);
        EXPECT_NEAR(arrow->right().y, 0.0f, 1e-5f) << where << ": no roll";
        EXPECT_GT(arrow->up().y, 0.0f) << where << ": world Y stays up";
    }
}

TEST_F(Animators, PointerWithoutTargetSaysSoOnceAndKeepsItsFacing) {
    engine::SceneObject* arrow = world.create_object("arrow");
    arrow->set_euler_angles({0, 45, 0});
    arrow->add_component<DirectionalAerrow>();
    std::uint64_t cursor = engine::Logger::get().next_sequence();
    for (int i = 0; i < 5; ++i) world.frame(0.02);
    const std::vector<std::string> lines = engine::Logger::get().since(cursor);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("DirectionalAerrow on \"arrow\" has no Target"), std::string::npos)
        << lines[0];
    EXPECT_NEAR(arrow->euler_angles().y, 45.0f, 1e-3f);
}

}  // namespace
