#include "game/actors/sniper/Hit_Normal_Enemy.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "game/actors/chase/crash_handlers.hpp"

namespace {

// Each handler class publishes its biker in `instance`. A biker whose handler is gone is an
// authoring slip: say so and carry on.
template <class Handler>
void fatal_shot(const std::string& tag) {
    if (Handler* handler = Handler::instance.get()) {
        handler->crash_bike_after_Bullet();
    } else {
        engine::log_error("Hit_Normal_Enemy: no crash handler alive for the biker tagged " + tag);
    }
}

}  // namespace

void Hit_Normal_Enemy::on_hit(const kits::HitRecord& hit, kits::SniperRound& round) {
    play_impact_sound(hit.point);
    standard_impact(hit, round);

    const std::string& tag = object()->tag();
    if (tag == "bike1") {
        fatal_shot<Gangster_Death>(tag);
    } else if (tag == "bike2") {
        fatal_shot<Gangster_Death1>(tag);
    } else if (tag == "bike3") {
        fatal_shot<Gangster_Death2>(tag);
    } else if (tag == "bike4") {
        fatal_shot<Gangster_Death3>(tag);
    } else if (tag == "bike5") {
        fatal_shot<Gangster_Death4>(tag);
    }
}

void Hit_Normal_Enemy::describe(engine::Describe<Hit_Normal_Enemy>& d) {
    d.inherit<kits::HitSurface>();
}
