// The chase camera rig behind the driven car: it starts on the car, trails it while it drives
// and swings round after it on a turn, holds still while paused, and shakes on a hard knock.
#include <glm/geometric.hpp>

#include "kits/vehicle/chase_camera.hpp"
#include "vehicle_fixture.hpp"

using namespace vehicle_test;

namespace {

class ChaseCameraRig : public VehicleTest {
protected:
    kits::ChaseCamera* rig() {
        engine::SceneObject* o = engine.create_object("Main_Camera");
        o->set_position({50, 0, 50});
        return o->add_component<kits::ChaseCamera>();
    }
    static float heading(const engine::SceneObject& o) {
        return glm::degrees(std::atan2(o.forward().x, o.forward().z));
    }
};

TEST_F(ChaseCameraRig, StartsOnTheCarTrailsItAndTurnsAfterIt) {
    kits::CarController* p = car("car", {0, 0, 0}, 90);
    kits::ChaseCamera* cam = rig();
    run(0.1);
    EXPECT_LT(glm::length(cam->object()->position() - p->object()->position()), 1.0f);
    EXPECT_NEAR(heading(*cam->object()), 90, 1);

    kits::vehicle::set_button(kits::vehicle::Button::gas, true);
    run(3.0);
    const float apart = glm::length(cam->object()->position() - p->object()->position());
    EXPECT_LT(apart, 6.0f) << "keeps up";

    p->object()->set_euler_angles({0, 180, 0});  // a sudden turn: the rig swings, not snaps
    run(0.1);
    const float swung = heading(*cam->object());
    EXPECT_GT(swung, 95);
    EXPECT_LT(swung, 170);
    kits::vehicle::set_button(kits::vehicle::Button::gas, false);
    run(2.0);
    EXPECT_NEAR(std::abs(heading(*cam->object())), 180, 5);
}

TEST_F(ChaseCameraRig, HoldsWhilePausedAndShakesOnAHardKnock) {
    kits::CarController* p = car("car", {0, 0, 0});
    kits::ChaseCamera* cam = rig();
    kits::vehicle::set_button(kits::vehicle::Button::gas, true);
    run(2.0);
    kits::vehicle::set_button(kits::vehicle::Button::gas, false);
    engine.set_time_scale(0);
    const glm::vec3 held = cam->object()->position();
    run(0.5);
    EXPECT_EQ(cam->object()->position(), held);
    engine.set_time_scale(1);

    run(0.02);
    EXPECT_NEAR(cam->object()->position().y, p->object()->position().y, 0.01f) << "level";
    p->get_component<engine::Rigidbody>()->set_velocity({0, 0, 0});  // a wall in one frame
    engine.frame(engine::Engine::fixed_step);
    engine.frame(engine::Engine::fixed_step);
    EXPECT_GT(std::abs(cam->object()->position().y - p->object()->position().y), 0.01f)
        << "the rig rises and falls only while it shakes";
}

}  // namespace
