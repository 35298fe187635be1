/*
 * Stops and restarts a traffic car as tagged objects enter and leave its trigger zone, or when
 * stop_Check is called. Both routes first store the zone's parent in trafic, then either hold at
 * once or schedule TraficActive after the delay. Holding and driving on are mirror images: each
 * acts on the car's mover and on the wheel spinners beneath it.
 */
#include "game/actors/traffic/stoptraffic.hpp"

#include <string_view>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "game/actors/chase/Police_Controller.hpp"
#include "game/camera/rotatewheel.hpp"
#include "game/core/Modes.hpp"
#include "kits/spline/spline_mover.hpp"

namespace {

constexpr double release_delay = 3.0;

bool holds_traffic(std::string_view tag) {
    namespace tags = game::tags;
    if (tag == tags::Player || tag == tags::trafic || tag == tags::public_) return true;
    for (std::string_view bike : tags::bikes)
        if (tag == bike) return true;
    return false;
}

// Walks the car's whole object tree with an explicit stack. The visiting order is free, since each
// wheel gets the same setting; an empty car reference is ignored.
void switch_wheels(const engine::ObjectRef& car, bool on) {
    if (!car) return;
    std::vector<engine::SceneObject*> pending{car.get()};
    while (!pending.empty()) {
        engine::SceneObject* o = pending.back();
        pending.pop_back();
        for (const auto& c : o->components())
            if (auto* wheel = dynamic_cast<rotatewheel*>(c.get())) wheel->set_enabled(on);
        pending.insert(pending.end(), o->children().begin(), o->children().end());
    }
}

// Returns null, after logging, both for an unset car and for one without a mover. Callers then
// skip the mover but still switch the wheels.
kits::SplineMover* mover_of(const engine::ObjectRef& car, const engine::Component& zone) {
    auto* mover = car ? car->get_component<kits::SplineMover>() : nullptr;
    if (!mover) {
        engine::log_error("stoptraffic on " + engine::object_path(zone.object()) +
                          ": the traffic car has no SplineMover");
    }
    return mover;
}

}  // namespace

void stoptraffic::hold() {
    if (auto* mover = mover_of(trafic, *this)) mover->pause(0.0f);
    switch_wheels(trafic, false);
}

void stoptraffic::TraficActive() {
    if (auto* mover = mover_of(trafic, *this)) mover->resume();
    switch_wheels(trafic, true);
}

void stoptraffic::on_trigger_enter(engine::SceneObject& other) {
    const std::string& tag = other.tag();
    if (!holds_traffic(tag)) return;
    // Must be set before hold(), which works only on trafic.
    trafic = object()->parent();
    if (tag != game::tags::Player) engine::log_info(object()->name() + " " + other.name());
    hold();
}

void stoptraffic::on_trigger_exit(engine::SceneObject& other) {
    if (!holds_traffic(other.tag())) return;
    trafic = object()->parent();
    // Scheduled by name, so the string has to follow any renaming of the method. TraficActive
    // reads trafic when it runs, not now.
    schedule("TraficActive", release_delay);
}

void stoptraffic::stop_Check(bool stop_traffic) {
    // The police car's flag as it stands now decides: the contact may have ended, or begun
    // again, since the request was made.
    if (stop_traffic) {
        // A stop request that finds the flag already cleared leaves both the car and trafic
        // untouched.
        if (!Police_Controller::stop_trafic) return;
        trafic = object()->parent();
        hold();
    } else {
        if (Police_Controller::stop_trafic) return;
        trafic = object()->parent();
        schedule("TraficActive", release_delay);
    }
}
