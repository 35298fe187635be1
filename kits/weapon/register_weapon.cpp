/*
 * Connects the sniper gun to the console through one read and one write function behind the weapon
 * root. Both look up the active gun on every call, so they follow a change of gun and keep no
 * pointer between calls.
 */
#include "kits/weapon/register_weapon.hpp"

#include <optional>
#include <string>

#include "engine/console/console.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "kits/weapon/scope_controls.hpp"
#include "kits/weapon/sniper_gun.hpp"

namespace kits {

namespace {

// A known property without a gun gives an empty Value, while an unknown name gives nullopt, so the
// caller can tell the two apart.
std::optional<engine::Value> read(std::string_view p) {
    using engine::Value;
    SniperGun* gun = SniperGun::active();
    if (p == "gun") return gun ? Value(engine::ObjectRef(gun->object())) : Value();
    if (p == "zooming") return gun ? Value(gun->zooming) : Value();
    if (p == "zoomIndex") return gun ? Value(gun->zoomIndex) : Value();
    if (p == "fieldOfView") return gun ? Value(gun->field_of_view()) : Value();
    if (p == "roundsFired") return gun ? Value(gun->roundsFired) : Value();
    return std::nullopt;
}

bool write(std::string_view p, const engine::Value& v, std::string& error) {
    if (p != "zooming" && p != "zoomIndex") {
        error = "weapon." + std::string(p) + " is read-only";
        return false;
    }
    SniperGun* gun = SniperGun::active();
    if (!gun) {
        error = "there is no sniper gun in the scene";
        return false;
    }
    if (p == "zooming") {
        if (!v.is_bool()) {
            error = std::string("expected true or false, got ") + v.kind_name();
            return false;
        }
        gun->set_zooming(v.as_bool());
        return true;
    }
    if (!v.is_int()) {
        error = std::string("expected an integer, got ") + v.kind_name();
        return false;
    }
    // SetZoomIndex would clamp a bad index silently; checking here gives the user an error
    // instead. With the six default steps, 5 passes and 6 is refused.
    if (v.as_int() < 0 || v.as_int() >= gun->zoom_steps()) {
        error = "zoom steps run from 0 to " + std::to_string(gun->zoom_steps() - 1);
        return false;
    }
    gun->SetZoomIndex(v.as_int());
    return true;
}

void install_weapon_console(engine::Console& console) {
    console.add_root_prefix("weapon", &read, &write);
}

}  // namespace

void register_weapon_types() {
    engine::register_type<SniperGun>();
    engine::register_type<ScopeControls>();
    engine::add_console_extension(&install_weapon_console);
}

}  // namespace kits
