#include "game/world_setup.hpp"

#include "engine/console/sim_settings.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/store/progress_store.hpp"
#include "kits/touch/touch_input.hpp"

namespace game {

namespace {
// Commits what a frame wrote at its end, so a killed run loses no finished frame.
class StoreCommit : public engine::System {
public:
    void end_of_frame() override { engine::store().commit(); }
};
}  // namespace

std::unique_ptr<engine::Engine> make_world(const engine::SceneLibrary& scenes) {
    auto world = std::make_unique<engine::Engine>();
    world->emplace_system<engine::PhysicsWorld>(*world);
    world->emplace_system<kits::touch::TouchSystem>();
    world->emplace_system<StoreCommit>();
    // Started with the menu variant, "Main Menu" is the variant's file under the same name
    // and build index; everything else loads as listed.
    engine::SceneLibrary chosen = scenes;
    chosen.use_variants(scenes.uses_variants() || engine::launch_settings().menu_variant);
    chosen.install(*world);
    return world;
}

}  // namespace game
