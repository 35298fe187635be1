#pragma once
// The biker crash handlers: one class per biker slot, so that the police car and the hit
// surfaces reach each slot's handler through that class's own `instance`. A handler plays the
// rider's crash, counts the catch with the mission director and removes the biker a moment
// later. Arrests come from the police car, fatal shots from the biker's hit surface.
//
// The six classes behave alike and differ only in their name (and so their `instance`), so
// they are one template named per slot: Gangster_Death serves "bike1", Gangster_Death1 to
// Gangster_Death4 serve "bike2" to "bike5", Gangster_DeathDemo the demo level's "demobike".
//
// A biker is brought down once. A second ram or shot while it is crashing does nothing, so
// one biker can never count as two catches (which used to let a mission be won with a
// biker still loose).
#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/registry.hpp"
#include "game/actors/chase/crash_steps.hpp"

template <class Name>
class CrashHandler : public engine::Component {
public:
    static constexpr std::string_view type_name = Name::value;

    // The handler created most recently; callers reach the biker only through it.
    static inline engine::ComponentRef<CrashHandler> instance;

    std::string Crash;  // name of the rider's crash clip

    bool brought_down() const { return brought_down_; }

    void on_create() override { instance = this; }

    void crash_bike() {  // rammed by the police car
        if (!bring_down()) return;
        game::chase::crash::count_catch();
        schedule("Bike_Destroy", 0.45);
    }
    void crash_bike_after_Bullet() {  // a fatal shot
        if (!bring_down()) return;
        schedule("Bike_Destroy_after_Bullet", 1.25);
        game::chase::crash::count_catch();
    }
    // Run only through the scheduler.
    void Bike_Destroy() {
        game::chase::crash::remove_icon(*this);
        game::chase::crash::release_police_car();  // the police car may arrest again
        game::chase::crash::destroy_biker(*this);
    }
    void Bike_Destroy_after_Bullet() {
        game::chase::crash::remove_icon(*this);
        game::chase::crash::destroy_biker(*this);
    }

    static void reset_statics() { instance = nullptr; }
    static void describe(engine::Describe<CrashHandler>& d) {
        d.static_field("instance", &CrashHandler::instance)
            .field("Crash", &CrashHandler::Crash)
            .property("brought_down", &CrashHandler::brought_down)
            .operation("crash_bike", &CrashHandler::crash_bike)
            .operation("crash_bike_after_Bullet", &CrashHandler::crash_bike_after_Bullet)
            .operation("Bike_Destroy", &CrashHandler::Bike_Destroy)
            .operation("Bike_Destroy_after_Bullet", &CrashHandler::Bike_Destroy_after_Bullet)
            .reset(&CrashHandler::reset_statics);
    }

private:
    // False when the biker is already down; else starts its crash.
    bool bring_down() {
        if (brought_down_) return false;
        brought_down_ = true;
        game::chase::crash::start(*this, Crash);
        return true;
    }
    bool brought_down_ = false;
};

namespace game::chase::crash_names {
struct bike1 {
    static constexpr std::string_view value = "Gangster_Death";
};
struct bike2 {
    static constexpr std::string_view value = "Gangster_Death1";
};
struct bike3 {
    static constexpr std::string_view value = "Gangster_Death2";
};
struct bike4 {
    static constexpr std::string_view value = "Gangster_Death3";
};
struct bike5 {
    static constexpr std::string_view value = "Gangster_Death4";
};
struct demobike {
    static constexpr std::string_view value = "Gangster_DeathDemo";
};
}  // namespace game::chase::crash_names

using Gangster_Death = CrashHandler<game::chase::crash_names::bike1>;
using Gangster_Death1 = CrashHandler<game::chase::crash_names::bike2>;
using Gangster_Death2 = CrashHandler<game::chase::crash_names::bike3>;
using Gangster_Death3 = CrashHandler<game::chase::crash_names::bike4>;
using Gangster_Death4 = CrashHandler<game::chase::crash_names::bike5>;
using Gangster_DeathDemo = CrashHandler<game::chase::crash_names::demobike>;
