/*
 * Plays the intro as a chain: each step shows its camera through show_only and schedules the next
 * step by name, so a delay counts from the previous switch and not from the start.
 */
#include "game/actors/sniper/heli_start_Cams.hpp"

#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"

engine::ComponentRef<heli_start_Cams> heli_start_Cams::instance;

void heli_start_Cams::on_create() {
    instance = this;
}

void heli_start_Cams::Animations_Cameras() {
    show_only(cam1);
    schedule("changecam1", 2.5);
}

void heli_start_Cams::changecam1() {
    show_only(cam2);
    schedule("changecam2", 3.5);
}

void heli_start_Cams::changecam2() {
    show_only(cam3);
    // Brings the last switch to 2.5 + 3.5 + 4.0 = 10 s after the start.
    schedule("changecam3", 4.0);
}

// Schedules nothing more, which ends the chain.
void heli_start_Cams::changecam3() {
    show_only(cam4);
}

// All four switch in one call, so no frame ever shows two of them.
void heli_start_Cams::show_only(const engine::ObjectRef& shown) {
    // Compares addresses, not the objects referred to, so callers must pass one of the four
    // members itself; a copy would match none and switch every camera off. Unset cameras are
    // skipped.
    for (const engine::ObjectRef* cam : {&cam1, &cam2, &cam3, &cam4})
        if (*cam) (*cam)->set_active(cam == &shown);
}

void heli_start_Cams::reset_statics() {
    instance = nullptr;
}

void heli_start_Cams::describe(engine::Describe<heli_start_Cams>& d) {
    d.static_field("instance", &heli_start_Cams::instance)
        .field("cam1", &heli_start_Cams::cam1)
        .field("cam2", &heli_start_Cams::cam2)
        .field("cam3", &heli_start_Cams::cam3)
        .field("cam4", &heli_start_Cams::cam4)
        .operation("Animations_Cameras", &heli_start_Cams::Animations_Cameras)
        .operation("changecam1", &heli_start_Cams::changecam1)
        .operation("changecam2", &heli_start_Cams::changecam2)
        .operation("changecam3", &heli_start_Cams::changecam3)
        .reset(&heli_start_Cams::reset_statics);
}
