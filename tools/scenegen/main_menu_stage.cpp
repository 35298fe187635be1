// The menu's 3D side: its cameras, the live background (ten police cars that take turns
// driving up to the camera, four helicopters behind them), the garage with the store
// vehicles and the truck stage, and the day and night backdrops.
//
// The live background sits around the origin; the garage lies 60 m away along +z so the two
// never share a view. The garage camera frames a pivot on the turntable: the drags turn and
// raise that pivot, not the car, so the car stays on the floor while the view moves.
#include "tools/scenegen/main_menu_parts.hpp"
#include "tools/scenegen/visuals.hpp"

namespace scenegen::menu {

namespace {
constexpr glm::vec3 kGarage{0.0f, 0.0f, 60.0f};
constexpr glm::vec3 kStage = kGarage + glm::vec3(0.0f, 0.0f, 0.0f);
constexpr glm::vec3 kTruckStage = kGarage + glm::vec3(8.0f, 0.0f, 0.0f);

std::string police_car_model(int index) {
    const int n = index % kCars + 1;
    return std::string("police_car_") + (n < 10 ? "0" : "") + std::to_string(n);
}

// Four wheels at a car's corners; `turning` gives them the wheels that turn for 2.5 s after
// they are switched on, as a car that drives up and stops.
void add_wheels(Node& car, bool turning, Notes& notes) {
    const glm::vec3 at[] = {
        {-0.8f, 0.35f, 1.3f}, {0.8f, 0.35f, 1.3f}, {-0.8f, 0.35f, -1.3f}, {0.8f, 0.35f, -1.3f}};
    for (const glm::vec3& p : at) {
        Node wheel("", "Wheel");
        wheel.at(p).add(visuals::model("wheel"));
        if (turning) add_game_component(wheel, "wheelrotation", {{"speed", 20}}, notes);
        car.child(std::move(wheel));
    }
}

// A helicopter's body with rotors that spin while it is shown.
void add_heli_look(Node& heli, Notes& notes) {
    heli.add(visuals::model("heli_body"));
    heli.child(
        add_game_component(Node("", "Rotor").at({0, 2, 0}).add(visuals::model("heli_main_rotor")),
                           "spinsp", {{"speed", 1500}}, notes));
    heli.child(
        Node("", "Tail_Rotor").at({0.3f, 1.6f, -6.5f}).add(visuals::model("heli_tail_rotor")));
}
}  // namespace

Node build_camera(const std::string& id, glm::vec3 at, glm::vec3 rotation) {
    Node c(id, id);
    c.inactive().at(at, rotation).add(component("Camera", {{"field_of_view", 55}}));
    return c;
}

Node build_menu_camera() {
    Node c = build_camera("menu_Camera", {0, 2, -9}, {8, 0, 0});
    c.tag("MainCamera");
    return c;
}

Node build_store_camera(const Menu& m) {
    // In the variant this is also the menu's own camera: nothing there switches a separate
    // one on, so it starts on.
    Node c("Main_Camera", "Main_Camera");
    c.tag("MainCamera").active(m.variant).at(kStage + glm::vec3(0, 2.5f, -6), {12, 0, 0});
    c.add(component("Camera", {{"field_of_view", 50}}));
    Json cam = game_component("MyCamera",
                              {{"target", id_ref("garage_pivot")},
                               {"distance", 6},
                               {"height", 1.5},
                               {"rotationDamping", 0.5},
                               {"heightDamping", 2}},
                              *m.notes);
    if (!cam.is_null()) {
        // The menu enables it when the car store opens.
        Json off = component("MyCamera", cam.value("fields", Json::object()), false);
        c.add(std::move(off));
    }
    add_game_component(c, "My_Cam_Hori_Movement",
                       {{"target", id_ref("garage_pivot")}, {"rotationSpeed", 4}, {"lerpSpeed", 3}},
                       *m.notes);
    add_game_component(c, "My_Cam_Vert_Movement",
                       {{"target", id_ref("garage_pivot")},
                        {"cameraTopLimit", 3},
                        {"cameraBottomLimit", 0.5},
                        {"moveSpeed", 0.05},
                        {"lerpSpeed", 3}},
                       *m.notes);
    return c;
}

Node build_garage_pivot() {
    Node p("garage_pivot", "garage_pivot");
    p.at(kStage + glm::vec3(0, 1, 0));
    return p;
}

Node build_live_background(const Menu& m) {
    Node live("live_menu", "live_menu");
    live.child(Node("live_point1", "live_point1").at({0, 0, 40}));
    live.child(Node("live_point2", "live_point2").at({0, 0, -1}));
    std::vector<std::string> cars, cams, smoke, helis;
    for (int i = 0; i < kLiveCars; ++i) {
        const std::string id = live_car_id(i);
        cars.push_back(id);
        cams.push_back(id + "_cam");
        smoke.push_back(id + "_smoke");
        Node car(id, id);
        car.inactive().at({0, 0, 40}, {0, -180, 0});
        car.add(visuals::model(police_car_model(i)));
        add_wheels(car, true, *m.notes);
        car.add(
            component("AudioSource",
                      {{"clip", "police_car_engine"}, {"loop", true}, {"play_on_awake", true}}));
        // While a car drives in, its camera is the view of the menu.
        car.child(build_camera(cams.back(), {0, 2.2f, 7}, {10, 180, 0}).tag("MainCamera"));
        car.child(Node(smoke.back(), "smoke")
                      .inactive()
                      .at({0, 0.3f, 2.2f})
                      .add(visuals::emitter({.look = "smoke",
                                             .color = {0.7f, 0.7f, 0.72f},
                                             .lifetime = 1.2f,
                                             .speed = 0.8f,
                                             .size = 0.5f,
                                             .gravity = -0.5f,
                                             .rate = 18})));
        live.child(std::move(car));
    }
    for (int i = 0; i < kLiveHelis; ++i) {
        const std::string id = live_heli_id(i);
        helis.push_back(id);
        Node heli(id, id);
        heli.inactive().at({-6.0f + 4.0f * static_cast<float>(i), 14, 18});
        add_heli_look(heli, *m.notes);
        heli.add(
            component("AudioSource",
                      {{"clip", "helicopter_rotor"}, {"loop", true}, {"play_on_awake", true}}));
        live.child(std::move(heli));
    }
    add_game_component(live, "Live_Env",
                       {{"cars", id_refs(cars)},
                        {"helis", id_refs(helis)},
                        {"point1", id_ref("live_point1")},
                        {"point2", id_ref("live_point2")},
                        {"car_cam", id_refs(cams)},
                        {"smoke", id_refs(smoke)}},
                       *m.notes);
    return live;
}

Node build_garage() {
    Node env("storeEnv", "storeEnv");
    env.inactive();
    env.child(visuals::dressing("garage_floor", "ground", kGarage, {30, 0, 30}, 0, false));
    env.child(Node("garage_turntable", "garage_turntable")
                  .at(kStage)
                  .add(visuals::static_model("garage_stage")));
    env.child(Node("", "Garage_Lamp")
                  .at(kStage + glm::vec3(0, 6, -2))
                  .add(visuals::point_light({1, 0.95f, 0.9f}, 2.5f, 16, "always")));
    // The truck corner's stage: a truck slides from point1 to point2.
    Node trucks("truck_stage", "truck_stage");
    trucks.child(Node("truck_point1", "truck_point1").at(kTruckStage + glm::vec3(10, 0, 0)));
    trucks.child(Node("truck_point2", "truck_point2").at(kTruckStage));
    for (int i = 0; i < kTrucks; ++i) {
        trucks.child(Node(truck_id(i), truck_id(i))
                         .active(i == 0)
                         .at(kTruckStage, {0, -135, 0})
                         .add(visuals::model(i % 2 ? "truck_02" : "truck_01")));
    }
    env.child(std::move(trucks));
    return env;
}

Node build_store_assets_simulation(Notes& notes) {
    Node a("Store_Assets_Simulation", "Store_Assets_Simulation");
    a.inactive();
    // The store grows a car from point1's scale to point2's.
    a.child(Node("car_point1", "car_point1").at(kStage).scaled(glm::vec3(0.2f)));
    a.child(Node("car_point2", "car_point2").at(kStage));
    for (int i = 0; i < kCars; ++i) {
        Node car(store_car_id(i), store_car_id(i));
        car.active(i == 0).at(kStage + glm::vec3(0, 0.1f, 0), {0, 90, 0});
        car.add(visuals::model(police_car_model(i)));
        add_wheels(car, false, notes);
        a.child(std::move(car));
    }
    return a;
}

Node build_store_assets_shooting(Notes& notes) {
    Node a("Store_Assets_Shooting", "Store_Assets_Shooting");
    a.inactive();
    a.child(Node("heli_point1", "heli_point1").at(kStage).scaled(glm::vec3(0.2f)));
    a.child(Node("heli_point2", "heli_point2").at(kStage));
    for (int i = 0; i < kHelis; ++i) {
        Node heli(store_heli_id(i), store_heli_id(i));
        heli.active(i == 0).at(kStage + glm::vec3(0, 0.1f, 0), {0, 90, 0});
        add_heli_look(heli, notes);
        a.child(std::move(heli));
    }
    return a;
}

Node build_backdrops() {
    Node b("backdrops", "backdrops");
    // Each backdrop brings its own light: the view switched on is the time of day.
    b.child(Node("day_view", "day_view")
                .at({0, 0, 20})
                .child(Node("", "Menu_Sun")
                           .at({0, 100, 0}, {50, -30, 0})
                           .add(component("Light", {{"kind", "directional"},
                                                    {"color", vec({1, 0.96f, 0.88f})},
                                                    {"intensity", 1.1},
                                                    {"casts_shadows", true}}))));
    b.child(Node("night_view", "night_view")
                .inactive()
                .at({0, 0, 20})
                .child(Node("", "Menu_Moon")
                           .at({0, 100, 0}, {60, 140, 0})
                           .add(component("Light", {{"kind", "directional"},
                                                    {"color", vec({0.55f, 0.65f, 1})},
                                                    {"intensity", 0.25},
                                                    {"casts_shadows", true}})))
                .child(Node("", "Menu_Lamp")
                           .at({4, 6, -10})
                           .add(visuals::point_light({1, 0.8f, 0.5f}, 2.5f, 20, "always"))));
    return b;
}

Node build_music() {
    Node music("menu_music", "menu_music");
    music.add(component(
        "AudioSource",
        {{"clip", "menu_music"}, {"loop", true}, {"play_on_awake", true}, {"spatial", false}}));
    return music;
}

}  // namespace scenegen::menu
