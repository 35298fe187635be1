/*
 * Flies a sniper round one physics step at a time. launch builds the object and fills in its
 * fields; each step then bends the velocity, casts a ray along the path of that step and either
 * moves the round or passes a hit to strike. strike notifies the surface, applies the damage and
 * calls finish, while a round out of range goes to finish directly. finish records the shot, ends
 * any slow motion and destroys the object. The `spent` flag keeps a finished round from flying or
 * striking again.
 */
#include "kits/sniper/sniper_round.hpp"

#include <glm/geometric.hpp>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/physics_world.hpp"
#include "kits/sniper/sniper.hpp"

namespace kits {

SniperRound* SniperRound::launch(engine::Engine& world, glm::vec3 origin, glm::vec3 velocity,
                                 engine::SceneObject* shooter, float damage, bool finishing_shot) {
    engine::SceneObject* object = world.create_object("round");
    object->set_position(origin);
    auto* round = object->add_component<SniperRound>();
    round->velocity = velocity;
    round->shooter = shooter;
    round->damage = damage;
    round->finishing_shot = finishing_shot;
    // A short bright trail behind the round while it flies.
    auto* tracer = object->add_component<engine::ParticleEmitter>();
    tracer->look = engine::ParticleLook::tracer;
    tracer->color = {1.0f, 0.85f, 0.5f};
    tracer->rate = 240.0f;
    tracer->lifetime = 0.12f;
    tracer->speed = 0.0f;
    tracer->size = 0.08f;
    // The current time scale is read before follow changes it, so this is the value unfollow later
    // gives back.
    if (finishing_shot && sniper::bullet_camera()) sniper::follow(round, world.time_scale());
    return round;
}

// The round never strikes its own vehicle: the shooter's parent (the helicopter a gun sits
// in) and everything below it. The topmost ancestor would be too wide, since a mode's root
// holds the shooter and its targets alike.
bool SniperRound::skips(const engine::SceneObject* object) const {
    const engine::SceneObject* gun = shooter.get();
    // With no shooter to go by, nothing is skipped.
    if (!gun) return false;
    // For a gun mounted on a helicopter, the helicopter, the gun and any other part below the
    // helicopter are skipped. A gun without a parent shields only itself and what hangs below it.
    const engine::SceneObject* vehicle = gun->parent() ? gun->parent() : gun;
    for (const engine::SceneObject* o = object; o; o = o->parent())
        if (o == vehicle) return true;
    return false;
}

void SniperRound::on_physics_step() {
    if (spent) return;
    ++steps;
    engine::PhysicsWorld* physics = engine::PhysicsWorld::of(engine());
    if (!physics) {
        engine::log_error(
            "sniper round: there is no physics world to fly in; the round is dropped");
        finish();
        return;
    }
    const float dt = static_cast<float>(engine::Engine::fixed_step);
    // Semi-implicit Euler: the step's segment already bends with this step's acceleration.
    velocity += (physics->gravity() * gravity_scale + sniper::wind()) * dt;
    const glm::vec3 start = object()->position();
    glm::vec3 segment = velocity * dt;
    float length = glm::length(segment);
    // A motionless round has no direction, and dividing the segment by its length below would
    // divide by zero.
    if (length <= 0.0f) return;
    // The last step is cut to the range that is left. With max_range 1000, 990 travelled and a
    // step of 16, the segment shrinks by 10/16 and travelled ends at 1000, so nothing beyond the
    // range is struck.
    if (travelled + length > max_range) {
        segment *= (max_range - travelled) / length;
        length = max_range - travelled;
    }
    // All hits are needed, not just one, because the shooter's own vehicle may stand in front of
    // the target and has to be looked past. The first hit that is not skipped wins, so the loop
    // relies on the hits coming nearest first.
    for (const engine::RayHit& hit : physics->raycast_all(
             start, segment / length, length, layer_mask, engine::TriggerMode::ignore)) {
        if (!hit.object || skips(hit.object)) continue;
        // Must be added before strike, since finish records travelled as part of the shot.
        travelled += hit.distance;
        strike(HitRecord{hit.point, hit.normal, hit.distance, hit.collider, hit.object});
        return;
    }
    object()->set_position(start + segment);
    travelled += length;
    if (travelled >= max_range) finish();
}

void SniperRound::strike(const HitRecord& hit) {
    if (spent || !hit.object) return;
    // Set before finish runs, which tells a hit from a miss by whether `struck` holds an object.
    struck = hit.object;
    hit_point = hit.point;
    object()->set_position(hit.point);
    if (impact) impact->emit_at(hit.point, 0);
    // The surface hears of the hit before the damage is applied. It gets the round itself, so a
    // change it makes to the round's damage counts in the next call.
    if (HitSurface* surface = find_hit_surface(*hit.object)) surface->on_hit(hit, *this);
    sniper::apply_damage(*hit.object, damage);
    finish();
}

void SniperRound::finish() {
    // Set first, so a strike that comes in while the round is being wound up returns at once.
    spent = true;
    const engine::SceneObject* at = object();
    sniper::record_shot(
        {static_cast<bool>(struck), struck, struck ? hit_point : at->position(), travelled, steps});
    // Gives normal time back right away; when on_destroy calls this again, the call does nothing.
    sniper::unfollow(this);
    if (engine::Engine* world = engine()) world->destroy(object());
}

// Covers a round destroyed in mid-flight, which never reaches finish; without this the game would
// stay in slow motion.
void SniperRound::on_destroy() {
    sniper::unfollow(this);
}

void SniperRound::describe(engine::Describe<SniperRound>& d) {
    d.field("velocity", &SniperRound::velocity)
        .field("damage", &SniperRound::damage)
        .field("gravity_scale", &SniperRound::gravity_scale)
        .field("max_range", &SniperRound::max_range)
        .field("shooter", &SniperRound::shooter)
        .field("impact", &SniperRound::impact)
        .field("finishing_shot", &SniperRound::finishing_shot)
        .field("travelled", &SniperRound::travelled)
        .field("steps", &SniperRound::steps)
        .field("spent", &SniperRound::spent)
        .field("struck", &SniperRound::struck)
        .field("hit_point", &SniperRound::hit_point);
}

}  // namespace kits
