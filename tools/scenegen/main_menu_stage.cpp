// The menu's 3D side: its cameras, the live background (ten police cars that take turns
// driving up to the camera, four helicopters behind them), the garage with the store
// vehicles and the truck stage, and the day and night backdrops.
//
// The live background sits around the origin; the garage lies 60 m away along +z so the two
// never share a view. The garage camera frames a pivot on the turntable: the drags turn and
// raise that pivot, not the car, so the car stays on the floor while the view moves.
#include "tools/scenegen/main_menu_parts.hpp"

namespace scenegen::menu {

namespace {
constexpr glm::vec3 kGarage{0.0f, 0.0f, 60.0f};
constexpr glm::vec3 kStage = kGarage + glm::vec3(0.0f, 0.0f, 0.0f);
constexpr glm::vec3 kTruckStage = kGarage + glm::vec3(8.0f, 0.0f, 0.0f);

Node model(const std::string& id, glm::vec3 size) {
    Node n(id, id);
    n.scaled(size);
    return n;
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
        car.add(
            component("AudioSource",
                      {{"clip", "police_car_engine"}, {"loop", true}, {"play_on_awake", true}}));
        // While a car drives in, its camera is the view of the menu.
        car.child(build_camera(cams.back(), {0, 2.2f, 7}, {10, 180, 0}).tag("MainCamera"));
        car.child(Node(smoke.back(), "smoke").inactive().at({0, 0.3f, 2.2f}));
        live.child(std::move(car));
    }
    for (int i = 0; i < kLiveHelis; ++i) {
        const std::string id = live_heli_id(i);
        helis.push_back(id);
        Node heli(id, id);
        heli.inactive().at({-6.0f + 4.0f * static_cast<float>(i), 14, 18});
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
    env.child(model("garage_floor", {30, 0.1f, 30}).at(kGarage + glm::vec3(0, -0.05f, 0)));
    env.child(model("garage_turntable", {6, 0.2f, 6}).at(kStage));
    // The truck corner's stage: a truck slides from point1 to point2.
    Node trucks("truck_stage", "truck_stage");
    trucks.child(Node("truck_point1", "truck_point1").at(kTruckStage + glm::vec3(10, 0, 0)));
    trucks.child(Node("truck_point2", "truck_point2").at(kTruckStage));
    for (int i = 0; i < kTrucks; ++i)
        trucks.child(model(truck_id(i), {2.5f, 3, 7}).active(i == 0).at(kTruckStage, {0, -135, 0}));
    env.child(std::move(trucks));
    return env;
}

Node build_store_assets_simulation() {
    Node a("Store_Assets_Simulation", "Store_Assets_Simulation");
    a.inactive();
    // The store grows a car from point1's scale to point2's.
    a.child(Node("car_point1", "car_point1").at(kStage).scaled(glm::vec3(0.2f)));
    a.child(Node("car_point2", "car_point2").at(kStage));
    for (int i = 0; i < kCars; ++i)
        a.child(Node(store_car_id(i), store_car_id(i))
                    .active(i == 0)
                    .at(kStage + glm::vec3(0, 0.1f, 0), {0, 90, 0}));
    return a;
}

Node build_store_assets_shooting() {
    Node a("Store_Assets_Shooting", "Store_Assets_Shooting");
    a.inactive();
    a.child(Node("heli_point1", "heli_point1").at(kStage).scaled(glm::vec3(0.2f)));
    a.child(Node("heli_point2", "heli_point2").at(kStage));
    for (int i = 0; i < kHelis; ++i)
        a.child(Node(store_heli_id(i), store_heli_id(i))
                    .active(i == 0)
                    .at(kStage + glm::vec3(0, 0.1f, 0), {0, 90, 0}));
    return a;
}

Node build_backdrops() {
    Node b("backdrops", "backdrops");
    b.child(Node("day_view", "day_view").at({0, 0, 20}));
    b.child(Node("night_view", "night_view").inactive().at({0, 0, 20}));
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
