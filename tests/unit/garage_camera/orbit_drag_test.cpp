// The garage's touch orbit controls on a hand-built stage: a drag surface, a pivot that the
// sideways control turns and the upright one raises between 1 and 4, and the showcase
// camera whose circling they hold. Touch input is fed as the console's `input` feeds it.
#include <glm/gtc/quaternion.hpp>

#include "engine/ui/drag.hpp"
#include "game/camera/MyCamera.hpp"
#include "game/camera/My_Cam_Hori_Movement.hpp"
#include "game/camera/My_Cam_Vert_Movement.hpp"
#include "game/camera/My_Drag.hpp"
#include "garage_world.hpp"

namespace garage_camera_test {
namespace {

namespace touch = kits::touch;

class OrbitDrags : public GarageStage {
protected:
    void SetUp() override {
        GarageStage::SetUp();
        world->begin_build();
        surface = world->create_object("dragSurface");
        surface->add_component<My_Drag>();
        pivot = world->create_object("cameraPivot");
        pivot->set_position({0, 2, 0});
        hori = pivot->add_component<My_Cam_Hori_Movement>();
        hori->target = pivot;
        hori->rotationSpeed = 1;
        hori->lerpSpeed = 5;  // 5 % of the speed goes per 1/100 s frame
        vert = pivot->add_component<My_Cam_Vert_Movement>();
        vert->target = pivot;
        vert->cameraTopLimit = 4;
        vert->cameraBottomLimit = 1;
        vert->moveSpeed = 0.01f;
        vert->lerpSpeed = 5;
        world->end_build();
    }

    // A finger down on the surface and dragging by (dx, dy) a frame.
    void press(float dx, float dy = 0) {
        touch::set_touch_count(1);
        touch::set_held(true);
        touch::set_move(dx, dy);
        engine::dispatch_drag(*surface, engine::DragPhase::drag, {});
    }
    void lift() {
        engine::dispatch_drag(*surface, engine::DragPhase::end, {});
        touch::set_held(false);
        touch::set_touch_count(0);
        touch::set_move(0, 0);
    }
    float turned() const { return heading_of(*pivot); }
    float y() const { return pivot->position().y; }

    engine::SceneObject* surface = nullptr;
    engine::SceneObject* pivot = nullptr;
    My_Cam_Hori_Movement* hori = nullptr;
    My_Cam_Vert_Movement* vert = nullptr;
};

TEST_F(OrbitDrags, ADragEngagesOnTheFourthHeldFrame) {
    press(3, -10);  // sideways 3, and down, which raises
    for (int frame = 1; frame <= 3; ++frame) {
        SCOPED_TRACE("held frame " + std::to_string(frame));
        frames(1);
        EXPECT_EQ(hori->holdTimer, static_cast<float>(frame));
        EXPECT_EQ(hori->speed, 0.0f);
        EXPECT_FLOAT_EQ(turned(), 0.0f);
        EXPECT_FLOAT_EQ(y(), 2.0f);
        EXPECT_FALSE(MyCamera::isDrag);
    }
    frames(1);
    EXPECT_FLOAT_EQ(hori->speed, 3.0f);
    EXPECT_FLOAT_EQ(vert->speed, 10.0f);  // the negated "Mouse Y"
    EXPECT_NEAR(turned(), 3.0f, 1e-4);    // speed x rotationSpeed, no frame time in it
    EXPECT_NEAR(y(), 2.0f + 0.1f, 1e-5);
    EXPECT_TRUE(MyCamera::isDrag);
    frames(1);
    EXPECT_NEAR(turned(), 6.0f, 1e-4);
}

TEST_F(OrbitDrags, AfterTheFingerLiftsTheViewGlidesToAStop) {
    press(4);
    frames(5);
    const float at_lift = turned();
    lift();
    frames(1);
    EXPECT_FALSE(MyCamera::isDrag);
    EXPECT_EQ(hori->holdTimer, 0.0f);
    EXPECT_NEAR(hori->speed, 4.0f * 0.95f, 1e-5);
    EXPECT_NEAR(turned(), at_lift + 4.0f * 0.95f, 1e-3);
    frames(1);
    EXPECT_NEAR(hori->speed, 4.0f * 0.95f * 0.95f, 1e-5);
    frames(200);
    EXPECT_LT(std::fabs(hori->speed), 1e-3f);
    // Sum of the glide's turns: 4 x 0.95 / 0.05 = 76 degrees beyond the lift.
    EXPECT_NEAR(wrapped(turned() - at_lift), 76.0f, 0.1);

    // The count starts again: the next press moves nothing for three frames.
    const float before = turned();
    press(2);
    frames(3);
    EXPECT_NEAR(wrapped(turned() - before), 0.0f, 1e-2);
    frames(1);
    EXPECT_NEAR(wrapped(turned() - before), 2.0f, 1e-2);
}

TEST_F(OrbitDrags, TwoFingersStopBothAtOnceUntilAFrameAfterTheyLift) {
    press(3, -10);
    frames(5);
    const float heading = turned(), height = y();
    touch::set_touch_count(2);
    frames(4);
    EXPECT_EQ(hori->speed, 0.0f);
    EXPECT_EQ(vert->speed, 0.0f);
    EXPECT_EQ(hori->lastTouch, 2);
    EXPECT_FLOAT_EQ(turned(), heading);
    EXPECT_FLOAT_EQ(y(), height);
    // Back to one finger: that first frame is still held still.
    touch::set_touch_count(1);
    frames(1);
    EXPECT_EQ(hori->lastTouch, 1);
    EXPECT_EQ(hori->speed, 0.0f);
    EXPECT_FLOAT_EQ(turned(), heading);
    EXPECT_FLOAT_EQ(y(), height);
    // The frame after, the drag goes on: the press was never released.
    frames(1);
    EXPECT_FLOAT_EQ(hori->speed, 3.0f);
    EXPECT_NEAR(wrapped(turned() - heading), 3.0f, 1e-3);
}

TEST_F(OrbitDrags, HeldOffTheSurfaceTheLastSpeedKeepsTurningWithoutAGlide) {
    press(3);
    frames(5);
    engine::dispatch_drag(*surface, engine::DragPhase::end, {});  // the drag left the surface
    ASSERT_FALSE(My_Drag::isdrag);
    touch::set_move(9, 0);  // ignored off the surface
    const float heading = turned();
    frames(10);
    EXPECT_FLOAT_EQ(hori->speed, 3.0f);
    EXPECT_NEAR(wrapped(turned() - heading), 30.0f, 1e-2);
    EXPECT_TRUE(MyCamera::isDrag);
}

TEST_F(OrbitDrags, AStillFingerOnTheSurfaceStopsAtOnce) {
    press(3);
    frames(5);
    press(0);
    frames(1);
    EXPECT_EQ(hori->speed, 0.0f);
    const float heading = turned();
    frames(5);
    EXPECT_FLOAT_EQ(turned(), heading);
}

TEST_F(OrbitDrags, HeightStaysWithinItsLimitsThroughTheGlide) {
    struct Case {
        const char* name;
        float dy;     // pointer movement; up lowers
        float limit;  // where it must stop
    };
    for (const Case c : {Case{"dragged down", -100, 4}, Case{"dragged up", 100, 1}}) {
        SCOPED_TRACE(c.name);
        press(0, c.dy);  // a whole unit of height a frame once engaged
        frames(6);
        EXPECT_FLOAT_EQ(y(), c.limit);
        lift();
        // The glide would carry it many units further.
        for (int i = 0; i < 50; ++i) {
            frames(1);
            ASSERT_GE(y(), 1.0f);
            ASSERT_LE(y(), 4.0f);
        }
        EXPECT_FLOAT_EQ(y(), c.limit);
        frames(300);  // glide over before the next case
    }
}

TEST_F(OrbitDrags, LimitsWrittenTheWrongWayRoundStillBoundTheHeightAndAreReported) {
    vert->cameraTopLimit = 1;
    vert->cameraBottomLimit = 4;
    const std::uint64_t from = engine::Logger::get().next_sequence();
    frames(1);  // starts here
    press(0, -100);
    frames(6);
    EXPECT_FLOAT_EQ(y(), 4.0f);
    std::uint64_t c = from;
    const auto lines = engine::Logger::get().since(c);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cameraPivot"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("cameraBottomLimit"), std::string::npos) << lines[0];
}

TEST_F(OrbitDrags, AShortPressNeverStopsTheCameraCircling) {
    world->begin_build();
    engine::SceneObject* cam_object = world->create_object("carStoreCamera");
    cam_object->set_position({0, 5, -10});
    auto* cam = cam_object->add_component<MyCamera>();
    cam->target = car;
    world->end_build();

    auto circled = [&](auto&& during) {
        const float before = heading_of(*cam_object);
        during();
        return wrapped(heading_of(*cam_object) - before);
    };
    // Three held frames and a lift, twice: the camera circles all along, 0.2 degrees a frame.
    for (int press_no = 0; press_no < 2; ++press_no) {
        EXPECT_NEAR(circled([&] {
                        press(5);
                        frames(3);
                        lift();
                        frames(1);
                    }),
                    0.8f, 1e-3);
        EXPECT_FALSE(MyCamera::isDrag);
    }
    // A long one holds it from the fourth frame on. The controls come before the camera in
    // scene order, so the frame they clear the flag the camera circles again.
    EXPECT_NEAR(circled([&] {
                    press(5);
                    frames(10);
                }),
                0.6f, 1e-3);
    EXPECT_NEAR(circled([&] { frames(5); }), 0.0f, 1e-3);
    EXPECT_TRUE(MyCamera::isDrag);
    EXPECT_NEAR(circled([&] {
                    lift();
                    frames(1);
                }),
                0.2f, 1e-3);
}

TEST_F(OrbitDrags, TheSurfaceFlagLastsFromADragEventToItsEnd) {
    EXPECT_FALSE(My_Drag::isdrag);
    engine::dispatch_drag(*surface, engine::DragPhase::begin, {});
    EXPECT_FALSE(My_Drag::isdrag);  // a touch that has not moved is not a drag yet
    engine::dispatch_drag(*surface, engine::DragPhase::drag, {});
    EXPECT_TRUE(My_Drag::isdrag);
    engine::dispatch_drag(*surface, engine::DragPhase::end, {});
    EXPECT_FALSE(My_Drag::isdrag);
    // A surface closed mid-drag gets no end from the host: it ends the drag itself.
    engine::dispatch_drag(*surface, engine::DragPhase::drag, {});
    surface->set_active(false);
    EXPECT_FALSE(My_Drag::isdrag);
}

}  // namespace
}  // namespace garage_camera_test
