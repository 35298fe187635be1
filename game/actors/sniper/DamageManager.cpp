/*
 * Wears hit points down as rounds strike. The damage calls only lower hp and answer whether the
 * figure is dead; on_frame acts on the death later, passing it to the bike1 handler.
 */
#include "game/actors/sniper/DamageManager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "game/actors/chase/crash_handlers.hpp"

bool DamageManager::ApplyDamage(int damage, glm::vec3, engine::ObjectRef, float) {
    // A dead figure loses no more: two hits of 60 take 100 to 40 and then -20, where it stays.
    if (hp <= 0) return true;
    hp -= damage;
    return hp <= 0;
}

bool DamageManager::ApplyDamage(int damage, glm::vec3 velosity, engine::ObjectRef hit,
                                float distance, int) {
    return ApplyDamage(damage, velosity, hit, distance);
}

void DamageManager::take_damage(int damage) {
    ApplyDamage(damage, glm::vec3(0.0f), engine::ObjectRef(object()), 0.0f);
}

void DamageManager::on_frame() {
    if (reported_ || hp > 0) return;
    // Set before the handler is looked up, so a missing handler is logged once and not on every
    // frame.
    reported_ = true;
    if (Gangster_Death* handler = Gangster_Death::instance.get()) {
        handler->crash_bike_after_Bullet();
    } else {
        engine::log_error("DamageManager on " + object()->name() +
                          ": no crash handler alive for the biker tagged bike1");
    }
}

void DamageManager::describe(engine::Describe<DamageManager>& d) {
    d.field("hp", &DamageManager::hp)
        .property("reported", &DamageManager::reported)
        .operation("ApplyDamage", &DamageManager::take_damage);
}
