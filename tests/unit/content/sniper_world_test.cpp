// Sniper levels of the generated scene as the running game sees them: once the intro is
// over, the helicopter the director holds and the gun the scope zooms are the played
// level's own, and holding that helicopter stops its flight.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/media/camera.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scenefile/scene_library.hpp"
#include "engine/store/progress_store.hpp"
#include "game/actors/sniper/Hit_Normal_Enemy.hpp"
#include "game/actors/sniper/heli_Controller.hpp"
#include "game/core/Keys.hpp"
#include "game/register_game.hpp"
#include "kits/spline/spline_mover.hpp"
#include "kits/weapon/sniper_gun.hpp"

using namespace engine;

namespace {

class SniperWorld : public ::testing::Test {
protected:
    void SetUp() override {
        game::register_types();
        reset_process();
        Logger::get().set_echo(false);
        set_store(ProgressStore::in_memory());
        library.install(engine);
    }
    void TearDown() override {
        Logger::get().set_echo(true);
        reset_process();
    }

    // Loads "Game Play" for sniper level `level` by day and runs past the 11.5 s intro.
    void start(int level) {
        store().set_int(game::keys::mode, 3);
        store().set_int(game::keys::view, 1);
        store().set_int(game::keys::Shooting_lvl, level);
        ASSERT_TRUE(library.load(engine, "Game Play"));
        run(12.0);
    }
    void run(double seconds) {
        for (double t = 0; t < seconds; t += 0.02) engine.frame(0.02);
    }

    Engine engine;
    PhysicsWorld physics{engine};
    SceneLibrary library{POLICE_TEST_CONTENT_DIR};
};

TEST_F(SniperWorld, PlayedLevelsRigAndGunAreTheOnesInUse) {
    for (int level : {0, 4, 9}) {
        start(level);
        const std::string n = std::to_string(level);
        heli_Controller* rig = heli_Controller::instance.get();
        ASSERT_NE(rig, nullptr) << level;
        EXPECT_EQ(rig->object()->name(), "Heli_Rig_" + n);
        kits::SniperGun* gun = kits::SniperGun::active();
        ASSERT_NE(gun, nullptr) << level;
        EXPECT_EQ(gun->object()->name(), "Heli_Camera_" + n);
        EXPECT_EQ(gun->camera.get(), gun->object()->get_component<Camera>()) << level;
    }
}

TEST_F(SniperWorld, HoldingTheRigStopsItsFlight) {
    start(2);
    heli_Controller* rig = heli_Controller::instance.get();
    ASSERT_NE(rig, nullptr);
    const glm::vec3 before = rig->object()->position();
    run(3.0);
    const glm::vec3 flying = rig->object()->position();
    EXPECT_GT(glm::length(flying - before), 1.0f) << "the rig does not fly";
    rig->heli_Pause();
    run(5.0);
    EXPECT_LT(glm::length(rig->object()->position() - flying), 1.0f) << "the held rig moved";
}

// Buildings stand between the helicopter and most streets; each level's loops are laid out so
// that the gun sees every biker for a good stretch of its ride.
TEST_F(SniperWorld, EveryBikerRidesIntoViewOfItsLevelsGun) {
    for (int level = 0; level < 10; ++level) {
        start(level);
        kits::SniperGun* gun = kits::SniperGun::active();
        ASSERT_NE(gun, nullptr) << level;
        const glm::vec3 from = gun->aim_origin();
        const SceneObject* rig = gun->object()->parent();
        int bikers = 0;
        for (const SceneObject* biker : rig->parent()->children()) {
            const auto* mover = biker->get_component<kits::SplineMover>();
            if (!biker->get_component<Hit_Normal_Enemy>() || !mover) continue;
            ++bikers;
            int seen = 0;
            for (const glm::vec3& p : mover->points) {
                const glm::vec3 at = p + glm::vec3(0, 0.8f, 0);
                const float range = glm::length(at - from);
                const auto hit = physics.raycast(from, (at - from) / range, range - 1.5f,
                                                 PhysicsWorld::all_layers, TriggerMode::ignore);
                if (!hit || hit->object == biker) ++seen;
            }
            EXPECT_GE(seen * 4, static_cast<int>(mover->points.size()))
                << biker->name() << " is in view at " << seen << " of " << mover->points.size()
                << " route points";
        }
        EXPECT_GT(bikers, 0) << level;
    }
}

}  // namespace
