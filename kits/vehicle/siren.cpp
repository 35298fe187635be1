/*
 * Compares the process-wide siren switch with the value last applied every frame and touches
 * lights and sound only on a difference; enabling applies it unconditionally.
 */
#include "kits/vehicle/siren.hpp"

#include "engine/core/object.hpp"
#include "kits/vehicle/vehicle_state.hpp"

namespace kits {

void Siren::on_enable() {
    apply(vehicle::siren());
}

void Siren::on_frame() {
    const bool on = vehicle::siren();
    if (applied_ != static_cast<int>(on)) apply(on);
}

void Siren::apply(bool on) {
    applied_ = on ? 1 : 0;
    if (lights) lights->set_active(on);
    engine::AudioSource* audio = sound ? sound.get() : get_component<engine::AudioSource>();
    if (audio) audio->set_enabled(on);
}

}  // namespace kits
