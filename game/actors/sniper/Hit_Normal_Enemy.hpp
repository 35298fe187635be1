#pragma once
// The biker's hit surface for sniper rounds. It keeps the kit's impact (sound first, then the
// standard effect) and reports the shot as fatal to the crash handler that matches the biker's
// tag, "bike1" to "bike5"; any other tag ("demobike" too) shows the impact only.
#include "engine/core/component.hpp"
#include "kits/sniper/hit_surface.hpp"

class Hit_Normal_Enemy : public kits::HitSurface {
public:
    void on_hit(const kits::HitRecord& hit, kits::SniperRound& round) override;

    static void describe(engine::Describe<Hit_Normal_Enemy>& d);
};
