// Puts the two "Main Menu" scenes together. The controller comes first in each file, so it
// publishes itself before anything that calls it is created; the settings component sits
// on an object that is active from the start, since the scene's other parts reach it there.
#include "tools/scenegen/main_menu.hpp"

#include <stdexcept>

#include "engine/scenefile/scene_file.hpp"
#include "game/register_game.hpp"
#include "tools/scenegen/main_menu_parts.hpp"

namespace scenegen {

namespace menu {

namespace {

// Binds each name to the object whose id is that same name, so the field "menu" gets
// id_ref("menu"). Renaming an object in the panels therefore breaks the field unless both change
// together. A field whose object has another id, such as "sound", is added by hand instead.
Fields same_ids(std::initializer_list<const char*> names) {
    Fields f;
    for (const char* n : names) f.emplace_back(n, id_ref(n));
    return f;
}

void append(Fields& to, Fields more) {
    for (auto& entry : more) to.push_back(std::move(entry));
}

// One reference per level, its position equal to the zero-based level number. build_level_panel
// names its overlays with the same level_lock_id and loops to the same ladder_length, so the list
// and the buttons stay the same length.
Json lock_list(int code) {
    std::vector<std::string> ids;
    for (int lvl = 0; lvl < ladder_length(code); ++lvl) ids.push_back(level_lock_id(code, lvl));
    return id_refs(ids);
}

Json skybox() {
    return Json::array({"sky_day", "sky_night"});
}

Node canvas(const Menu& m) {
    Node c("Canvas", "Canvas");
    c.rect(full_screen()).add(component("Canvas"));
    c.child(build_title_menu(m));
    c.child(build_quit_dialog(m));
    c.child(build_mode_panel(m));
    c.child(build_level_panel(m, 1));
    // The variant leaves out codes 2 and 4, and menu_manager1_fields has no night lock lists to
    // match. The two must change together, or a list would refer to overlays that were not built.
    if (!m.variant) c.child(build_level_panel(m, 2));
    c.child(build_level_panel(m, 3));
    if (!m.variant) c.child(build_level_panel(m, 4));
    c.child(build_car_store(m));
    c.child(build_heli_store(m));
    c.child(build_environment_panel(m));
    // The panel's arrows and slider call the "GameSettings" object, which roots() creates under
    // the same condition.
    if (!m.variant) c.child(build_settings_panel(m));
    c.child(build_not_enough_cash());
    c.child(build_no_internet());
    c.child(build_loading_panel(m));
    return c;
}

}  // namespace

Fields menu_manager_fields() {
    Fields f = same_ids({"menu",
                         "exit_",
                         "modes",
                         "Mode_Simulation",
                         "Mode_Simulation_night",
                         "Mode_Shooting",
                         "Mode_Shooting_night",
                         "Environment_pannel",
                         "night_view_lock",
                         "loading",
                         "store_simulation",
                         "store_shooting",
                         "Main_Camera",
                         "Environment_Camera",
                         "day_view",
                         "night_view",
                         "Lets_Play",
                         "price_night",
                         "Settings",
                         "not_enoough_cash",
                         "Store_Assets_Simulation",
                         "Store_Assets_Shooting",
                         "Shoting_Store_Camera",
                         "storeEnv",
                         "live_menu",
                         "menu_Camera"});
    // The codes are those build_level_panel takes, so each list refers to the overlays of its own
    // panel.
    f.emplace_back("locks_simulation", lock_list(1));
    f.emplace_back("locks_simulation_night", lock_list(2));
    f.emplace_back("locks_shooting", lock_list(3));
    f.emplace_back("locks_shooting_night", lock_list(4));
    append(f, same_ids({"no_internet", "TotalCash", "TotalCash_Menu", "night_price"}));
    // Night_price is the number; night_price, bound just above, is the label that shows it. The
    // names differ only in the capital.
    f.emplace_back("Night_price", kNightPrice);
    f.emplace_back("skybox", skybox());
    append(f, same_ids({"btnclicksound", "env_hints"}));
    return f;
}

Fields menu_manager1_fields() {
    Fields f = same_ids({"menu", "exit_", "modes", "Mode_Simulation", "Mode_Shooting",
                         "Environment_pannel", "night_view_lock", "loading", "mode_Shooting_lock",
                         "store_simulation", "store_shooting", "soundon", "soundoff"});
    f.emplace_back("sound", id_ref("menu_music"));
    append(f, same_ids({"Main_Camera", "Environment_Camera", "day_view", "night_view", "Lets_Play",
                        "price_night", "not_enoough_cash", "Store_Assets_Simulation",
                        "Store_Assets_Shooting", "Shoting_Store_Camera", "storeEnv", "live_menu"}));
    f.emplace_back("locks_simulation", lock_list(1));
    // The variant's sniper panel is the one built for code 3.
    f.emplace_back("locks_shooting", lock_list(3));
    f.emplace_back("musics", Json::array({"menu_theme_1", "menu_theme_2"}));
    append(f, same_ids({"no_internet", "TotalCash"}));
    f.emplace_back("Night_price", kVariantNightPrice);
    f.emplace_back("skybox", skybox());
    return f;
}

namespace {

std::vector<Node> roots(const Menu& m) {
    std::vector<Node> out;
    Node controller(m.controller, m.controller);
    // The controller's name serves as both Node arguments and as the component type, so
    // Menu::controller has to name a game component.
    add_game_component(controller, m.controller,
                       m.variant ? menu_manager1_fields() : menu_manager_fields(), *m.notes);
    out.push_back(std::move(controller));
    // These objects belong to the four-mode menu: its table binds btnclicksound and menu_Camera,
    // while the variant's table has neither field.
    if (!m.variant) {
        out.push_back(build_settings_holder(m));
        out.push_back(
            Node("btnclicksound", "btnclicksound")
                .add(component("AudioSource", {{"clip", "button_click"}, {"spatial", false}})));
        out.push_back(build_menu_camera());
    }
    out.push_back(build_music());
    out.push_back(build_store_camera(m));
    out.push_back(build_camera("Environment_Camera", {0, 3, -12}, {5, 0, 0}));
    out.push_back(build_camera("Shoting_Store_Camera", glm::vec3(0, 4, 52), {15, 0, 0}));
    out.push_back(build_backdrops());
    out.push_back(build_live_background(m));
    out.push_back(build_garage_pivot());
    out.push_back(build_garage());
    out.push_back(build_store_assets_simulation(*m.notes));
    out.push_back(build_store_assets_shooting(*m.notes));
    out.push_back(canvas(m));
    return out;
}

Generated generate(const Menu& m, Notes& notes, const char* file_label) {
    Json scene = Json::object();
    scene["scene"] = "Main Menu";
    Json objects = Json::array();
    for (const Node& n : roots(m)) objects.push_back(n.to_json());
    scene["objects"] = std::move(objects);

    Generated out;
    out.text = layout_json(scene);
    // m.notes points at this same object, which roots() hands to the builders, so the lines may be
    // moved out only after the whole tree is built.
    out.notes = std::move(notes.lines);
    // Checks the laid-out text rather than the Json tree, so what is validated is exactly what the
    // caller receives.
    const std::vector<std::string> errors =
        engine::validate_scene_text(out.text, file_label, "Main Menu");
    // Gathers every message into one exception, so a single run shows all the problems; no
    // Generated is returned in that case.
    if (!errors.empty()) {
        std::string all = std::string("the generated ") + file_label + " does not load:";
        for (const std::string& e : errors) all += "\n  " + e;
        throw std::runtime_error(all);
    }
    return out;
}

}  // namespace

}  // namespace menu

Generated generate_main_menu() {
    game::register_types();
    Notes notes;
    // The Menu keeps a pointer to notes, so notes has to outlive it; both are locals of this
    // function.
    const menu::Menu m{"MenuManager", false, &notes};
    return menu::generate(m, notes, "generated main_menu.json");
}

Generated generate_main_menu_variant() {
    game::register_types();
    Notes notes;
    // The flag selects the field table, the panels and the extra root objects. The name has to
    // agree with it, since MenuManager1 goes with menu_manager1_fields.
    const menu::Menu m{"MenuManager1", true, &notes};
    return menu::generate(m, notes, "generated main_menu_variant.json");
}

// Joins the path only; nothing is created or checked on disk.
std::filesystem::path main_menu_path(const std::filesystem::path& content_dir) {
    return content_dir / "scenes" / "main_menu.json";
}

std::filesystem::path main_menu_variant_path(const std::filesystem::path& content_dir) {
    return content_dir / "scenes" / "main_menu_variant.json";
}

}  // namespace scenegen
