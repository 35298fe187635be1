// The "Game Play" canvas: heads-up displays, the countdown, the minimap, the briefing and
// every overlay, in drawing order (later children are drawn over earlier ones). Every
// button calls one director operation and then its click sound. Panels, hints and
// notices start hidden; set-up and the buttons show them.
#include "tools/scenegen/game_play_parts.hpp"
#include "tools/scenegen/main_menu_parts.hpp"

namespace scenegen {

namespace {

Json image(std::string_view picture, glm::vec3 color = glm::vec3(1.0f), float alpha = 1.0f) {
    Json f = Json::object();
    if (color != glm::vec3(1.0f)) f["color"] = vec(color);
    if (alpha != 1.0f) f["alpha"] = num(alpha);
    if (!picture.empty()) f["picture"] = picture;
    return component("Image", std::move(f));
}

Json text(std::string_view words, int font_size) {
    return component("Text", {{"text", words}, {"font_size", font_size}});
}

// A button calling `operation` of the director, then `more` in order, then its click sound.
Node button(const std::string& id, const std::string& name, const Rect& r, std::string_view picture,
            std::string_view operation, Json argument = nullptr, Json more = Json::array()) {
    Json calls = Json::array({director_call(operation, std::move(argument))});
    for (Json& call : more) calls.push_back(std::move(call));
    calls.push_back(director_call("btn_click_sound"));
    Node b(id, name);
    b.rect(r).add(image(picture)).add(component("Button", {{"on_click", calls}}));
    return b;
}

// The keyboard keys (by their names: "P", "Escape", "Return") that tap the button.
Node keyed(Node button, std::initializer_list<const char*> keys) {
    Json names = Json::array();
    for (const char* k : keys) names.push_back(k);
    button.set_field("Button", "keys", std::move(names));
    return button;
}

Node label(const std::string& id, const std::string& name, const Rect& r, std::string_view words,
           int font_size) {
    Node l(id, name);
    l.rect(r).add(text(words, font_size));
    return l;
}

// A full-screen panel with a dimmed backdrop.
Node panel(const std::string& id, float alpha = 0.75f) {
    Node p(id, id);
    p.inactive().rect(full_screen()).add(image("", glm::vec3(0.0f), alpha));
    return p;
}

Rect centre(glm::vec2 offset, glm::vec2 size) {
    return at_anchor(0.5f, 0.5f, offset, size);
}

// A vehicle kit driving button; the host presses and releases it.
Node drive_button(const std::string& id, const std::string& name, const Rect& r,
                  std::string_view which) {
    Node b(id, name);
    b.rect(r)
        .add(image("btn_" + std::string(which)))
        .add(component("ControlButton", {{"button", which}}));
    return b;
}

Node minimap() {
    // Child 0 is the frame, child 1 the display canvas the director shows and hides; the
    // display starts hidden until play begins.
    Node map("Mini_Map", "Mini_Map");
    map.rect(at_anchor(0, 1, {130, -130}, {220, 220}));
    map.add(component("Minimap", {{"target", id_ref("Main_Camera")},
                                  {"range", 120},
                                  {"display", id_ref("minimap_display")}}));
    map.child(
        Node("minimap_frame", "minimap_frame").rect(full_screen()).add(image("minimap_frame")));
    map.child(
        Node("minimap_display", "minimap_display")
            .rect(full_screen())
            .add(component("Canvas", {{"sort_order", 1}}, false))
            .child(Node("map_image1", "map_image1").rect(full_screen()).add(image("map_day"))));
    return map;
}

Node common_hud() {
    Node hud("gameplay", "gameplay");
    hud.inactive().rect(full_screen());
    hud.child(keyed(button("pause_btn", "pause_btn", at_anchor(1, 1, {-60, -60}, {80, 80}),
                           "btn_pause", "Pause"),
                    {"P", "Escape"}));
    hud.child(
        button("helpbtn", "helpbtn", at_anchor(1, 1, {-150, -60}, {80, 80}), "btn_help", "help"));
    hud.child(button("cars_btn", "cars_btn", at_anchor(1, 1, {-240, -60}, {80, 80}), "btn_cars",
                     "cars_video"));
    hud.child(button("day_btn", "day_btn", at_anchor(1, 1, {-330, -60}, {80, 80}), "btn_day",
                     "ChangeEnvironment", "day")
                  .inactive());
    hud.child(button("night_btn", "night_btn", at_anchor(1, 1, {-330, -60}, {80, 80}), "btn_night",
                     "ChangeEnvironment", "night"));
    hud.child(Node("Changeview", "Changeview")
                  .rect(at_anchor(1, 1, {-420, -60}, {80, 80}))
                  .add(image("btn_view")));
    Node counter("gangster_counter", "gangster_counter");
    // Left of the middle, clear of the minimap on a 4:3 screen too; the cash sits below the
    // buttons at the top right, where the row has no room for it.
    counter.rect(at_anchor(0.5f, 1, {-140, -50}, {180, 60})).add(image("counter_bg"));
    counter.child(label("Arrested_Gangsters", "Arrested_Gangsters",
                        at_anchor(0.25f, 0.5f, {0, 0}, {60, 50}), "0", 36));
    counter.child(
        label("counter_slash", "counter_slash", at_anchor(0.5f, 0.5f, {0, 0}, {20, 50}), "/", 36));
    counter.child(label("total_Gangsters", "total_Gangsters",
                        at_anchor(0.75f, 0.5f, {0, 0}, {60, 50}), "0", 36));
    hud.child(std::move(counter));
    hud.child(label("total_Cash", "total_Cash", at_anchor(1, 1, {-110, -130}, {200, 50}), "0", 30));
    return hud;
}

Node chase_hud() {
    Node hud("gameplay_simulation", "gameplay_simulation");
    hud.inactive().rect(full_screen());

    Node settings("setting_Buttons", "setting_Buttons");
    // Below the minimap, above the steering buttons.
    settings.rect(at_anchor(0, 1, {60, -400}, {100, 300}));
    settings.child(keyed(button("sirn_onbtn", "sirn_onbtn", at_anchor(0.5f, 1, {0, -40}, {80, 70}),
                                "btn_siren_on", "siren", "on"),
                         {"H"}));
    settings.child(
        keyed(button("siren_ofbtn", "siren_ofbtn", at_anchor(0.5f, 1, {0, -40}, {80, 70}),
                     "btn_siren_off", "siren", "off"),
              {"H"})
            .inactive());
    settings.child(
        button("auto_btn", "auto_btn", at_anchor(0.5f, 1, {0, -120}, {80, 70}), "btn_auto",
               "Set_Acceleration", 1)
            .child(Node("autoyes", "autoyes").inactive().rect(full_screen()).add(image("tick"))));
    settings.child(button("manual_btn", "manual_btn", at_anchor(0.5f, 1, {0, -200}, {80, 70}),
                          "btn_manual", "Set_Acceleration", 0)
                       .child(Node("autono", "autono").rect(full_screen()).add(image("tick"))));
    settings.child(button("controls_btn", "controls_btn", at_anchor(0.5f, 1, {0, -280}, {80, 70}),
                          "btn_controls", "Set_ControlsGP"));
    hud.child(std::move(settings));

    // Manual acceleration: the gas pedal with the brake and steering; automatic: no pedal
    // shown, the director keeps its pressed flag set instead.
    Node normal("Simulation_Normal", "Simulation_Normal");
    normal.rect(full_screen());
    normal.child(Node("Gasbtn", "Gasbtn")
                     .rect(at_anchor(1, 0, {-90, 110}, {120, 180}))
                     .add(image("pedal_gas"))
                     .add(component("GasPedal")));
    normal.child(
        drive_button("brakebtn", "brakebtn", at_anchor(1, 0, {-230, 90}, {120, 140}), "brake"));
    normal.child(
        drive_button("normal_left", "left_btn", at_anchor(0, 0, {90, 90}, {120, 120}), "left"));
    normal.child(
        drive_button("normal_right", "right_btn", at_anchor(0, 0, {230, 90}, {120, 120}), "right"));
    normal.child(drive_button("normal_handbrake", "handbrake_btn",
                              at_anchor(1, 0, {-370, 70}, {100, 100}), "handbrake"));
    hud.child(std::move(normal));
    Node automatic("Simulation_auto", "Simulation_auto");
    automatic.inactive().rect(full_screen());
    automatic.child(
        drive_button("auto_brake", "brake_btn", at_anchor(1, 0, {-90, 90}, {120, 140}), "brake"));
    automatic.child(
        drive_button("auto_left", "left_btn", at_anchor(0, 0, {90, 90}, {120, 120}), "left"));
    automatic.child(
        drive_button("auto_right", "right_btn", at_anchor(0, 0, {230, 90}, {120, 120}), "right"));
    automatic.child(drive_button("auto_handbrake", "handbrake_btn",
                                 at_anchor(1, 0, {-230, 70}, {100, 100}), "handbrake"));
    hud.child(std::move(automatic));

    // Gear buttons that switch to the gear they show: "reverse" while driving forwards,
    // "drive" while reversing; the car starts in a forward gear.
    hud.child(keyed(button("reverse", "reverse", at_anchor(1, 0, {-90, 290}, {90, 90}),
                           "gear_reverse", "Changegear", 2),
                    {"G"}));
    hud.child(keyed(button("drive", "drive", at_anchor(1, 0, {-90, 290}, {90, 90}), "gear_drive",
                           "Changegear", 0),
                    {"G"})
                  .inactive());
    hud.child(keyed(button("neutral_btn", "neutral_btn", at_anchor(1, 0, {-190, 290}, {90, 90}),
                           "gear_neutral", "Changegear", 1),
                    {"N"}));
    return hud;
}

Node sniper_hud(Notes& notes) {
    Node hud("gameplay_shooting", "gameplay_shooting");
    hud.inactive().rect(full_screen());
    // The scope's picture sits under the controls; the scope controls on the aiming surface
    // show it while the gun in use is zoomed in, and work that gun for the buttons.
    hud.child(Node("scope_overlay", "scope_overlay")
                  .inactive()
                  .rect(full_screen())
                  .add(image("scope_overlay")));
    hud.child(Node("aim_surface", "aim_surface")
                  .rect(full_screen())
                  .add(component("DragSurface"))
                  .add(component("ScopeControls", {{"overlay", id_ref("scope_overlay")}})));
    const auto scope_button = [](const std::string& id, const Rect& r, std::string_view picture,
                                 std::string_view operation) {
        Json fire = Json::object();
        fire["target"] = id_ref("aim_surface");
        fire["component"] = "ScopeControls";
        fire["operation"] = operation;
        Node b(id, id);
        b.rect(r)
            .add(image(picture))
            .add(component("Button",
                           {{"on_click", Json::array({fire, director_call("btn_click_sound")})}}));
        return b;
    };
    hud.child(
        scope_button("fire_btn", at_anchor(1, 0, {-110, 110}, {160, 160}), "btn_fire", "Fire"));
    hud.child(scope_button("scope_btn", at_anchor(1, 0, {-290, 90}, {120, 120}), "btn_scope",
                           "ToggleZoom"));
    hud.child(button("stop_helibtn", "stop_helibtn", at_anchor(0, 0, {90, 90}, {120, 120}),
                     "btn_stop_heli", "stop_Heli"));
    // Clear of the fire button below it.
    hud.child(Node("zoom_slider", "zoom_slider")
                  .rect(at_anchor(1, 0.5f, {-60, 30}, {60, 340}))
                  .add(image("slider_track"))
                  .add(component("Slider",
                                 {{"min_value", 0}, {"max_value", 5}, {"whole_numbers", true}})));
    // On the HUD, beside the slider: it hides the slider whenever the gun is not zoomed.
    add_game_component(hud, "zoom_in_out", {{"zoomer", id_ref("zoom_slider")}}, notes);
    return hud;
}

Node countdown(Notes& notes) {
    // Not under "gameplay": the countdown runs from the moment set-up shows it, whether or
    // not the heads-up display is up. Its three children are the alarm's animators.
    Node timer("timer", "timer");
    timer.inactive().rect(at_anchor(0.5f, 1, {0, -120}, {220, 70}));
    timer.add(image("timer_bg"));
    timer.add(component(
        "AudioSource",
        {{"clip", "timer_alarm"}, {"loop", true}, {"play_on_awake", true}, {"spatial", false}},
        false));
    Json limits = Json::array(), sniper_limits = Json::array();
    for (int t : kSimulationTime) limits.push_back(t);
    for (int t : kShootingTime) sniper_limits.push_back(t);
    Json timer_component = game_component("Game_Timer",
                                          {{"minutes", id_ref("timer_minutes")},
                                           {"seconds", id_ref("timer_seconds")},
                                           {"Simulation_Time", limits},
                                           {"Shooting_Time", sniper_limits}},
                                          notes);
    if (!timer_component.is_null()) timer.add(std::move(timer_component));
    const std::pair<const char*, float> parts[] = {
        {"timer_minutes", -60}, {"timer_colon", 0}, {"timer_seconds", 60}};
    for (const auto& [id, x] : parts) {
        Node part(id, id);
        part.rect(at_anchor(0.5f, 0.5f, {x, 0}, {70, 60}))
            .add(text(std::string_view(id) == "timer_colon" ? ":" : "00", 44))
            .add(component("Animator", {{"controller", "timer_alarm"}}, false));
        timer.child(std::move(part));
    }
    return timer;
}

Node briefing() {
    Node p = panel("instruction");
    p.child(Node("front_screen", "front_screen")
                .rect(centre({0, 120}, {560, 260}))
                .add(image("live_feed")));
    p.child(label("instructions", "instructions", centre({0, -80}, {900, 140}), "", 28));
    p.child(keyed(button("ok_btn", "ok_btn", centre({0, -230}, {220, 80}), "btn_ok", "Ok"),
                  {"Return", "Keypad Enter"}));
    return p;
}

Node hint(const std::string& id, std::string_view words) {
    Node h(id, id);
    h.inactive()
        .rect(at_anchor(0.5f, 1, {0, -200}, {640, 70}))
        .add(image("hint_bg"))
        .add(text(words, 28));
    return h;
}

Node cars_panel() {
    // Every car can be lent for the mission by a rewarded video. For the last two the director
    // only records the car, so their buttons start the video through the ad units themselves.
    Node p = panel("cars_panel", 0.85f);
    p.child(label("", "cars_title", centre({0, 300}, {800, 60}),
                  "Watch a video to drive this car now", 32));
    for (int c = 0; c < kPoliceCars; ++c) {
        const glm::vec2 at{-480.0f + 160.0f * static_cast<float>(c % 7),
                           140.0f - 180.0f * static_cast<float>(c / 7)};
        const bool last_two = c >= kPoliceCars - 2;
        p.child(button(
            "car_btn_" + std::to_string(c), "car_btn_" + std::to_string(c), centre(at, {140, 140}),
            "car_" + std::to_string(c), last_two ? "Show_RewardedLastTwoCars" : "Show_Rewarded", c,
            last_two ? Json::array({instance_call("AllAdsFunctions", "ShowRewardedVideoADS")})
                     : Json::array()));
    }
    p.child(button("cars_close_btn", "cars_close_btn", at_anchor(1, 1, {-60, -60}, {80, 80}),
                   "btn_close", "Cross_Cars_Panel"));
    return p;
}

}  // namespace

Node build_canvas(Notes& notes) {
    Node canvas("canvas", "Canvas");
    canvas.rect(full_screen()).add(component("Canvas"));
    canvas.child(minimap());
    canvas.child(common_hud());
    canvas.child(chase_hud());
    canvas.child(sniper_hud(notes));
    canvas.child(countdown(notes));

    canvas.child(
        hint("Drive_Car", "Drive the police car towards the arrows")
            .add(component("Button", {{"on_click", Json::array({director_call("hide_drive"),
                                                                director_call("btn_click_sound")})},
                                      {"keys", Json::array({"Return", "Keypad Enter"})}})));
    canvas.child(hint("Hit_Enemy", "Ram the biker to arrest him"));
    canvas.child(hint("Go_To_PS", "Bring him back to the police station"));
    canvas.child(Node("missionIsComplete", "missionIsComplete")
                     .inactive()
                     .rect(at_anchor(0.5f, 1, {0, -200}, {700, 90}))
                     .add(image("banner"))
                     .add(text("Mission Complete", 48)));

    canvas.child(Node("blackScreen", "blackScreen")
                     .inactive()
                     .rect(full_screen())
                     .add(image("", glm::vec3(0.0f))));
    canvas.child(briefing());
    Node officer = panel("instructionoffPanel", 0.0f);
    officer.child(keyed(button("skip_btn", "skip_btn", at_anchor(1, 0, {-120, 70}, {200, 80}),
                               "btn_skip", "hideInstructionPanel"),
                        {"Return", "Keypad Enter"}));
    canvas.child(std::move(officer));

    Node arrest = panel("After_Arrest_Instructions", 0.6f);
    arrest.child(label("after_Arrest_Instruction", "after_Arrest_Instruction",
                       centre({0, 60}, {900, 120}), "", 36));
    arrest.child(keyed(button("after_Arrest_Inst_OK", "after_Arrest_Inst_OK",
                              centre({0, -120}, {220, 80}), "btn_ok", "after_Arrested_Animation"),
                       {"Return", "Keypad Enter"})
                     .inactive());
    canvas.child(std::move(arrest));

    Node win = panel("winpannel");
    win.child(label("", "win_title", centre({0, 200}, {800, 80}), "Mission Complete", 56));
    win.child(label("", "win_reward", centre({0, 100}, {400, 60}), "+5000", 44));
    win.child(
        keyed(button("next_btn", "next_btn", centre({220, -150}, {200, 80}), "btn_next", "next"),
              {"Return", "Keypad Enter"}));
    win.child(button("win_replay_btn", "win_replay_btn", centre({0, -150}, {200, 80}), "btn_replay",
                     "replay"));
    win.child(button("win_home_btn", "win_home_btn", centre({-220, -150}, {200, 80}), "btn_home",
                     "home"));
    canvas.child(std::move(win));

    Node lose = panel("loosepannel");
    lose.child(label("", "lose_title", centre({0, 200}, {800, 80}), "Time Up", 56));
    lose.child(button("lose_replay_btn", "lose_replay_btn", centre({110, -150}, {200, 80}),
                      "btn_replay", "replay"));
    lose.child(button("lose_home_btn", "lose_home_btn", centre({-110, -150}, {200, 80}), "btn_home",
                      "home"));
    canvas.child(std::move(lose));

    Node pause = panel("pauspannel");
    pause.child(label("", "pause_title", centre({0, 250}, {600, 80}), "Paused", 56));
    pause.child(
        Node("map_image2", "map_image2").rect(centre({-320, 0}, {360, 360})).add(image("map_day")));
    pause.child(keyed(
        button("resume_btn", "resume_btn", centre({200, 120}, {260, 80}), "btn_resume", "resume"),
        {"P", "Escape"}));
    pause.child(button("settings_btn", "settings_btn", centre({200, 20}, {260, 80}), "btn_settings",
                       "setting"));
    pause.child(button("pause_replay_btn", "pause_replay_btn", centre({200, -80}, {260, 80}),
                       "btn_replay", "replay"));
    pause.child(button("pause_home_btn", "pause_home_btn", centre({200, -180}, {260, 80}),
                       "btn_home", "home"));
    pause.child(button("more_games_btn", "more_games_btn", at_anchor(1, 0, {-120, 70}, {200, 80}),
                       "btn_more_games", "alllinks"));
    canvas.child(std::move(pause));

    // The same settings panel as the menu's, bound to the director's buttons.
    canvas.child(menu::build_settings_panel(menu::Menu{"GameManager", false, &notes}, "settings",
                                            "crossSettings"));

    Node help = panel("gameplay_Demo", 0.85f);
    help.child(
        Node("", "help_picture").rect(centre({0, 40}, {900, 480})).add(image("help_controls")));
    help.child(button("help_close_btn", "help_close_btn", at_anchor(1, 1, {-60, -60}, {80, 80}),
                      "btn_close", "cross_Demo"));
    canvas.child(std::move(help));

    canvas.child(cars_panel());
    // The notices lie over the car panel: a failed video leaves the panel open behind its
    // notice, and a lent car's notice shows after the panel has closed.
    canvas.child(
        Node("no_Internet", "no_Internet")
            .inactive()
            .rect(centre({0, 0}, {700, 160}))
            .add(image("notice_bg"))
            .add(text("No video available right now. Check your internet connection.", 30)));
    canvas.child(Node("Congrates", "Congrates")
                     .inactive()
                     .rect(centre({0, 0}, {700, 160}))
                     .add(image("notice_bg"))
                     .add(text("Congratulations! The car is yours for this mission.", 30)));

    // The director's next, replay and home buttons open this panel; its Splash counts to
    // 100 % and loads the scene the director asked for. The ring's slider reaches a little
    // past 1 so that its last step can tell it is full.
    Node loading("loadingScreen", "loadingScreen");
    loading.inactive().rect(full_screen()).add(image("loading_bg", glm::vec3(0.0f)));
    loading.add(component("Splash", {{"circle", id_ref("loading_circle")},
                                     {"number", id_ref("loading_number")},
                                     {"lading", id_ref("loading_text")}}));
    loading.child(Node("loading_circle", "loading_circle")
                      .rect(centre({0, 60}, {220, 220}))
                      .add(image("loading_ring"))
                      .add(component("Slider", {{"min_value", 0},
                                                {"max_value", num(1.01)},
                                                {"value", 0},
                                                {"interactable", false}})));
    loading.child(label("loading_number", "loading_number", centre({0, 60}, {200, 80}), "", 40));
    loading.child(
        label("loading_text", "loading_text", centre({0, -100}, {600, 80}), "Loading...", 40));
    canvas.child(std::move(loading));
    return canvas;
}

}  // namespace scenegen
