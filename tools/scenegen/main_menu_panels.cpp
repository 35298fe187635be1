// The menu's canvas panels: title menu, quit dialog, mode panel, the level panels, the two
// stores with the truck corner, the environment panel, settings, loading and the notices.
// Ids are the controllers' field names wherever a field points at the object, so the
// controllers' tables bind "#<field>".
#include <string>

#include "tools/scenegen/main_menu_parts.hpp"

namespace scenegen::menu {

namespace {

// Row of `count` buttons spread across a panel, `row` rows from the top.
Rect grid_cell(int index, int per_row, int row_offset = 0) {
    // Integer division picks the row and the remainder the column, so per_row must not be zero.
    // With per_row 6, index 0 lands at x = (0 - 2.5) * 160 = -400, y = 160, and index 7 at row 1,
    // column 1: x = -240, y = 10. Dividing by 2.0f keeps the half that centres an even count.
    // Steps of 160 and 150 leave 30 between buttons of 130 by 120.
    const int row = index / per_row + row_offset;
    const int col = index % per_row;
    const float x = (static_cast<float>(col) - (per_row - 1) / 2.0f) * 160.0f;
    const float y = 160.0f - static_cast<float>(row) * 150.0f;
    return centre({x, y}, {130, 120});
}

// What the share button sends: the game's own invitation.
constexpr const char* kShareSubject = "Police Chase: catch the bikers!";
constexpr const char* kShareBody =
    "Chase down the fleeing bikers in your police car, or pick them off from the helicopter. "
    "Get it here: https://store.example/apps/police-chase";

// Builds a frame with one label per hint, all inactive, and hands their references to a component
// of the given type through its "hints" field. No hint shows until a label is activated.
Node hint_panel(const std::string& id, std::string_view type, int hints, const Rect& r,
                const Menu& m) {
    Node p(id, id);
    p.rect(r).add(image("hint_frame", glm::vec3(0.1f), 0.7f));
    std::vector<std::string> ids;
    for (int i = 0; i < hints; ++i) {
        ids.push_back(id + "_" + std::to_string(i));
        p.child(label(ids.back(), full_screen(), "Hint " + std::to_string(i + 1), 26).inactive());
    }
    add_game_component(p, type, {{"hints", id_refs(ids)}}, *m.notes);
    return p;
}

}  // namespace

// Both menus share the play, exit, reward, rate and more buttons; the branch at the end adds what
// only one of them has. The cash label and the sound buttons there carry ids from that menu's own
// controller table, so they cannot be swapped between the branches.
Node build_title_menu(const Menu& m) {
    Node menu("menu", "menu");
    // The four-mode menu's title comes with the live background's intro; the variant's has
    // nothing that would bring it, so it is up from the start.
    menu.active(m.variant).rect(full_screen());
    menu.child(label("title", at_anchor(0.5f, 1, {0, -110}, {700, 120}), "Police Chase", 64));
    menu.child(menu_button(m, "play_btn", centre({0, 0}, {320, 110}), "btn_play", "play"));
    menu.child(
        menu_button(m, "exit_btn", at_anchor(0, 1, {70, -70}, {90, 90}), "btn_exit", "quit"));
    menu.child(menu_button(m, "reward_btn", at_anchor(1, 1, {-90, -240}, {150, 90}),
                           "btn_free_cash", "ShowRewarded"));
    menu.child(
        menu_button(m, "rate_btn", at_anchor(0, 0, {80, 70}, {110, 90}), "btn_rate", "rate"));
    menu.child(
        menu_button(m, "more_btn", at_anchor(0, 0, {80, 180}, {110, 90}), "btn_more", "more"));
    if (!m.variant) {
        menu.child(menu_button(m, "settings_btn", at_anchor(1, 1, {-70, -130}, {90, 90}),
                               "btn_settings", "setting"));
        menu.child(label("TotalCash_Menu", at_anchor(0.5f, 1, {0, -210}, {300, 60}), "0", 36));
        // The cross-promotion row along the bottom.
        Node row("promotions", "promotions");
        row.rect(at_anchor(0.5f, 0, {0, 70}, {900, 100}));
        // The promotion's name is used three times: in the button id, in the picture name and as
        // the parameter of alllinks. The fixed 3.0f puts entry 3 in the middle, so i = 0 sits at x
        // = -360 and i = 6 at 360; a row of another length would need a new offset to stay
        // centred.
        for (std::size_t i = 0; i < kPromotions.size(); ++i) {
            const std::string param(kPromotions[i]);
            row.child(menu_button(m, "promo_" + param,
                                  centre({(static_cast<float>(i) - 3.0f) * 120.0f, 0}, {100, 90}),
                                  "promo_" + param, "alllinks", param));
        }
        menu.child(std::move(row));
        // The share button carries its own share component.
        Node share = button(m, "share_btn", at_anchor(1, 0, {-80, 70}, {110, 90}), "btn_share",
                            Json::array({call(m, "share_btn", "ShareAppLink", "shareText")}));
        add_game_component(share, "ShareAppLink",
                           {{"subject", kShareSubject}, {"body", kShareBody}}, *m.notes);
        menu.child(std::move(share));
    } else {
        // The variant's mode panel returns before it adds a TotalCash label, so the label lives
        // here. In the four-mode menu that id belongs to the mode panel, and the title's label is
        // called TotalCash_Menu instead.
        menu.child(label("TotalCash", at_anchor(0.5f, 1, {0, -210}, {300, 60}), "0", 36));
        // The music toggle: one face shown at a time, the controller flips them.
        menu.child(menu_button(m, "soundon", at_anchor(1, 1, {-70, -130}, {90, 90}), "btn_music_on",
                               "on"));
        menu.child(menu_button(m, "soundoff", at_anchor(1, 1, {-70, -130}, {90, 90}),
                               "btn_music_off", "off")
                       .inactive());
    }
    return menu;
}

Node build_quit_dialog(const Menu& m) {
    Node d = panel("exit_", 0.75f);
    d.child(label("exit_question", centre({0, 120}, {700, 100}), "Do you want to quit?", 44));
    d.child(menu_button(m, "exit_yes", centre({-150, -60}, {220, 100}), "btn_yes", "yes"));
    d.child(menu_button(m, "exit_no", centre({150, -60}, {220, 100}), "btn_no", "no"));
    return d;
}

// The two menus choose a mode differently. In the variant each tile carries its own mode operation
// and the function returns early. In the four-mode menu a tile only tells NewMainMenuScriptF which
// mode was picked, and a separate confirm button carries the operation that follows.
Node build_mode_panel(const Menu& m) {
    Node modes = panel("modes", 0.3f);
    modes.child(label("modes_title", at_anchor(0.5f, 1, {0, -80}, {600, 90}), "Choose a mode", 48));
    modes.child(menu_button(m, "Mode_back_btn", at_anchor(0, 1, {70, -70}, {90, 90}), "btn_back",
                            "Mode_back"));
    if (m.variant) {
        modes.child(menu_button(m, "chase_tile", centre({-220, 0}, {380, 300}), "tile_chase",
                                "Simulation_mode"));
        Node sniper = menu_button(m, "sniper_tile", centre({220, 0}, {380, 300}), "tile_sniper",
                                  "Shooting_mode");
        sniper.child(lock_overlay("mode_Shooting_lock"));
        modes.child(std::move(sniper));
        return modes;
    }

    // Four tiles: picture, glow (only on the highlighted one) and, but for chase by day, a
    // lock overlay the controller hides once the mode is open.
    struct Tile {
        const char* param;
        // Stem of several names: "simulationday" gives the object simulationdayimg, its glow
        // simulationdayimgGlow, and the pictures simulationday_0 to simulationday_2.
        const char* img;
        const char* lock;  // "" for the tile that is always open
        // Columns are 600 apart and rows 280, which leaves gaps of 80 and 30 between tiles of 520
        // by 250.
        glm::vec2 at;
    };
    const Tile tiles[] = {{"daysim", "simulationday", "", {-300, 90}},
                          {"nightsim", "simulationnight", "locknightsim", {300, 90}},
                          {"dayshoot", "shootingday", "lockshootday", {-300, -190}},
                          {"nightshoot", "shootingnight", "lockshootnight", {300, -190}}};
    Fields fields;
    Fields glows, lists;
    for (const Tile& t : tiles) {
        const std::string img = std::string(t.img) + "img";
        Node tile = button(
            m, img, centre(t.at, {520, 250}), std::string(t.img) + "_0",
            Json::array({call(m, "modes", "NewMainMenuScriptF", "addfunctionsonModes", t.param)}));
        // The glow is its picture switched on and off; none shows until a tile is chosen.
        Json glow = image("tile_glow", glm::vec3(1.0f, 0.9f, 0.3f), 0.6f);
        glow["enabled"] = false;
        tile.child(Node(img + "Glow", img + "Glow").rect(full_screen()).add(std::move(glow)));
        if (*t.lock) tile.child(lock_overlay(t.lock));
        fields.emplace_back(img, id_ref(img));
        glows.emplace_back(img + "Glow", id_ref(img + "Glow"));
        Json pictures = Json::array();
        for (int k = 0; k < 3; ++k)
            pictures.push_back(std::string(t.img) + "_" + std::to_string(k));
        lists.emplace_back(t.img, std::move(pictures));
        modes.child(std::move(tile));
    }
    fields.insert(fields.end(), glows.begin(), glows.end());
    fields.insert(fields.end(), lists.begin(), lists.end());
    fields.emplace_back("showwarningMsg", id_ref("showwarningMsg"));
    // Repeats the lock column of the tile table. A tile given a new lock has to be added here too,
    // or the script would not get a reference to it.
    for (const char* lock : {"locknightsim", "lockshootday", "lockshootnight"})
        fields.emplace_back(lock, id_ref(lock));
    add_game_component(modes, "NewMainMenuScriptF", fields, *m.notes);

    modes.child(menu_button(m, "mode_confirm", at_anchor(0.5f, 0, {0, 70}, {300, 100}), "btn_next",
                            "Simulation_mode"));
    modes.child(label("TotalCash", at_anchor(1, 1, {-160, -70}, {260, 60}), "0", 36));
    modes.child(label("showwarningMsg", centre({0, -340}, {800, 70}), "Select a mode first", 36)
                    .inactive());
    modes.child(
        hint_panel("mode_hints", "hintsMode", 4, at_anchor(0, 0, {200, 200}, {340, 120}), m));
    return modes;
}

// code must be 1 to 4: it indexes load_ops as code - 1, and another value would read outside the
// array. Codes 1 and 2 are the chase, 3 and 4 the helicopter; odd is day and even is night.
Node build_level_panel(const Menu& m, int code) {
    Node p = panel(level_panel_id(code), 0.4f);
    const int levels = ladder_length(code);
    static const char* const load_ops[] = {"load_Simulation", "load_SimulationNight",
                                           "load_Shooting", "load_Shooting_night"};
    const bool chase = code <= 2;
    p.child(label(level_panel_id(code) + "_title", at_anchor(0.5f, 1, {0, -80}, {700, 90}),
                  chase ? (code == 1 ? "Police chase: day" : "Police chase: night")
                        : (code == 3 ? "Helicopter sniper: day" : "Helicopter sniper: night"),
                  44));
    for (int lvl = 0; lvl < levels; ++lvl) {
        // The operation receives the zero-based level while the label shows one more, so the
        // button "Lv.1" sends 0. The seventh button starts the second row.
        Node b = menu_button(m, level_button_id(code, lvl), grid_cell(lvl, 6), "btn_level",
                             load_ops[code - 1], lvl);
        b.child(label(level_button_id(code, lvl) + "_label", full_screen(),
                      "Lv." + std::to_string(lvl + 1), 32));
        // Each level gets an overlay, the first one included; the controller reaches them through
        // its locks_ lists, in the same order.
        b.child(lock_overlay(level_lock_id(code, lvl)));
        p.child(std::move(b));
    }
    p.child(menu_button(m, level_panel_id(code) + "_back", at_anchor(0, 1, {70, -70}, {90, 90}),
                        "btn_back", chase ? "simulation_back" : "shooting_back"));
    return p;
}

namespace {

// What the two stores share: stat card, price, page dots, arrows, buy and select, cash and
// the not-enough-cash message. `kind` prefixes the ids ("car" or "heli").
Node store_panel(const Menu& m, const std::string& panel_id, const std::string& kind, int count,
                 const std::array<int, kCars>& prices, std::string (*vehicle_id)(int),
                 std::string_view select_op, std::string_view controller_select,
                 std::string_view back_op) {
    // Carries no full-screen image of its own, so the vehicle view stays visible behind the
    // controls. count must not exceed the length of prices, which is fixed at kCars for both
    // stores.
    Node p(panel_id, panel_id);
    p.inactive().rect(full_screen());
    // Drags on the open part of the screen turn and raise the garage view; the buttons lie
    // over it and take their own taps.
    if (kind == "car") {
        Node surface("garage_drag", "garage_drag");
        surface.rect(full_screen()).add(component("DragSurface"));
        add_game_component(surface, "My_Drag", {}, *m.notes);
        p.child(std::move(surface));
    }
    const std::string self = panel_id;
    p.child(Node(kind + "_stats", kind + "_stats")
                .rect(at_anchor(0, 0.5f, {190, 60}, {320, 380}))
                .add(image(kind + "_stats_0")));
    p.child(label(kind + "_price", at_anchor(0.5f, 0, {0, 200}, {360, 70}), "Owned", 40));
    Node dots(kind + "_dots", kind + "_dots");
    dots.rect(at_anchor(0.5f, 0, {0, 150}, {40.0f * count, 30}));
    std::vector<std::string> dot_ids;
    for (int i = 0; i < count; ++i) {
        dot_ids.push_back(kind + "_dot_" + std::to_string(i));
        // Centres the row around zero: with five dots, i = 0 sits at (0 - 2) * 40 = -80 and i = 4
        // at 80. Just the first starts active, matching the vehicle at index 0.
        dots.child(
            Node(dot_ids.back(), dot_ids.back())
                .active(i == 0)
                .rect(centre({(static_cast<float>(i) - (count - 1) / 2.0f) * 40.0f, 0}, {24, 24}))
                .add(image("dot_orange")));
    }
    p.child(std::move(dots));
    p.child(button(m, kind + "_left", at_anchor(0, 0.5f, {420, -60}, {100, 120}), "btn_left",
                   Json::array({call(m, self, "store", "leftButton")})));
    p.child(button(m, kind + "_right", at_anchor(1, 0.5f, {-120, -60}, {100, 120}), "btn_right",
                   Json::array({call(m, self, "store", "RightButton")})));
    // Buy and select share one rectangle, so they would overlap if both were shown; the store
    // component gets references to both.
    p.child(button(m, kind + "_buy", at_anchor(0.5f, 0, {0, 70}, {280, 100}), "btn_buy",
                   Json::array({call(m, self, "store", "PurchaseCar")})));
    // One press carries two calls: the store's own select operation, then the controller's.
    // Without the second the controller would not hear of the choice.
    p.child(button(
        m, kind + "_select", at_anchor(0.5f, 0, {0, 70}, {280, 100}), "btn_select",
        Json::array({call(m, self, "store", select_op), controller_call(m, controller_select)})));
    p.child(label(kind + "_cash", at_anchor(1, 1, {-160, -70}, {260, 60}), "0", 36));
    p.child(
        label(kind + "_not_enough", centre({0, 0}, {700, 90}), "Not enough cash", 44).inactive());
    p.child(menu_button(m, panel_id + "_back", at_anchor(0, 1, {70, -70}, {90, 90}), "btn_back",
                        back_op));

    Json cars = Json::array();
    // Index i ties everything together: vehicle i, stats picture i, price i, and the dot of the
    // same number. Reordering one of them alone would show a vehicle with another's price.
    for (int i = 0; i < count; ++i) {
        Json record = Json::object();
        record["Car"] = id_ref(vehicle_id(i));
        record["CarProperties"] = kind + "_stats_" + std::to_string(i);
        record["CarPrice"] = prices[static_cast<std::size_t>(i)];
        cars.push_back(std::move(record));
    }
    // The kind prefix keeps the ids of the two stores apart, as both sit on one canvas. The field
    // names are the same for both because one component type serves them. point1 and point2 are
    // not made here and must exist elsewhere in the scene under the prefixed ids.
    add_game_component(p, "store",
                       {{"point1", id_ref(kind + "_point1")},
                        {"point2", id_ref(kind + "_point2")},
                        {"CarProperty", id_ref(kind + "_stats")},
                        {"CarsPrice", id_ref(kind + "_price")},
                        {"Cars", std::move(cars)},
                        {"orange_dots", id_refs(dot_ids)},
                        {"buy", id_ref(kind + "_buy")},
                        {"select_", id_ref(kind + "_select")},
                        {"leftbtn", id_ref(kind + "_left")},
                        {"rightbtn", id_ref(kind + "_right")},
                        {"TotalCash", id_ref(kind + "_cash")},
                        {"notEnoughCash", id_ref(kind + "_not_enough")}},
                       *m.notes);
    return p;
}

// Lets the helicopter prices fit store_panel's kCars-sized parameter. Slots past kHelis stay zero
// and are not read, because the helicopter store passes kHelis as count. kHelis must not exceed
// kCars, or the loop would write past the end.
std::array<int, kCars> widen(const std::array<int, kHelis>& prices) {
    std::array<int, kCars> out{};
    for (std::size_t i = 0; i < prices.size(); ++i) out[i] = prices[i];
    return out;
}

}  // namespace

Node build_car_store(const Menu& m) {
    Node p = store_panel(m, "store_simulation", "car", kCars, kCarPrices, &store_car_id,
                         "SelectedCar", "select_simulation", "simulation_store_back");
    if (!m.variant) p.child(build_truck_selection(m));
    return p;
}

Node build_heli_store(const Menu& m) {
    return store_panel(m, "store_shooting", "heli", kHelis, widen(kHeliPrices), &store_heli_id,
                       "SelectedHeli", "select_shooting", "shooting_store_back");
}

Node build_truck_selection(const Menu& m) {
    // The truck corner of the car store: a strip along the right edge with its own arrows,
    // buy and select. Nothing else reads its keys.
    Node p("truck_selection", "truck_selection");
    p.rect(at_anchor(1, 0.5f, {-200, 160}, {360, 260}))
        .add(image("truck_frame", glm::vec3(0.1f), 0.6f));
    const std::string self = "truck_selection";
    p.child(Node("truck_stats", "truck_stats")
                .rect(at_anchor(0.5f, 1, {0, -60}, {300, 90}))
                .add(image("truck_stats_0")));
    p.child(label("truck_price", centre({0, 0}, {200, 50}), "Ready", 30));
    p.child(button(m, "truck_left", at_anchor(0, 0.5f, {40, 0}, {60, 80}), "btn_left",
                   Json::array({call(m, self, "TruckSelection", "leftButton")})));
    p.child(button(m, "truck_right", at_anchor(1, 0.5f, {-40, 0}, {60, 80}), "btn_right",
                   Json::array({call(m, self, "TruckSelection", "RightButton")})));
    p.child(button(m, "truck_buy", at_anchor(0.5f, 0, {0, 50}, {200, 70}), "btn_buy",
                   Json::array({call(m, self, "TruckSelection", "PurchaseTruck")})));
    p.child(button(m, "truck_select", at_anchor(0.5f, 0, {0, 50}, {200, 70}), "btn_select",
                   Json::array({call(m, self, "TruckSelection", "SelectedTruck")})));
    p.child(label("truck_cash", at_anchor(0.5f, 1, {0, -20}, {200, 40}), "0", 26));
    p.child(
        label("truck_not_enough", centre({0, -60}, {340, 50}), "Not enough cash", 28).inactive());
    Json trucks = Json::array();
    // Truck, picture and price are matched by index, so kTruckPrices needs at least kTrucks
    // entries.
    for (int i = 0; i < kTrucks; ++i) {
        Json record = Json::object();
        record["Truck"] = id_ref(truck_id(i));
        record["TruckProperties"] = "truck_stats_" + std::to_string(i);
        record["TruckPrice"] = kTruckPrices[static_cast<std::size_t>(i)];
        trucks.push_back(std::move(record));
    }
    // TruckProperties and TruckPrice mean different things at the two levels: here they refer to
    // the picture and label objects, while inside each record they hold a picture name and a
    // number.
    add_game_component(p, "TruckSelection",
                       {{"point1", id_ref("truck_point1")},
                        {"point2", id_ref("truck_point2")},
                        {"TruckProperties", id_ref("truck_stats")},
                        {"TruckPrice", id_ref("truck_price")},
                        {"Trucks_", std::move(trucks)},
                        {"buy", id_ref("truck_buy")},
                        {"select_", id_ref("truck_select")},
                        {"leftbtn", id_ref("truck_left")},
                        {"rightbtn", id_ref("truck_right")},
                        {"TotalCash", id_ref("truck_cash")},
                        {"notEnoughCash", id_ref("truck_not_enough")}},
                       *m.notes);
    return p;
}

// Day needs nothing extra. Night carries a lock overlay and a separate price badge, both hidden at
// first, so it is left to the controller to show them when night is not open.
Node build_environment_panel(const Menu& m) {
    Node p = panel("Environment_pannel", 0.2f);
    p.child(
        label("environment_title", at_anchor(0.5f, 1, {0, -80}, {600, 90}), "Day or night?", 48));
    p.child(menu_button(m, "day_btn", centre({-250, 0}, {300, 200}), "btn_day", "day_environment"));
    Node night =
        menu_button(m, "night_btn", centre({250, 0}, {300, 200}), "btn_night", "night_environment");
    night.child(lock_overlay("night_view_lock").inactive());
    p.child(std::move(night));
    Node badge("price_night", "price_night");
    badge.inactive().rect(centre({250, -150}, {240, 70})).add(image("price_badge"));
    // The four-mode menu writes its price into the label at start; the variant's controller
    // has no label field, so the badge carries the price as authored.
    badge.child(label("night_price", full_screen(),
                      std::to_string(m.variant ? kVariantNightPrice : kNightPrice), 34));
    // The buy button is a child of the badge, so price and button appear and disappear together.
    if (m.variant)
        badge.child(menu_button(m, "unlock_night", at_anchor(1, 0.5f, {70, 0}, {110, 70}),
                                "btn_buy", "unlock_night_mode"));
    p.child(std::move(badge));
    if (!m.variant)
        p.child(label("env_hints", centre({0, -260}, {800, 60}),
                      "Win chase levels to open the night", 30)
                    .inactive());
    p.child(menu_button(m, "Lets_Play", at_anchor(0.5f, 0, {0, 70}, {300, 100}), "btn_play",
                        "Letsplay"));
    p.child(menu_button(m, "environment_back_btn", at_anchor(0, 1, {70, -70}, {90, 90}), "btn_back",
                        "environment_back"));
    return p;
}

// Builds four rows of arrows and stacked labels, a volume slider, reset and close. Only the
// panel's own id comes from the caller; the ids inside are fixed, so a scene can hold just one
// such panel. The settings calls go to the object "GameSettings", which build_settings_holder
// creates.
Node build_settings_panel(const Menu& m, const std::string& id, std::string_view close_operation) {
    Node p = panel(id, 0.8f);
    p.child(label("settings_title", at_anchor(0.5f, 1, {0, -80}, {600, 90}), "Settings", 48));
    struct Row {
        // Also the row's caption and the stem of its ids: "Graphics" gives settings_Graphics and
        // settings_Graphics_0.
        const char* param;  // the arrows' parameter
        // Used as object ids, so the spelling has to match the holder's lists letter for letter,
        // down to Sound_left beside Sound_Right.
        const char* left;   // the settings component's field names of the arrows
        const char* right;
        std::vector<const char*> labels;
    };
    const Row rows[] = {
        {"Graphics", "Graphics_left", "Graphics_right", {"Low", "Medium", "High"}},
        {"Accel", "Accel_left", "Accel_right", {"Manual", "Automatic"}},
        {"Controls", "Control_left", "Control_right", {"Buttons", "Tilt", "Steering"}},
        {"Sounds", "Sound_left", "Sound_Right", {"All on", "Vehicles off", "Music off"}}};
    // Rows step down by 110: 180, 70, -40, -150. The slider sits below them at -280.
    float y = 180.0f;
    for (const Row& r : rows) {
        const std::string row_id = std::string("settings_") + r.param;
        Node row(row_id, row_id);
        row.rect(centre({0, y}, {700, 100}));
        row.child(label(row_id + "_name", at_anchor(0, 0.5f, {110, 0}, {220, 80}), r.param, 32));
        row.child(
            button(m, r.left, at_anchor(0.5f, 0.5f, {-40, 0}, {80, 80}), "btn_left",
                   Json::array({call(m, "GameSettings", "My_Game_Settings", "Left", r.param)})));
        // All choices of a row occupy the same rectangle and just the first is active, so another
        // choice is shown by switching labels, not by rewriting text.
        for (std::size_t v = 0; v < r.labels.size(); ++v) {
            row.child(label(row_id + "_" + std::to_string(v),
                            at_anchor(0.5f, 0.5f, {120, 0}, {200, 80}), r.labels[v], 30)
                          .active(v == 0));
        }
        row.child(
            button(m, r.right, at_anchor(0.5f, 0.5f, {280, 0}, {80, 80}), "btn_right",
                   Json::array({call(m, "GameSettings", "My_Game_Settings", "Right", r.param)})));
        p.child(std::move(row));
        y -= 110.0f;
    }
    Node volume("volume_slider", "volume_slider");
    volume.rect(centre({0, -280}, {500, 50}));
    Json changed = Json::array();
    // call can yield null, and a null entry must not reach the slider's list, so the list may stay
    // empty.
    Json save = call(m, "GameSettings", "My_Game_Settings", "save_volume");
    if (!save.is_null()) changed.push_back(std::move(save));
    volume.add(component("Slider", {{"min_value", 0},
                                    {"max_value", 1},
                                    {"value", 1},
                                    {"on_value_changed", std::move(changed)}}));
    p.child(std::move(volume));
    p.child(button(m, "settings_reset", at_anchor(0.5f, 0, {-160, 70}, {260, 90}), "btn_reset",
                   Json::array({call(m, "GameSettings", "My_Game_Settings", "Default_Settings")})));
    p.child(menu_button(m, "settings_close", at_anchor(1, 1, {-70, -70}, {90, 90}), "btn_close",
                        close_operation));
    return p;
}

// Collects references to the arrows, choice labels and slider made by build_settings_panel. It
// builds their ids from the same naming pattern instead of receiving them, so a change of names
// there has to be repeated here. music is the id of the object bound to "sound".
Node build_settings_holder(const Menu& m, const std::string& music) {
    Node holder("GameSettings", "GameSettings");
    Fields f;
    for (const char* arrow : {"Graphics_left", "Graphics_right", "Sound_left", "Sound_Right"})
        f.emplace_back(arrow, id_ref(arrow));
    f.emplace_back("sound", id_ref(music));
    for (const char* arrow : {"Control_left", "Control_right", "Accel_left", "Accel_right"})
        f.emplace_back(arrow, id_ref(arrow));
    // Field names and number of choices. Each count must equal the number of labels in the
    // matching row, or a reference would point at nothing or a choice would be left out.
    const std::pair<const char*, int> lists[] = {
        {"Graphics", 3}, {"Sounds", 3}, {"Controls", 3}, {"Acceleration", 2}};
    for (const auto& [field, count] : lists) {
        // The field is called Acceleration but its row was built with "Accel", so the ids are
        // settings_Accel_0 and settings_Accel_1. Wrapping the literal in std::string makes ==
        // compare the text instead of the pointers.
        const std::string row = field == std::string("Acceleration") ? "Accel" : field;
        std::vector<std::string> ids;
        for (int v = 0; v < count; ++v) ids.push_back("settings_" + row + "_" + std::to_string(v));
        f.emplace_back(field, id_refs(ids));
    }
    f.emplace_back("Volume", id_ref("volume_slider"));
    add_game_component(holder, "My_Game_Settings", f, *m.notes);
    return holder;
}

Node build_loading_panel(const Menu& m) {
    Node p = panel("loading", 0.9f);
    // Picture and slider share one node, so the single reference in the circle field below reaches
    // both. The slider is not interactable: it displays a value and takes no input from the
    // player. Its upper end is a little above 1, so a value of 1 stops at about 0.99 of the range.
    p.child(
        Node("loading_ring", "loading_ring")
            .rect(centre({0, 40}, {260, 260}))
            .add(image("loading_ring"))
            .add(component(
                "Slider",
                {{"min_value", 0}, {"max_value", 1.01}, {"value", 0}, {"interactable", false}})));
    p.child(label("loading_number", centre({0, 40}, {200, 80}), "", 44));
    p.child(label("lading", centre({0, -160}, {400, 60}), "Loading...", 32).inactive());
    p.child(
        hint_panel("loading_hints", "hints_rendom", 2, at_anchor(0.5f, 0, {0, 100}, {700, 90}), m));
    add_game_component(p, "Splash",
                       {{"circle", id_ref("loading_ring")},
                        {"number", id_ref("loading_number")},
                        {"lading", id_ref("lading")}},
                       *m.notes);
    return p;
}

// A notice without a button of its own, so closing it is up to the controllers, which bind it by
// this id. It takes no Menu because it makes no calls.
Node build_no_internet() {
    Node p = panel("no_internet", 0.75f);
    p.child(
        label("no_internet_text", centre({0, 0}, {800, 100}), "No video available right now", 40));
    return p;
}

Node build_not_enough_cash() {
    Node p("not_enoough_cash", "not_enoough_cash");
    // A strip of 700 by 100 rather than a full-screen panel, and hidden at first. The stores have
    // their own messages with prefixed ids; this one is for the controllers, whose tables bind it
    // under the same spelling.
    p.inactive().rect(centre({0, 0}, {700, 100})).add(image("", glm::vec3(0.0f), 0.7f));
    p.child(label("not_enough_text", full_screen(), "Not enough cash", 44));
    return p;
}

}  // namespace scenegen::menu
