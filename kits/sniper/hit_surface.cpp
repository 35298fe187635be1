/*
 * Gives a struck object its base reaction. on_hit plays the impact sound and then shows the
 * standard impact, and each step raises its own counter and adds its own entry to the sniper
 * impact log. One base hit therefore leaves two entries at the same point, the sound before the
 * effect.
 */
#include "kits/sniper/hit_surface.hpp"

#include "engine/core/object.hpp"
#include "engine/media/audio_source.hpp"
#include "kits/sniper/sniper.hpp"
#include "kits/sniper/sniper_round.hpp"

namespace kits {

void HitSurface::on_hit(const HitRecord& hit, SniperRound& round) {
    play_impact_sound(hit.point);
    standard_impact(hit, round);
}

void HitSurface::play_impact_sound(glm::vec3 point) {
    ++impact_sounds;
    // The object's own source sounds it where it stands; the log keeps the exact point.
    if (auto* source = object()->get_component<engine::AudioSource>())
        source->play_one_shot(impact_clip);
    sniper::log_impact({sniper::ImpactEvent::Kind::sound, point, object()});
}

void HitSurface::standard_impact(const HitRecord& hit, SniperRound&) {
    ++impacts;
    // Holds just the latest point; earlier ones are found only in the impact log.
    last_impact_point = hit.point;
    sniper::log_impact({sniper::ImpactEvent::Kind::effect, hit.point, object()});
}

void HitSurface::describe(engine::Describe<HitSurface>& d) {
    d.field("impact_clip", &HitSurface::impact_clip)
        .field("impact_sounds", &HitSurface::impact_sounds)
        .field("impacts", &HitSurface::impacts)
        .field("last_impact_point", &HitSurface::last_impact_point);
}

HitSurface* find_hit_surface(engine::SceneObject& object) {
    // The walk starts at the object itself, so its own surface wins over a parent's. A part
    // without one, such as a wheel, answers with the surface of the vehicle above it.
    for (engine::SceneObject* at = &object; at; at = at->parent())
        if (auto* surface = at->get_component<HitSurface>()) return surface;
    return nullptr;
}

}  // namespace kits
