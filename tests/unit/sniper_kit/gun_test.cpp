// The sniper gun: zoom steps and the camera's field of view, aiming, and firing real rounds.
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/media/camera.hpp"
#include "game/mission/singletons.hpp"
#include "game/register_game.hpp"
#include "kits/weapon/sniper_gun.hpp"
#include "sniper_world.hpp"

namespace sniper_test {
namespace {

using kits::SniperGun;

class GunWorld : public SniperWorld {
protected:
    void SetUp() override {
        SniperWorld::SetUp();
        engine::SceneObject* o = world.create_object("gun");
        gun = o->add_component<SniperGun>();
        camera = o->add_component<engine::Camera>();
        gun->camera = camera;
    }
    SniperGun* gun = nullptr;
    engine::Camera* camera = nullptr;
};

struct Zoom {
    bool zooming;
    int written;
    int index;  // after the gun's frame
    float fov;
};

TEST_F(GunWorld, TheZoomIndexIsClampedAndTheCameraFollowsIt) {
    ASSERT_GE(gun->zoom_steps(), 6);
    const Zoom cases[] = {
        {true, 0, 0, 40.0f},  {true, 3, 3, 16.0f},  {true, 5, 5, 7.0f}, {true, 9, 5, 7.0f},
        {true, -3, 0, 40.0f}, {false, 4, 4, 60.0f},  // out of the scope the view is the normal one
    };
    for (const Zoom& c : cases) {
        gun->zooming = c.zooming;
        gun->zoomIndex = c.written;  // as the scope's slider writes it
        steps(1);
        EXPECT_EQ(gun->zoomIndex, c.index) << c.written;
        EXPECT_FLOAT_EQ(camera->field_of_view, c.fov) << c.written;
        EXPECT_FLOAT_EQ(gun->field_of_view(), c.fov) << c.written;
    }
}

TEST_F(GunWorld, ZoomingInAndOutSwitchesTheViewAtOnce) {
    gun->SetZoomIndex(2);
    EXPECT_FALSE(gun->zooming) << "the gun starts out of the scope";
    EXPECT_FLOAT_EQ(camera->field_of_view, 60.0f);
    gun->ZoomIn();
    EXPECT_TRUE(gun->zooming);
    EXPECT_FLOAT_EQ(camera->field_of_view, 22.0f);
    gun->ToggleZoom();
    EXPECT_FALSE(gun->zooming);
    EXPECT_FLOAT_EQ(camera->field_of_view, 60.0f);
    gun->SetZoomIndex(12);
    EXPECT_EQ(gun->zoomIndex, 5);
}

TEST_F(GunWorld, TheDirectorClearsTheZoomingFlagByName) {
    game::register_types();
    gun->zooming = true;
    EXPECT_TRUE(game::late_bound::set("SniperGun", "zooming", false));
    EXPECT_FALSE(gun->zooming);
}

TEST_F(GunWorld, AimsAlongADirectionAtAPointAndThroughTheScreen) {
    gun->object()->set_position({0.0f, 10.0f, 0.0f});
    gun->aim_along({0.0f, 0.0f, 2.0f});
    EXPECT_EQ(gun->aimDirection, glm::vec3(0.0f, 0.0f, 1.0f));
    gun->aim_along(glm::vec3(0.0f));
    EXPECT_EQ(gun->aimDirection, glm::vec3(0.0f, 0.0f, 1.0f)) << "no direction keeps the aim";
    gun->aim_at({0.0f, 0.0f, 10.0f});
    EXPECT_NEAR(glm::dot(gun->aimDirection, glm::normalize(glm::vec3(0.0f, -1.0f, 1.0f))), 1.0f,
                1e-5f);

    // Through the camera: the centre is straight ahead, the right edge half the view across.
    ASSERT_TRUE(gun->aim_at_screen(0.5f, 0.5f, 1.0f));
    EXPECT_NEAR(gun->aimDirection.z, 1.0f, 1e-5f);
    ASSERT_TRUE(gun->aim_at_screen(1.0f, 0.5f, 1.0f));
    EXPECT_NEAR(glm::degrees(std::atan2(gun->aimDirection.x, gun->aimDirection.z)), 30.0f, 1e-3f);
    gun->ZoomIn();  // a narrower view turns the same screen point less
    ASSERT_TRUE(gun->aim_at_screen(1.0f, 0.5f, 1.0f));
    EXPECT_NEAR(glm::degrees(std::atan2(gun->aimDirection.x, gun->aimDirection.z)), 20.0f, 1e-3f);

    gun->camera = nullptr;
    EXPECT_FALSE(gun->aim_at_screen(0.0f, 0.0f, 1.0f));
}

TEST_F(GunWorld, FiringSendsARoundAlongTheAimFromTheGun) {
    gun->object()->set_position({0.0f, 20.0f, 0.0f});
    auto* target = box(world, "target", {0.0f, 0.0f, 200.0f}, glm::vec3(4.0f))
                       ->object()
                       ->add_component<RecordingSurface>();
    steps(1);
    gun->aim_at({0.0f, 0.0f, 200.0f});
    engine::ComponentRef<kits::SniperRound> round(gun->fire());
    ASSERT_TRUE(round);
    EXPECT_EQ(gun->roundsFired, 1);
    EXPECT_EQ(round->object()->position(), glm::vec3(0.0f, 20.0f, 0.0f));
    EXPECT_NEAR(glm::length(round->velocity), gun->muzzleSpeed, 1e-2f);
    EXPECT_EQ(round->shooter.get(), gun->object());
    EXPECT_GT(fly(round), 1);
    EXPECT_EQ(target->hits.size(), 1u) << "the drop over 200 m stays inside a 4 m box";
}

}  // namespace
}  // namespace sniper_test

namespace sniper_test {
namespace {

// A mode's root holds the helicopter and the bikers alike: only the gun's own helicopter is
// out of the line of fire.
TEST_F(GunWorld, RoundsSkipTheGunsOwnVehicleButNotItsSceneSiblings) {
    engine::SceneObject* mode = world.create_object("Mode");
    engine::SceneObject* heli = world.create_object("Heli", mode);
    box(world, "heli_body", {0.0f, 20.0f, 3.0f}, glm::vec3(2.0f))->object()->set_parent(heli);
    gun->object()->set_parent(heli);
    gun->object()->set_position({0.0f, 20.0f, 0.0f});
    auto* target = box(world, "target", {0.0f, 20.0f, 100.0f}, glm::vec3(4.0f))
                       ->object()
                       ->add_component<RecordingSurface>();
    target->object()->set_parent(mode);
    steps(1);
    gun->aim_along({0.0f, 0.0f, 1.0f});
    engine::ComponentRef<kits::SniperRound> round(gun->fire());
    ASSERT_TRUE(round);
    fly(round);
    EXPECT_EQ(target->hits.size(), 1u) << "through its own helicopter's body, onto the target";
}

}  // namespace
}  // namespace sniper_test
