// The director's side of the scene: which object each of its fields is bound to, in the
// order its reference tables give them, and the filter that keeps a game component to the
// fields its type really has.
#include <algorithm>

#include "engine/core/registry.hpp"
#include "tools/scenegen/game_play_parts.hpp"

namespace scenegen {

// Turns tables of field names and values into scene components, checking each name against the
// engine's type registry as it goes. director_fields builds the director's table, and
// game_component filters such a table by what the type can accept and wraps the result.
// add_game_component does the same and hangs the result on a node. Nothing here throws for a
// missing type or field. It becomes a line in the Notes the caller passes through, kept in
// first-seen order and compared by whole text.
void Notes::add(std::string line) {
    // Bikers, cars and levels repeat: a missing type is worth one line, not sixty.
    if (std::find(lines.begin(), lines.end(), line) == lines.end())
        lines.push_back(std::move(line));
}

// Works in two passes: the first goes over the given table and copies what the type can take, the
// second goes over the type's own fields and reports references still unset. The result is null
// when the type is unknown, so callers must test for that before adding it to a node.
Json game_component(std::string_view type_name, const Fields& fields, Notes& notes,
                    const std::vector<std::string>& run_time) {
    // The lookup sees just what is registered by now, which is why generate_game_play registers
    // the game's types before it builds any part.
    const engine::TypeInfo* type = engine::TypeRegistry::get().find(type_name);
    if (!type) {
        // One line covers the whole component: a table of 3 fields ends in "left out with its 3
        // field bindings", with no separate line per field.
        notes.add(std::string(type_name) + " is not a registered type: left out with its " +
                  std::to_string(fields.size()) + " field bindings");
        return nullptr;
    }
    Json out = Json::object();
    for (const auto& [name, value] : fields) {
        const engine::FieldInfo* f = type->field(name);
        // The null test has to come first, since the other two read through the pointer. All three
        // cases give the same note, so the text does not tell a misspelt name from a static or
        // read-only field.
        if (!f || f->is_static || f->read_only) {
            notes.add(std::string(type_name) + " has no settable field \"" + name +
                      "\": not bound");
            continue;
        }
        // A name listed twice in the table keeps its later value.
        out[name] = value;
    }
    // Reference fields of the type that no table binds are worth knowing about.
    for (const engine::FieldInfo& f : type->fields) {
        // Testing `out` rather than `fields` means a field counts as bound once it has a value
        // there, whatever that value is.
        if (f.is_static || f.read_only || out.contains(f.name)) continue;
        // `run_time` just silences the note; a field named there and also in the table is still
        // bound by the pass above.
        if (std::find(run_time.begin(), run_time.end(), f.name) != run_time.end()) continue;
        const engine::FieldKind k = f.type.kind;
        // A list counts as a reference when its elements are objects or components. `element` is
        // tested before it is read, so a list without an element type is passed over. Numbers,
        // strings and other plain kinds left unset give no note.
        const bool reference = k == engine::FieldKind::object ||
                               k == engine::FieldKind::component ||
                               (k == engine::FieldKind::list && f.type.element &&
                                (f.type.element->kind == engine::FieldKind::object ||
                                 f.type.element->kind == engine::FieldKind::component));
        if (reference)
            notes.add(std::string(type_name) + "." + f.name + " is not bound by the scene");
    }
    return component(type_name, std::move(out));
}

Node& add_game_component(Node& node, std::string_view type, const Fields& fields, Notes& notes,
                         const std::vector<std::string>& run_time) {
    // An unregistered type leaves the node as it was, and the same node comes back either way so
    // calls can be chained. The note is the one sign that nothing was added.
    Json c = game_component(type, fields, notes, run_time);
    if (!c.is_null()) node.add(std::move(c));
    return node;
}

Fields director_fields() {
    // A vector of pairs keeps the order of the calls below, so moving a block changes the order in
    // which fields reach game_component.
    Fields f;
    // Single objects bound to the object of the same id.
    for (const char* name : {"instruction",
                             "winpannel",
                             "loosepannel",
                             "pauspannel",
                             "gameplay",
                             "gameplay_simulation",
                             "gameplay_shooting",
                             "blackScreen",
                             "winCam",
                             "settings",
                             "timer",
                             "loadingScreen",
                             "reverse",
                             "drive",
                             "day_btn",
                             "night_btn",
                             "After_Arrest_Instructions",
                             "after_Arrest_Instruction",
                             "after_Arrest_Inst_OK",
                             "Main_Camera",
                             "missionIsComplete",
                             "Shooting_Animation_Cams",
                             "Environment_Heli",
                             "Mini_Map",
                             "setting_Buttons",
                             "stop_helibtn",
                             "sirn_onbtn",
                             "siren_ofbtn",
                             "Gasbtn",
                             "autoyes",
                             "autono",
                             "Simulation_Normal",
                             "Simulation_auto",
                             "trafic",
                             "peoples",
                             "cars_panel",
                             "no_Internet",
                             "Congrates",
                             "gameplay_Demo",
                             "Drive_Car",
                             "Hit_Enemy",
                             "Go_To_PS",
                             "demo_enemy",
                             "roadblockers",
                             "statarrowsObj",
                             "endarrowsObj",
                             "helpbtn",
                             "controlRoomPoliceOfficer",
                             "lockupdooranim",
                             "instructionoffPanel",
                             "btnclicksound",
                             "map_image1",
                             "map_image2"}) {
        // One string serves as both field name and object id, so renaming such an object in the
        // part that builds it means changing this binding too.
        f.emplace_back(name, id_ref(name));
    }
    // One briefing and one live camera per biker of each chase level.
    std::vector<std::string> live;
    for (int level = 0; level < kChaseLevels; ++level) {
        // Levels count from 0 but slots from 1, as the camera name functions expect. A level with
        // 2 bikers adds slots 1 and 2; a count of 0 would add no cameras.
        for (int slot = 1; slot <= kSimulationGangsters[level]; ++slot) {
            const std::string cam = briefing_camera_name(level, slot);
            f.emplace_back(cam, id_ref(cam));
            // Live camera names wait in `live` so that the briefing cameras of all levels come
            // before the first live one. With levels of 1 and 2 bikers, the order is three
            // briefing cameras, then three live ones.
            live.push_back(live_camera_name(level, slot));
        }
    }
    for (const std::string& cam : live) f.emplace_back(cam, id_ref(cam));

    // Calls the id function with 0 to count - 1, so ids(kHelicopters, helicopter_id) asks for
    // helicopters 0 to 3. Array position and index therefore agree, which suits just the id
    // functions that count from zero.
    auto ids = [](int count, std::string (*id)(int)) {
        std::vector<std::string> out;
        for (int k = 0; k < count; ++k) out.push_back(id(k));
        return id_refs(out);
    };
    f.emplace_back("modes", id_refs({"Chase_Mode", "Sniper_Mode"}));
    // Day comes before night here and in the two arrays below, matching the index
    // build_environment takes (0 day, 1 night). Swapping one pair alone would mix the two
    // settings.
    f.emplace_back("Environment", id_refs({"Environment_Day", "Environment_Night"}));
    // Skies and maps are written as plain names, not through id_refs like the scene objects around
    // them.
    f.emplace_back("skybox", Json::array({"sky_day", "sky_night"}));
    f.emplace_back("maps", Json::array({"map_day", "map_night"}));
    f.emplace_back("Police_Cars", ids(kPoliceCars, police_car_id));
    f.emplace_back("Police_heli", ids(kHelicopters, helicopter_id));
    f.emplace_back("Simulation_levels", ids(kChaseLevels, chase_level_id));
    f.emplace_back("Shooting_levels", ids(kSniperLevels, sniper_level_id));
    f.emplace_back("Simulation_spawnpoints", ids(kChaseLevels, spawn_point_id));
    f.emplace_back("Finish_points_Simulation", ids(kChaseLevels, delivery_point_id));
    std::vector<std::string> jailed;
    // Jail figures are numbered from 1, so the zero-based helper above does not fit: biker 1 lands
    // at array position 0 and biker 5 at position 4.
    for (int b = 1; b <= kMaxBikers; ++b) jailed.push_back(jail_figure_id(b));
    f.emplace_back("Gangster_InJail", id_refs(jailed));
    // These counts come from the same table that bounds the camera loop above, so the number of
    // bikers and the number of cameras per level cannot drift apart. The copy into a vector covers
    // the whole array, one number per chase level.
    f.emplace_back("Simulation_Gangsters", Json(std::vector<int>(kSimulationGangsters.begin(),
                                                                 kSimulationGangsters.end())));
    f.emplace_back("Shooting_Gangsters",
                   Json(std::vector<int>(kShootingGangsters.begin(), kShootingGangsters.end())));
    f.emplace_back("instructions", id_ref("instructions"));
    f.emplace_back("total_Gangsters", id_ref("total_Gangsters"));
    f.emplace_back("Arrested_Gangsters", id_ref("Arrested_Gangsters"));

    // Bound for completeness; no operation of the director uses these.
    for (const char* name : {"Changeview", "brakebtn"}) f.emplace_back(name, id_ref(name));
    std::vector<std::string> way;
    // Gives way_point_1 to way_point_5, in that order.
    for (int k = 1; k <= 5; ++k) way.push_back("way_point_" + std::to_string(k));
    f.emplace_back("way_points", id_refs(way));
    for (const char* name :
         {"total_Cash", "traffic", "police_station", "Extra_Env", "Env_Demo_Day", "Env_Demo_Night"})
        f.emplace_back(name, id_ref(name));
    return f;
}

}  // namespace scenegen
