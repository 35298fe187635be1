// The UI pieces every menu panel is made of, and the ids the panels and the controllers'
// tables share. A binding is written only when its component type and operation exist, so a
// menu whose components are still being written loads all the same; what is left out is
// noted once.
#include "engine/core/registry.hpp"
#include "tools/scenegen/main_menu_parts.hpp"

namespace scenegen::menu {

// White and full alpha are left out, so a plain picture carries only its name, and an image with
// no settings at all becomes a component without fields.
Json image(std::string_view picture, glm::vec3 color, float alpha) {
    Json f = Json::object();
    if (color != glm::vec3(1.0f)) f["color"] = vec(color);
    if (alpha != 1.0f) f["alpha"] = num(alpha);
    // An empty picture writes no key at all; panel() uses this to get a flat colour as its
    // backdrop.
    if (!picture.empty()) f["picture"] = picture;
    return component("Image", std::move(f));
}

Json text(std::string_view words, int font_size) {
    return component("Text", {{"text", words}, {"font_size", font_size}});
}

Rect centre(glm::vec2 offset, glm::vec2 size) {
    return at_anchor(0.5f, 0.5f, offset, size);
}

// The answer depends on which component types are registered while the generator runs. Null is a
// normal result here, so whoever builds a binding list has to drop nulls, as button() does.
Json call(const Menu& m, std::string_view target_id, std::string_view component_type,
          std::string_view operation, Json argument) {
    const engine::TypeInfo* type = engine::TypeRegistry::get().find(component_type);
    if (!type || !type->operation(operation)) {
        m.notes->add("button binding " + std::string(component_type) + "." +
                     std::string(operation) + " left out: no such " +
                     (type ? "operation" : "registered type"));
        return nullptr;
    }
    Json b = Json::object();
    b["target"] = id_ref(target_id);
    b["component"] = component_type;
    b["operation"] = operation;
    // Null stands for "no argument", so a binding cannot carry an explicit null.
    if (!argument.is_null()) b["argument"] = std::move(argument);
    return b;
}

Json controller_call(const Menu& m, std::string_view operation, Json argument) {
    // The controller's object id and its component type are the same string, so one name fills
    // both places.
    return call(m, m.controller, m.controller, operation, std::move(argument));
}

Node button(const Menu& m, const std::string& id, const Rect& r, std::string_view picture,
            Json calls) {
    // `calls` must be an array, even for one binding: looping over a single binding object would
    // walk its values instead.
    Json list = Json::array();
    for (Json& c : calls)
        if (!c.is_null()) list.push_back(std::move(c));
    // The click goes last, behind the button's own calls. The variant skips the lookup, so no
    // missing operation is noted for it.
    if (m.click_sound()) {
        Json click = controller_call(m, "btn_click_sound");
        if (!click.is_null()) list.push_back(std::move(click));
    }
    Node b(id, id);
    b.rect(r).add(image(picture));
    // With every binding dropped the button is still written, just without "on_click".
    b.add(list.empty() ? component("Button") : component("Button", {{"on_click", list}}));
    return b;
}

Node menu_button(const Menu& m, const std::string& id, const Rect& r, std::string_view picture,
                 std::string_view operation, Json argument) {
    // A null binding still makes an array of one element, which button() then filters out.
    return button(m, id, r, picture,
                  Json::array({controller_call(m, operation, std::move(argument))}));
}

Node label(const std::string& id, const Rect& r, std::string_view words, int font_size) {
    Node l(id, id);
    l.rect(r).add(text(words, font_size));
    return l;
}

Node panel(const std::string& id, float alpha) {
    Node p(id, id);
    p.inactive().rect(full_screen()).add(image("", glm::vec3(0.0f), alpha));
    return p;
}

Node lock_overlay(const std::string& id) {
    Node l(id, id);
    // The anchors are relative to the parent, so under a button this covers the button, not the
    // screen.
    l.rect(full_screen()).add(image("lock", glm::vec3(0.2f), 0.8f));
    return l;
}

// Expects codes 1 to 4; whatever is not 1, 2 or 3 gets the id of code 4 without an error.
std::string level_panel_id(int code) {
    switch (code) {
        case 1:
            return "Mode_Simulation";
        case 2:
            return "Mode_Simulation_night";
        case 3:
            return "Mode_Shooting";
        default:
            return "Mode_Shooting_night";
    }
}

namespace {
std::string_view ladder_tag(int code) {
    switch (code) {
        case 1:
            return "sim";
        case 2:
            return "sim_night";
        case 3:
            return "shoot";
        default:
            return "shoot_night";
    }
}
}  // namespace

// Code 2, level 5 gives "lvl_sim_night_5", and its lock is "lock_sim_night_5".
std::string level_button_id(int code, int level) {
    return "lvl_" + std::string(ladder_tag(code)) + "_" + std::to_string(level);
}
std::string level_lock_id(int code, int level) {
    return "lock_" + std::string(ladder_tag(code)) + "_" + std::to_string(level);
}
int ladder_length(int code) {
    // Codes 1 and 2 share the chase length, 3 and 4 the sniper length.
    return code <= 2 ? kChaseLevels : kSniperLevels;
}
// The index counts from 0. The live background adds "_cam" and "_smoke" to this id for the car's
// children.
std::string live_car_id(int i) {
    return "live_car_" + std::to_string(i);
}
std::string live_heli_id(int i) {
    return "live_heli_" + std::to_string(i);
}
std::string store_car_id(int i) {
    return "store_car_" + std::to_string(i);
}
std::string store_heli_id(int i) {
    return "store_heli_" + std::to_string(i);
}
std::string truck_id(int i) {
    return "truck_" + std::to_string(i);
}

}  // namespace scenegen::menu
