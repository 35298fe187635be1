#pragma once
// The chase world's director and bikers, with what sniper mode adds: bikers that carry the
// game's hit surface and a collider a real round can strike, and a gun to fire it.
#include <glm/vec3.hpp>

#include "../chase/chase_world.hpp"
#include "engine/physics/box_collider.hpp"
#include "game/actors/sniper/Hit_Normal_Enemy.hpp"
#include "kits/sniper/sniper.hpp"
#include "kits/sniper/sniper_round.hpp"

namespace sniper_actors_test {

class SniperActors : public chase_test::ChaseWorld {
protected:
    void SetUp() override {
        ChaseWorld::SetUp();
        kits::sniper::reset();
    }
    void TearDown() override {
        kits::sniper::reset();
        ChaseWorld::TearDown();
    }

    // A biker standing at `where` with its hit surface and a 2 m box to strike.
    template <class Handler>
    chase_test::Biker target(const std::string& tag, glm::vec3 where) {
        chase_test::Biker b = biker<Handler>(tag);
        b.object->set_position(where);
        b.object->add_component<engine::BoxCollider>()->set_size(glm::vec3(2.0f));
        b.object->add_component<Hit_Normal_Enemy>();
        return b;
    }

    // Fires a real round from the origin along +z and flies it until it is spent.
    bool shoot_along_z(float damage = 100.0f) {
        engine::ComponentRef<kits::SniperRound> round = kits::SniperRound::launch(
            engine, glm::vec3(0.0f, 0.0f, 0.0f), glm::vec3(0.0f, 0.0f, 800.0f), nullptr, damage);
        for (int i = 0; i < 200; ++i) {
            engine.frame(engine::Engine::fixed_step);
            if (!round || round->spent) return kits::sniper::last_shot().hit;
        }
        return false;
    }
};

}  // namespace sniper_actors_test
