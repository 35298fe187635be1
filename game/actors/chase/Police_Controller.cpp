/*
 * Turns the police car's contacts and triggers into timed sequences. A contact is sorted by the
 * other object's tag; a biker's tag picks a table row that leads to its crash handler, and the
 * arrest then runs on through operations scheduled by name. The static flags act as latches:
 * bike_hit spans an arrest until the handler's Bike_Destroy clears it, finish_point admits one
 * station arrival, and stop_trafic one held car. The car stays frozen after an arrest until
 * after_Arrest is called.
 */
#include "game/actors/chase/Police_Controller.hpp"

#include <array>
#include <string>
#include <string_view>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/device/device.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/actors/chase/crash_handlers.hpp"
#include "game/actors/traffic/Stop_Traffic_By_Police.hpp"
#include "game/core/Modes.hpp"
#include "game/mission/GameManager.hpp"
#include "kits/minimap/minimap_item.hpp"

engine::ComponentRef<Police_Controller> Police_Controller::instance;
bool Police_Controller::bike_hit = false;
bool Police_Controller::finish_point = false;
bool Police_Controller::stop_trafic = false;

namespace {

constexpr double prop_delay = 3.0;
constexpr double arrest_scene_delay = 1.2;
// Counted from the opening of the arrest scene, not from the ram.
constexpr double black_screen_after_scene = 0.75;
constexpr double black_screen_after_release = 1.5;
constexpr double station_step = 0.5;

// Which handler a biker's tag reaches, through the handler class's own instance, and which
// of the two gangster figures its arrest shows.
struct ArrestRow {
    std::string_view tag;
    std::size_t figure;
    const char* handler;
    // Plain function pointers let one table serve unrelated handler classes. The instance is read
    // at each call, so a table built once still finds the handler of the current scene.
    engine::Component* (*find)();
    bool (*brought_down)(engine::Component&);
    void (*crash)(engine::Component&);
};

// The casts to H hold only for the component returned by the same row's find; passing another
// row's handler would be undefined behaviour.
template <class H>
constexpr ArrestRow row(std::string_view tag, std::size_t figure, const char* handler) {
    return ArrestRow{
        tag,
        figure,
        handler,
        []() -> engine::Component* { return H::instance.get(); },
        [](engine::Component& c) { return static_cast<H&>(c).brought_down(); },
        [](engine::Component& c) { static_cast<H&>(c).crash_bike(); },
    };
}

const std::array<ArrestRow, 6>& arrest_table() {
    namespace tags = game::tags;
    static const std::array<ArrestRow, 6> table{
        row<Gangster_Death>(tags::bike1, 0, "Gangster_Death"),
        row<Gangster_Death1>(tags::bike2, 1, "Gangster_Death1"),
        row<Gangster_Death2>(tags::bike3, 0, "Gangster_Death2"),
        row<Gangster_Death3>(tags::bike4, 1, "Gangster_Death3"),
        row<Gangster_Death4>(tags::bike5, 0, "Gangster_Death4"),
        row<Gangster_DeathDemo>(tags::demobike, 0, "Gangster_DeathDemo"),
    };
    return table;
}

// Null means the tag is not a biker's. The pointer stays valid because the table is a
// function-local static.
const ArrestRow* arrest_row(std::string_view tag) {
    for (const ArrestRow& r : arrest_table())
        if (r.tag == tag) return &r;
    return nullptr;
}

}  // namespace

void Police_Controller::on_create() {
    instance = this;
}

// The flags outlive a scene, so one left set by the last scene would block the first arrest,
// station arrival or traffic stop here.
void Police_Controller::on_start() {
    finish_point = false;
    bike_hit = false;
    stop_trafic = false;
    Arrested_Animations->set_active(false);
}

void Police_Controller::on_contact_begin(const engine::ContactInfo& info) {
    engine::SceneObject& other = *info.other;
    const std::string& tag = other.tag();

    if (tag == game::tags::props) {
        Props = &other;
        // Props remembers one prop only, so each knock also stores its own due time: hits at 10 s
        // and 11 s fall due at 13 s and 14 s, each with its own scheduled call.
        knocked_.add(&other, engine()->time() + prop_delay);
        schedule("PropsDisable", prop_delay);
    }

    // This test guards arrest, which looks the row up again and dereferences it unchecked.
    if (arrest_row(tag)) arrest(other);

    if (tag == game::tags::trafic && !stop_trafic) {
        engine::log_info("stop_by police");
        stop_trafic = true;
        if (auto* held = other.get_component<Stop_Traffic_By_Police>()) {
            held->Stop_This(true);
        } else {
            engine::log_error("Police_Controller: the traffic car " + engine::object_path(&other) +
                              " has no Stop_Traffic_By_Police");
        }
    }
}

void Police_Controller::on_contact_end(const engine::ContactInfo& info) {
    engine::SceneObject& other = *info.other;
    if (!other.compare_tag(game::tags::trafic) || !stop_trafic) return;
    engine::log_info("resume_by police");
    stop_trafic = false;
    // The car whose contact ended drives on, whichever car was stopped.
    if (auto* held = other.get_component<Stop_Traffic_By_Police>()) {
        held->Stop_This(false);
    } else {
        engine::log_error("Police_Controller: the traffic car " + engine::object_path(&other) +
                          " has no Stop_Traffic_By_Police");
    }
}

// All refusals come before any state changes, so an ignored ram leaves the car free and bike_hit
// clear.
void Police_Controller::arrest(engine::SceneObject& biker) {
    if (bike_hit) return;  // one arrest at a time
    const ArrestRow& r = *arrest_row(biker.tag());
    engine::Component* handler = r.find();
    if (!handler) {
        // Arresting without a handler would freeze the car for good: nothing would clear
        // bike_hit. The scene gives every biker its tag's handler; say which one is missing.
        engine::log_error("Police_Controller: no " + std::string(r.handler) +
                          " for the biker tagged \"" + std::string(r.tag) + "\" (" +
                          engine::object_path(&biker) + "); the ram is ignored");
        return;
    }
    // A biker that is already crashing was caught once; it counts no second catch.
    if (r.brought_down(*handler)) return;

    engine::log_info(biker.tag());
    // Set before the crash call, whose scheduled Bike_Destroy clears it 0.45 s later.
    bike_hit = true;
    show_figure(r.figure);
    r.crash(*handler);
    freeze(true);
    GameManager::instance->BlackScreen(true);
    engine::device::vibrate();
    // First link of the chain: Arrested_Animation opens the scene and itself schedules
    // hide_blank_screen.
    schedule("Arrested_Animation", arrest_scene_delay);
    // Only the demobike arrest switches the two arrow objects.
    if (r.tag == game::tags::demobike) {
        GameManager::instance->statarrowsObj->set_active(false);
        GameManager::instance->endarrowsObj->set_active(true);
    }
}

void Police_Controller::on_trigger_enter(engine::SceneObject& other) {
    // The latch keeps a second entry from scheduling the station sequence twice.
    if (!other.compare_tag(game::tags::finish) || finish_point) return;
    finish_point = true;
    if (engine::SceneObject* station = other.parent()) {
        // The icon is looked up by position, so the marker has to stay the station's first child.
        engine::SceneObject* marker = station->child(0);
        auto* icon = marker ? marker->get_component<kits::MinimapItem>() : nullptr;
        if (icon) {
            icon->remove_icon();
        } else {
            engine::log_error("Police_Controller: the first child of " +
                              engine::object_path(station) + " carries no MinimapItem");
        }
        station->set_active(false);
    } else {
        engine::log_error("Police_Controller: the finish trigger " + engine::object_path(&other) +
                          " has no parent (the station marker)");
    }
    // Outside the branches above, so a missing parent or icon is logged but the mission can still
    // end.
    schedule("reach_to_police_station", station_step);
}

// Unlike the arrest, this path schedules no lifting of the black screen and no release of the car.
void Police_Controller::reach_to_police_station() {
    GameManager::instance->BlackScreen(true);
    freeze(true);
    schedule("jail_Animation", station_step);
}

void Police_Controller::jail_Animation() {
    GameManager::instance->After_Parking_At_Police_Atation();
}

void Police_Controller::Arrested_Animation() {
    Arrested_Animations->set_active(true);
    GameManager::instance->arrested_animation();
    schedule("hide_blank_screen", black_screen_after_scene);
}

void Police_Controller::hide_blank_screen() {
    GameManager::instance->BlackScreen(false);
}

// Undoes the arrest: the car is released at once, while the black screen is told to lift 1.5 s
// later.
void Police_Controller::after_Arrest() {
    Arrested_Animations->set_active(false);
    freeze(false);
    schedule("hide_blank_screen", black_screen_after_release);
}

void Police_Controller::PropsDisable() {
    // Called by hand (not by its own knock's schedule), it hides the last prop, as ever.
    if (knocked_.hide_due(engine()->time()) == 0 && Props) Props->set_active(false);
}

// A kinematic body is not moved by forces or collisions, which holds the car in place.
void Police_Controller::freeze(bool frozen) {
    if (auto* body = get_component<engine::Rigidbody>()) {
        body->set_is_kinematic(frozen);
    } else {
        engine::log_error("Police_Controller on " + engine::object_path(object()) +
                          ": the car has no Rigidbody to " + (frozen ? "freeze" : "free"));
    }
}

void Police_Controller::show_figure(std::size_t shown) {
    if (gangsters.size() < 2) {
        engine::log_error("Police_Controller: gangsters needs two figures, has " +
                          std::to_string(gangsters.size()));
    }
    // Entries past the second are left as they are. With a single figure, shown = 1 hides figure 0
    // and shows none.
    for (std::size_t i = 0; i < gangsters.size() && i < 2; ++i)
        gangsters[i]->set_active(i == shown);
}

// Clears the same flags as on_start and also the handle, without needing a live car.
void Police_Controller::reset_statics() {
    instance = nullptr;
    bike_hit = false;
    finish_point = false;
    stop_trafic = false;
}

void Police_Controller::describe(engine::Describe<Police_Controller>& d) {
    using P = Police_Controller;
    d.static_field("instance", &P::instance)
        .static_field("bike_hit", &P::bike_hit)
        .static_field("finish_point", &P::finish_point)
        .static_field("stop_trafic", &P::stop_trafic)
        .field("Arrested_Animations", &P::Arrested_Animations)
        .field("gangsters", &P::gangsters)
        .field("Props", &P::Props)
        .operation("PropsDisable", &P::PropsDisable)
        .operation("reach_to_police_station", &P::reach_to_police_station)
        .operation("jail_Animation", &P::jail_Animation)
        .operation("Arrested_Animation", &P::Arrested_Animation)
        .operation("hide_blank_screen", &P::hide_blank_screen)
        .operation("after_Arrest", &P::after_Arrest)
        .reset(&P::reset_statics);
}
