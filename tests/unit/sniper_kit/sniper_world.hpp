#pragma once
// A small world for sniper rounds: an engine with physics, static boxes to shoot at, a
// surface that records what it is told, and targets that take damage by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "kits/sniper/hit_surface.hpp"
#include "kits/sniper/sniper.hpp"
#include "kits/sniper/sniper_environment.hpp"
#include "kits/sniper/sniper_round.hpp"

namespace sniper_test {

// A game-style surface: it keeps each notification and still shows the base effects.
struct RecordingSurface : kits::HitSurface {
    std::vector<kits::HitRecord> hits;
    std::vector<kits::SniperRound*> rounds;
    void on_hit(const kits::HitRecord& hit, kits::SniperRound& round) override {
        hits.push_back(hit);
        rounds.push_back(&round);
        HitSurface::on_hit(hit, round);
    }
    static void describe(engine::Describe<RecordingSurface>& d) { d.inherit<kits::HitSurface>(); }
};

// Takes damage as the game's figures do: an operation named ApplyDamage.
struct Armour : engine::Component {
    std::vector<int> taken;
    void ApplyDamage(int damage) { taken.push_back(damage); }
    static void describe(engine::Describe<Armour>& d) {
        d.operation("ApplyDamage", &Armour::ApplyDamage);
    }
};
struct SoftArmour : engine::Component {
    std::vector<float> taken;
    void ApplyDamage(float damage) { taken.push_back(damage); }
    static void describe(engine::Describe<SoftArmour>& d) {
        d.operation("ApplyDamage", &SoftArmour::ApplyDamage);
    }
};
// An ApplyDamage that takes no amount cannot be handed damage.
struct Deaf : engine::Component {
    int calls = 0;
    void ApplyDamage() { ++calls; }
    static void describe(engine::Describe<Deaf>& d) {
        d.operation("ApplyDamage", &Deaf::ApplyDamage);
    }
};

inline engine::BoxCollider* box(engine::Engine& world, const std::string& name, glm::vec3 centre,
                                glm::vec3 size = glm::vec3(2.0f),
                                engine::SceneObject* parent = nullptr) {
    engine::SceneObject* o = world.create_object(name, parent);
    o->set_position(centre);
    auto* c = o->add_component<engine::BoxCollider>();
    c->set_size(size);
    return c;
}

class SniperWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine::reset_process();
        kits::sniper::reset();
        engine::Logger::get().set_echo(false);
        physics = world.emplace_system<engine::PhysicsWorld>(world);
    }
    void TearDown() override {
        engine::Logger::get().set_echo(true);
        kits::sniper::reset();
        engine::reset_process();
    }
    // Frames of one physics step each.
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.frame(engine::Engine::fixed_step);
    }
    // Steps until the round is spent, at most `limit`; returns how many it took.
    int fly(const engine::ComponentRef<kits::SniperRound>& round, int limit = 500) {
        for (int i = 1; i <= limit; ++i) {
            steps(1);
            if (!round || round->spent) return i;
        }
        return -1;
    }

    engine::Engine world;
    engine::PhysicsWorld* physics = nullptr;
};

}  // namespace sniper_test
