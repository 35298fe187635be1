// The showcase camera on a hand-built stage: the shorter arc to the car's heading, the
// circling and where the drift settles, the height's damping, a paused game, a car that is
// destroyed, and the pivot taken when the camera is enabled.
#include <glm/gtc/quaternion.hpp>

#include "game/camera/MyCamera.hpp"
#include "garage_world.hpp"

namespace garage_camera_test {
namespace {

TEST(LerpHeading, GoesTheShorterWayRound) {
    struct Case {
        float from, to, t, expected;
    };
    const Case cases[] = {
        {0, 190, 1, -170},                      // 190 degrees apart: through -170, not +190
        {0, 190, 0.5f, -85},                    //
        {0, 170, 0.5f, 85},                     // under half a turn: straight there
        {350, 10, 0.5f, 360},                   // across north: 20 degrees, not 340
        {10, 350, 1, -10},                      //
        {0, 180, 1, 180},                       // exactly opposite turns the positive way
        {0, -180, 1, 180},                      //
        {30, 30 + 720, 1, 30}, {0, 90, 2, 90},  // the factor is clamped to [0, 1]
        {0, 90, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " towards " + std::to_string(c.to) + " by " +
                     std::to_string(c.t));
        EXPECT_NEAR(game::lerp_heading(c.from, c.to, c.t), c.expected, 1e-3);
    }
}

class Showcase : public GarageStage {
protected:
    // The camera 10 behind and 5 above the car, which faces +Z at the origin.
    MyCamera* make_camera(float rotation_damping = 0, float height_damping = 0, float speed = 1) {
        world->begin_build();
        cam_object = world->create_object("carStoreCamera");
        cam_object->set_position({0, 5, -10});
        cam = cam_object->add_component<MyCamera>();
        cam->target = car;
        cam->rotationDamping = rotation_damping;
        cam->heightDamping = height_damping;
        cam->speed = speed;
        world->end_build();
        return cam;
    }
    // The camera is `distance` behind the car along `heading`, at `y`, and looks at the car.
    void expect_framing(float heading, float y) {
        const glm::vec3 c = cam_object->position(), t = car->position();
        EXPECT_NEAR(horizontal_distance(c, t), 10.0f, 1e-3);
        EXPECT_NEAR(c.y, y, 1e-3);
        EXPECT_NEAR(wrapped(heading_of(*cam_object) - heading), 0.0f, 1e-2);
        const glm::vec3 to_car = glm::normalize(t - c);
        EXPECT_NEAR(glm::dot(cam_object->forward(), to_car), 1.0f, 1e-4);
    }

    engine::SceneObject* cam_object = nullptr;
    MyCamera* cam = nullptr;
};

TEST_F(Showcase, FollowsTheCarsHeadingTheShortWay) {
    make_camera(/*rotation_damping=*/50);  // half the gap per 1/100 s frame
    MyCamera::isDrag = true;               // no circling: the late pass alone
    car->set_euler_angles({0, 190, 0});
    frames(1);
    expect_framing(-85, 5);
    // The long way would have put it on the car's left.
    EXPECT_GT(cam_object->position().x, 9.0f);
    frames(30);
    expect_framing(-170, 5);
}

TEST_F(Showcase, CirclesAtTwentyDegreesASecondTimesSpeed) {
    for (float speed : {1.0f, 2.0f, 0.5f}) {
        SCOPED_TRACE("speed " + std::to_string(speed));
        SetUp();
        make_camera(0, 0, speed);
        EXPECT_EQ(cam->point, glm::vec3(0.0f));
        frames(100);  // one second
        expect_framing(20 * speed, 5);
    }
}

TEST_F(Showcase, TheDriftSettlesWhereDampingBalancesTheCircling) {
    // Each frame turns 0.2 degrees, then the damping takes back 2 % of the lag: the lag
    // settles at 0.98 x 0.2 / 0.02 = 9.8 degrees ahead of the car's heading.
    make_camera(/*rotation_damping=*/2);
    frames(2000);
    expect_framing(9.8f, 5);
    frames(100);
    expect_framing(9.8f, 5);
}

TEST_F(Showcase, HeightFollowsWithItsOwnDamping) {
    make_camera(0, /*height_damping=*/10);  // a tenth of the gap per frame
    MyCamera::isDrag = true;
    car->set_position({0, 2, 0});  // wanted height 7
    frames(1);
    EXPECT_NEAR(cam_object->position().y, 5.2f, 1e-4);
    cam->heightDamping = 1000;  // the factor stops at 1: there in one frame, no overshoot
    frames(1);
    EXPECT_NEAR(cam_object->position().y, 7.0f, 1e-4);
    frames(3);
    EXPECT_NEAR(cam_object->position().y, 7.0f, 1e-4);
}

TEST_F(Showcase, APausedGameStillKeepsTheDistanceFromAMovingCar) {
    make_camera(50, 50);
    frames(10);
    const float heading = heading_of(*cam_object);
    const float y = cam_object->position().y;
    world->set_time_scale(0);
    car->set_position({3, 2, 4});
    car->set_euler_angles({0, 90, 0});
    frames(20);
    // Neither circling nor turning nor climbing, yet still 10 from the car and facing it.
    expect_framing(heading, y);
}

TEST_F(Showcase, ADestroyedCarLeavesTheCirclingAboutTheLastPivot) {
    make_camera(/*rotation_damping=*/5);
    car->set_position({4, 0, 0});  // the pivot stays where the car was when enabled
    frames(10);
    world->destroy(car);
    frames(1);
    ASSERT_FALSE(cam->target);
    const std::uint64_t cursor_at = engine::Logger::get().next_sequence();
    const glm::vec3 before = cam_object->position();
    const float heading = heading_of(*cam_object);
    frames(50);  // half a second
    const glm::vec3 after = cam_object->position();
    EXPECT_NEAR(horizontal_distance(after, cam->point), horizontal_distance(before, cam->point),
                1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-4);
    EXPECT_NEAR(wrapped(heading_of(*cam_object) - heading), 10.0f, 1e-2);
    std::uint64_t c = cursor_at;
    EXPECT_TRUE(engine::Logger::get().since(c).empty());  // no calls through the empty handle
}

TEST_F(Showcase, ThePivotIsTakenEachTimeTheCameraIsEnabled) {
    make_camera();
    car->set_position({5, 0, 0});
    frames(5);
    EXPECT_EQ(cam->point, glm::vec3(0.0f));
    cam->set_enabled(false);
    cam->set_enabled(true);
    EXPECT_EQ(cam->point, glm::vec3(5, 0, 0));
    // Enabling also turns the camera to the new pivot.
    EXPECT_NEAR(
        glm::dot(cam_object->forward(), glm::normalize(cam->point - cam_object->position())), 1.0f,
        1e-4);
}

TEST_F(Showcase, ANewCameraClearsTheDragFlag) {
    MyCamera::isDrag = true;
    make_camera();
    EXPECT_FALSE(MyCamera::isDrag);
}

}  // namespace
}  // namespace garage_camera_test
