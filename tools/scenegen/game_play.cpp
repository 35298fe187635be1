// Puts the "Game Play" scene together. The director comes first in the file, so its
// creation-time set-up runs before any other object is created and the objects it switches
// off for this mission never create their components.
#include "tools/scenegen/game_play.hpp"

#include <stdexcept>

#include "engine/scenefile/scene_file.hpp"
#include "game/register_game.hpp"
#include "tools/scenegen/game_play_parts.hpp"
#include "tools/scenegen/main_menu_parts.hpp"

namespace scenegen {

namespace {

Node director(Notes& notes) {
    Node d("GameManager", "GameManager");
    Json manager = game_component("GameManager", director_fields(), notes);
    if (!manager.is_null()) d.add(std::move(manager));
    // The siren sound is the director's own source.
    d.add(component(
        "AudioSource",
        {{"clip", "police_siren"}, {"loop", true}, {"play_on_awake", true}, {"spatial", false}}));
    return d;
}

}  // namespace

std::filesystem::path game_play_path(const std::filesystem::path& content_dir) {
    return content_dir / "scenes" / "game_play.json";
}

Generated generate_game_play() {
    game::register_types();
    Notes notes;
    std::vector<Node> roots;
    roots.push_back(director(notes));
    // The in-game settings component, alive from the start like the menu's, works the
    // settings panel of the pause overlay and switches the play music.
    const menu::Menu in_play{"GameManager", false, &notes};
    roots.push_back(menu::build_settings_holder(in_play, "gameplay_music"));
    roots.push_back(Node("gameplay_music", "gameplay_music")
                        .add(component("AudioSource", {{"clip", "gameplay_music"},
                                                       {"loop", true},
                                                       {"play_on_awake", true},
                                                       {"spatial", false}})));
    roots.push_back(
        Node("btnclicksound", "btnclicksound")
            .add(component("AudioSource", {{"clip", "button_click"}, {"spatial", false}})));
    roots.push_back(build_main_camera());
    roots.push_back(build_city());
    roots.push_back(build_police_station(notes));
    roots.push_back(build_street_props());
    roots.push_back(build_environment(0));
    roots.push_back(build_environment(1));
    roots.push_back(build_extra_environment());
    roots.push_back(build_environment_heli());
    roots.push_back(build_traffic(notes));
    roots.push_back(build_pedestrians());
    roots.push_back(build_soldiers(notes));
    roots.push_back(build_chase_mode(notes));
    roots.push_back(build_sniper_mode(notes));
    roots.push_back(build_canvas(notes));

    Json scene = Json::object();
    scene["scene"] = "Game Play";
    Json objects = Json::array();
    for (const Node& n : roots) objects.push_back(n.to_json());
    scene["objects"] = std::move(objects);

    Generated out;
    out.text = layout_json(scene);
    out.notes = std::move(notes.lines);
    const std::vector<std::string> errors =
        engine::validate_scene_text(out.text, "generated game_play.json", "Game Play");
    if (!errors.empty()) {
        std::string all = "the generated scene does not load:";
        for (const std::string& e : errors) all += "\n  " + e;
        throw std::runtime_error(all);
    }
    return out;
}

}  // namespace scenegen
