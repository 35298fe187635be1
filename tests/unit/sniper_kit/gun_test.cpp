// The sniper gun: zoom steps and the camera's field of view, aiming, and firing real rounds.
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/media/camera.hpp"
#include "game/mission/singletons.hpp"
#include "game/register_game.hpp"
#include "kits/weapon/scope_controls.hpp"
#include "kits/weapon/sniper_gun.hpp"
#include "sniper_world.hpp"

namespace sniper_test {
namespace {

using kits::ScopeControls;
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
    // In the scope the view looks along the aim, and a narrower view turns the same screen
    // point less: from 30 degrees, the right edge is 20 more.
    gun->ZoomIn();
    EXPECT_NEAR(glm::dot(gun->camera->object()->forward(), gun->aimDirection), 1.0f, 1e-5f);
    ASSERT_TRUE(gun->aim_at_screen(1.0f, 0.5f, 1.0f));
    EXPECT_NEAR(glm::degrees(std::atan2(gun->aimDirection.x, gun->aimDirection.z)), 50.0f, 1e-3f);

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

TEST_F(GunWorld, AShotFlashesAtTheMuzzleTrailsATracerAndPuffsWhereItLands) {
    gun->object()->set_position({0.0f, 20.0f, 0.0f});
    box(world, "target", {0.0f, 0.0f, 100.0f}, glm::vec3(4.0f));
    auto* flash = world.create_object("flash")->add_component<engine::ParticleEmitter>();
    auto* puff = world.create_object("puff")->add_component<engine::ParticleEmitter>();
    gun->muzzleFlash = flash;
    gun->impactPuff = puff;
    steps(1);
    gun->aim_at({0.0f, 0.0f, 100.0f});
    engine::ComponentRef<kits::SniperRound> round(gun->fire());
    ASSERT_TRUE(round);
    EXPECT_EQ(flash->take_bursts().size(), 1u);
    const auto* tracer = round->get_component<engine::ParticleEmitter>();
    ASSERT_NE(tracer, nullptr);
    EXPECT_EQ(tracer->look, engine::ParticleLook::tracer);
    fly(round);
    const auto landed = puff->take_bursts();
    ASSERT_EQ(landed.size(), 1u);
    EXPECT_NEAR(landed[0].at.z, 98.0f, 0.5f) << "on the target's near face";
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

// Out of the scope the camera keeps the view it was given; in it, it looks along the aim.
TEST_F(GunWorld, TheScopeLooksAlongTheAimAndLeavesTheViewAsItWas) {
    camera->object()->set_euler_angles({60.0f, 90.0f, 0.0f});
    const glm::quat own = camera->object()->local_rotation();
    gun->aim_along({1.0f, -1.0f, 0.0f});
    EXPECT_EQ(camera->object()->local_rotation(), own) << "aiming alone turns no view";
    gun->ZoomIn();
    EXPECT_NEAR(glm::dot(camera->object()->forward(), gun->aimDirection), 1.0f, 1e-5f);
    EXPECT_NEAR(camera->object()->right().y, 0.0f, 1e-5f) << "the scope does not roll";
    gun->aim_along({0.0f, -1.0f, 1.0f});
    steps(1);
    EXPECT_NEAR(glm::dot(camera->object()->forward(), gun->aimDirection), 1.0f, 1e-5f);
    gun->ZoomOut();
    EXPECT_NEAR(glm::dot(camera->object()->local_rotation(), own), 1.0f, 1e-6f);
}

// The on-screen controls work the gun in use: into the scope where the view looks, drags
// that turn the aim (finer when zoomed), the overlay while zoomed, and Fire.
TEST_F(GunWorld, ScopeControlsWorkTheGunInUse) {
    engine::SceneObject* surface = world.create_object("aim_surface");
    auto* controls = surface->add_component<ScopeControls>();
    engine::SceneObject* overlay = world.create_object("scope_overlay");
    overlay->set_active(false);
    controls->overlay = overlay;
    camera->object()->set_euler_angles({30.0f, 0.0f, 0.0f});
    steps(1);

    controls->ZoomIn();
    EXPECT_TRUE(gun->zooming);
    EXPECT_NEAR(glm::degrees(std::asin(-gun->aimDirection.y)), 30.0f, 1e-3f)
        << "the scope opens where the view looked";
    steps(1);
    EXPECT_TRUE(overlay->active_self());

    struct Turn {
        bool zoomed;
        float dx, dy;
        float yaw, pitch;  // degrees turned; down is positive pitch
    };
    // 0.1 degrees a pixel unzoomed (60 degree view); zoomed at step 0 (40 degrees), 2/3 of it.
    for (const Turn t :
         {Turn{false, 100.0f, 0.0f, 10.0f, 0.0f}, Turn{false, 0.0f, 50.0f, 0.0f, -5.0f},
          Turn{true, 30.0f, 0.0f, 2.0f, 0.0f}}) {
        gun->set_zooming(t.zoomed);
        gun->SetZoomIndex(0);
        const glm::vec3 d = gun->aimDirection;
        const float yaw0 = glm::degrees(std::atan2(d.x, d.z)),
                    pitch0 = glm::degrees(std::asin(-d.y));
        engine::dispatch_drag(*surface, engine::DragPhase::drag, {{0.0f, 0.0f}, {t.dx, t.dy}});
        const glm::vec3 e = gun->aimDirection;
        EXPECT_NEAR(glm::degrees(std::atan2(e.x, e.z)) - yaw0, t.yaw, 1e-3f) << t.dx;
        EXPECT_NEAR(glm::degrees(std::asin(-e.y)) - pitch0, t.pitch, 1e-3f) << t.dy;
    }
    engine::dispatch_drag(*surface, engine::DragPhase::drag, {{0.0f, 0.0f}, {0.0f, -100000.0f}});
    EXPECT_NEAR(glm::degrees(std::asin(-gun->aimDirection.y)), 89.0f, 1e-3f)
        << "at most straight down";

    const int fired = gun->roundsFired;
    controls->Fire();
    EXPECT_EQ(gun->roundsFired, fired + 1);
    controls->ToggleZoom();
    EXPECT_FALSE(gun->zooming);
    steps(1);
    EXPECT_FALSE(overlay->active_self());
}

}  // namespace
}  // namespace sniper_test
