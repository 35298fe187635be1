#pragma once
// Hit points for a figure that sniper rounds wear down (the kit hands damage over by the name
// ApplyDamage). The first frame that finds the figure dead reports it as a fatal shot to the
// crash handler of the biker tagged "bike1", so it counts as a caught gangster; once only.
#include <glm/vec3.hpp>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

class DamageManager : public engine::Component {
public:
    int hp = 100;  // 0 or less is dead

    // The hit's velocity, struck object, distance and variant do not change the outcome.
    // True when the figure is dead after the hit, or already was.
    bool ApplyDamage(int damage, glm::vec3 velosity, engine::ObjectRef hit, float distance);
    bool ApplyDamage(int damage, glm::vec3 velosity, engine::ObjectRef hit, float distance,
                     int suffix);
    // The form the kit's rounds call by name.
    void take_damage(int damage);

    bool reported() const { return reported_; }  // the death has gone to the crash handler

    void on_frame() override;

    static void describe(engine::Describe<DamageManager>& d);

private:
    bool reported_ = false;
};
