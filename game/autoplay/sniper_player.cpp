/*
 * Taps the panels that wait for an OK, then, while shooting is possible, refreshes the list of
 * bikers still up and fires at most one round, at the nearest one with a clear line. The order in
 * `frame` matters: the mission check guards the director that `tap_buttons` and `look_around`
 * dereference, and `look_around` fills `bikers_` before `shoot` reads it. `in_flight_` and
 * `ready_at_` carry the wait between rounds from frame to frame.
 */
#include "game/autoplay/sniper_player.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/store/progress_store.hpp"
#include "engine/ui/slider.hpp"
#include "game/actors/chase/crash_handlers.hpp"
#include "game/actors/sniper/Hit_Normal_Enemy.hpp"
#include "game/autoplay/taps.hpp"
#include "game/camera/zoom_in_out.hpp"
#include "game/core/Keys.hpp"
#include "game/core/Modes.hpp"
#include "game/mission/GameManager.hpp"
#include "kits/sniper/sniper.hpp"
#include "kits/sniper/sniper_round.hpp"
#include "kits/weapon/sniper_gun.hpp"

namespace game::autoplay {

namespace {

constexpr double kReload = 0.8;     // s to work the bolt after a round lands
constexpr double kSettle = 1.5;     // s to find a target each time the scope comes up
constexpr float kAimHeight = 0.8f;  // m: the middle of a biker's box above its origin
constexpr float kMetresPerZoomStep = 45.0f;
constexpr float kVelocityBlend = 0.5f;  // share of the newest sighting in the speed kept

// The first handler found gives the answer, and a biker that carries none of them counts as still
// up, so it stays a target.
bool brought_down(const engine::SceneObject& biker) {
    if (auto* h = biker.get_component<Gangster_Death>()) return h->brought_down();
    if (auto* h = biker.get_component<Gangster_Death1>()) return h->brought_down();
    if (auto* h = biker.get_component<Gangster_Death2>()) return h->brought_down();
    if (auto* h = biker.get_component<Gangster_Death3>()) return h->brought_down();
    if (auto* h = biker.get_component<Gangster_Death4>()) return h->brought_down();
    if (auto* h = biker.get_component<Gangster_DeathDemo>()) return h->brought_down();
    return false;
}

// Climbs the parents, counting `root` itself as inside. A null on either side gives false, so a
// gun with no parent excludes nothing from its line check.
bool in_subtree(const engine::SceneObject* object, const engine::SceneObject* root) {
    for (; object; object = object->parent())
        if (object == root) return true;
    return false;
}

// The level being played: the one sniper level root that is on.
engine::SceneObject* played_level(const GameManager& director) {
    for (const engine::ObjectRef& level : director.Shooting_levels)
        if (shown(level)) return level.get();
    return nullptr;
}

}  // namespace

void SniperPlayer::stop() {
    mission_ = nullptr;
    bikers_.clear();
    in_flight_ = nullptr;
    ready_at_ = 0.0;
    shooting_ = false;
}

std::string SniperPlayer::status() const {
    std::string line = "autoplay: on, sniper, " + std::to_string(shots_) + " rounds fired";
    if (shooting_) line += ", " + std::to_string(bikers_.size()) + " targets up";
    return line;
}

void SniperPlayer::frame(engine::Engine& world) {
    GameManager* director = GameManager::instance.get();
    if (!director || director->object()->destroying() ||
        !game::is_sniper(engine::store().get_int(keys::mode))) {
        shooting_ = false;
        return;
    }
    // A different director means a new mission, so the old sightings, round and wait are dropped
    // before anything uses them.
    if (mission_.get() != director) {
        stop();
        mission_ = director;
    }
    tap_buttons();

    kits::SniperGun* gun = kits::SniperGun::active();
    const bool was_shooting = shooting_;
    shooting_ = gun && shown(director->gameplay_shooting) && !GameManager::levelisComplete &&
                !shown(director->After_Arrest_Instructions) && world.time_scale() > 0.0;
    if (!shooting_) return;
    // `max` keeps a later time already set: shooting that starts at 10.0 s is ready at 11.5 s, but
    // a wait until 12 s stands.
    if (!was_shooting) ready_at_ = std::max(ready_at_, world.time() + kSettle);
    look_around(world);
    shoot(world, *gun);
}

void SniperPlayer::tap_buttons() {
    GameManager& director = *GameManager::instance.get();
    if (shown(director.instruction)) tap(button_for(director.instruction.get(), "Ok"));
    if (shown(director.After_Arrest_Instructions)) tap(director.after_Arrest_Inst_OK);
}

void SniperPlayer::look_around(engine::Engine& world) {
    std::vector<Biker> seen;
    engine::SceneObject* level = played_level(*GameManager::instance.get());
    if (!level) {
        bikers_.clear();
        return;
    }
    const double now = world.time();
    // The list is rebuilt on each call, so a biker that is hidden or brought down drops out; one
    // that returns starts again at zero velocity.
    for (engine::SceneObject* child : level->children()) {
        if (!child->active_in_hierarchy() || child->destroying()) continue;
        if (!child->get_component<Hit_Normal_Enemy>() || brought_down(*child)) continue;
        const glm::vec3 at = child->position();
        auto known = std::find_if(bikers_.begin(), bikers_.end(),
                                  [&](const Biker& b) { return b.object.get() == child; });
        Biker b{child, at, now, glm::vec3(0.0f)};
        if (known != bikers_.end()) {
            b.velocity = known->velocity;
            const double dt = now - known->seen_at;
            // Two looks at the same time would divide by zero, so the kept velocity stands.
            // Otherwise the newest sighting has half the weight: 4 m/s kept and 8 m/s measured
            // give 6.
            if (dt > 1e-6) {
                const glm::vec3 v = (at - known->seen) / static_cast<float>(dt);
                b.velocity =
                    known->seen_at < 0.0 ? v : glm::mix(known->velocity, v, kVelocityBlend);
            }
        }
        seen.push_back(b);
    }
    bikers_ = std::move(seen);
}

bool SniperPlayer::lead(const Biker& biker, const kits::SniperGun& gun, float gravity,
                        glm::vec3& aim) const {
    const glm::vec3 origin = gun.aim_origin();
    const float muzzle_speed = gun.muzzleSpeed;
    engine::PhysicsWorld* physics = engine::physics_world();
    if (!physics || muzzle_speed <= 0.0f) return false;
    const glm::vec3 now = biker.seen + glm::vec3(0, kAimHeight, 0);
    // The first pass times the flight to where the biker is now, the second to where that puts it.
    // A biker 100 m off, moving straight away at 20 m/s from a 200 m/s round, is met at 110 m,
    // then at 111 m.
    glm::vec3 meet = now;
    float flight = 0.0f;
    for (int pass = 0; pass < 2; ++pass) {
        flight = glm::length(meet - origin) / muzzle_speed;
        meet = now + biker.velocity * flight;
    }
    // Is the meeting point in view? The first thing on the line, other than the gun's own
    // helicopter, must be the biker or nothing at all.
    const glm::vec3 line = meet - origin;
    const float range = glm::length(line);
    if (range < 1e-3f) return false;
    const engine::SceneObject* rig = gun.object()->parent();
    // Stopping at the first hit outside the helicopter relies on the hits being ordered nearest
    // first.
    for (const engine::RayHit& hit :
         physics->raycast_all(origin, line / range, range, engine::PhysicsWorld::all_layers,
                              engine::TriggerMode::ignore)) {
        if (in_subtree(hit.object, rig)) continue;
        if (!in_subtree(hit.object, biker.object.get())) return false;
        break;
    }
    // Aim off for the round's drop and drift over its flight.
    const glm::vec3 pull = glm::vec3(0, -gravity, 0) + kits::sniper::wind();
    // Subtracting the pull raises the aim and shifts it upwind: a 0.5 s flight under 9.81 m/s²
    // with no wind aims about 1.23 m above the meeting point.
    aim = meet - 0.5f * pull * flight * flight;
    return true;
}

void SniperPlayer::shoot(engine::Engine& world, kits::SniperGun& gun) {
    const double now = world.time();
    if (kits::SniperRound* round = in_flight_.get()) {
        // The reload wait counts from the frame that finds the round spent, not from the shot.
        if (!round->spent) return;
        in_flight_ = nullptr;
        ready_at_ = now + kReload;
    }
    if (now < ready_at_ || bikers_.empty()) return;

    const glm::vec3 origin = gun.aim_origin();
    const engine::PhysicsWorld* physics = engine::physics_world();
    const float gravity = physics ? std::abs(physics->gravity().y) : 9.81f;
    // These pointers refer into `bikers_`, which must not change while they are in use.
    std::vector<const Biker*> order;
    for (const Biker& b : bikers_) order.push_back(&b);
    std::sort(order.begin(), order.end(), [&](const Biker* a, const Biker* b) {
        return glm::length(a->seen - origin) < glm::length(b->seen - origin);
    });
    for (const Biker* biker : order) {
        glm::vec3 aim;
        // A blocked biker is passed over for the next nearest; when all are blocked nothing is
        // fired and the scope is left as it was.
        if (!lead(*biker, gun, gravity, aim)) continue;
        // Into the scope, at the step the range calls for, then aim and fire.
        if (!gun.zooming) gun.ZoomIn();
        // Whole steps of 45 m: 100 m gives step 2 and anything under 45 m gives 0. The gun must
        // have at least one step, or the clamp's bounds would be reversed.
        const int step =
            std::clamp(static_cast<int>(glm::length(aim - origin) / kMetresPerZoomStep), 0,
                       gun.zoom_steps() - 1);
        zoom_in_out* scope = world.find_component<zoom_in_out>();
        engine::Slider* slider = scope ? scope->zoomer.get() : nullptr;
        if (slider && slider->object()->active_in_hierarchy())
            slider->slide(static_cast<float>(step));
        else
            gun.SetZoomIndex(step);
        gun.aim_at(aim);
        in_flight_ = gun.fire();
        ++shots_;
        return;
    }
}

}  // namespace game::autoplay
