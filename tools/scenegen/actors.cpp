// The two modes' actors. Chase mode: the 14 police cars (parked in the station yard until
// set-up puts the chosen one at its level's spawn point), the spawn points, the briefing
// officer's walk to the car and the 12 chase levels with their bikers. Sniper mode: the 4
// helicopters with their intro flight, the intro cameras and the 10 sniper levels.
//
// Each biker rides one closed loop around city blocks, in the lane 3 m inside the road
// centre lines. Its loop size follows its slot, because the loop's authored duration is the
// slot's fixed route end position: slots 1 and 5 (and the demo biker) ride round one block,
// slot 2 round 2 x 2 blocks, slots 3 and 4 round 2 x 1; so every biker cruises at 10 to
// 14 m/s. The loop tables below keep each level's bikers on different loops, off the
// station's front road where the police car starts.
#include <cmath>
#include <glm/glm.hpp>
#include <stdexcept>

#include "game/core/Modes.hpp"
#include "game/mission/chase_cameras.hpp"
#include "tools/scenegen/game_play_parts.hpp"
#include "tools/scenegen/visuals.hpp"

namespace scenegen {

namespace {

using city::Loop;

// Loop of biker slot k (1-based) of each level: {i, j} of its south-west block; the size
// comes from the slot.
struct Corner {
    int i, j;
};
constexpr glm::ivec2 kSlotSize[kMaxBikers] = {{1, 1}, {2, 2}, {2, 1}, {1, 2}, {1, 1}};
const std::vector<std::vector<Corner>> kChaseLoops = {
    {{4, 3}},  // the demo biker
    {{1, 3}},
    {{4, 0}},
    {{0, 4}, {3, 3}},
    {{5, 1}, {0, 2}},
    {{2, 5}, {4, 0}, {0, 0}},
    {{0, 1}, {2, 3}, {4, 4}},
    {{5, 5}, {0, 0}, {2, 4}},
    {{3, 0}, {0, 3}, {4, 2}, {1, 0}},
    {{5, 3}, {3, 3}, {0, 5}, {5, 0}},
    {{1, 4}, {4, 0}, {0, 2}, {3, 3}, {5, 5}},
    {{2, 1}, {3, 4}, {0, 0}, {5, 2}, {1, 5}},
};
// A sniper level's bikers ride loops beside one crossing of two roads, which the helicopter
// hovers high above: from there the gun sees down the whole length of both roads between the
// buildings, so every loop has at least one side on either road (and most turn at the
// crossing itself, half their loop in view). No two loops of a level share a lane, and none
// rides round the station or past the police car's spawn points on its front road.
struct SniperLevel {
    Corner crossing;  // {i, j}: the crossing of road x = road(i) and road z = road(j)
    std::vector<Corner> loops;
};
const std::vector<SniperLevel> kSniperLevelsLayout = {
    {{3, 4}, {{2, 3}}},
    {{4, 5}, {{3, 4}, {4, 3}}},
    {{2, 1}, {{1, 0}, {0, 1}}},
    {{5, 4}, {{5, 3}, {3, 4}, {3, 3}}},
    {{2, 3}, {{1, 2}, {0, 3}, {2, 3}}},
    {{2, 5}, {{1, 4}, {2, 3}, {0, 5}}},
    {{1, 4}, {{0, 3}, {1, 2}, {1, 4}, {0, 4}}},
    {{1, 2}, {{0, 1}, {1, 0}, {1, 2}, {0, 2}}},
    {{5, 3}, {{4, 2}, {3, 3}, {0, 2}, {5, 1}, {5, 3}}},
    {{5, 1}, {{4, 1}, {0, 1}, {3, 0}, {5, 1}, {5, 0}}},
};

// The hover: a slow circle this wide and this high over the level's crossing. Tight enough
// that a line of sight down either road clears the tallest blocks beside it.
constexpr float kHoverRadius = 6.0f;
constexpr float kHoverHeight = 110.0f;

Loop slot_loop(const Corner& c, int slot) {
    const glm::ivec2 size = kSlotSize[slot - 1];
    return Loop{c.i, c.j, size.x, size.y};
}

// Euler angles (degrees) that turn an object at `from` to look at `to`.
glm::vec3 look_rotation(glm::vec3 from, glm::vec3 to) {
    const glm::vec3 d = to - from;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    return {glm::degrees(std::atan2(-d.y, flat)), glm::degrees(std::atan2(d.x, d.z)), 0};
}

Json box(glm::vec3 size, glm::vec3 center, bool trigger = false) {
    Json f = Json::object();
    f["center"] = vec(center);
    if (trigger) f["is_trigger"] = true;
    f["size"] = vec(size);
    return component("BoxCollider", std::move(f));
}

Json camera(int depth, float fov = 60.0f) {
    return component("Camera", {{"field_of_view", num(fov)}, {"depth", depth}});
}

Json points_json(const std::vector<glm::vec3>& points) {
    Json out = Json::array();
    for (const glm::vec3& p : points) out.push_back(vec(p));
    return out;
}

// A fleeing biker. Child 0 is the rider with the crash animation, child 1 the bike that
// disappears at the crash, child 2 the sensor anchor; then, in chase levels, its live camera
// (for the briefing screen) and its briefing camera.
//
// The sensor rays start at the anchor raised 0.3 m and moved forward by the anchor's own
// offset again, so an anchor 0.4 m ahead of the centre puts the origin 0.8 m ahead, still
// inside the bike's box: a ray starting inside a collider does not hit it, so the rear rays
// run back through the bike instead of stopping at its own tail.
// A sniper biker also takes rounds: its hit surface sits on the object with its collider,
// the one a round strikes, and reads that object's tag. Sniper levels' loops lie beside the
// crossing the level's helicopter hovers over (see kSniperLevelsLayout).
Node biker(const std::string& id, std::string_view tag, const Loop& loop, bool active,
           const std::string& live_cam, const std::string& briefing_cam, Notes& notes,
           bool takes_rounds = false) {
    const std::vector<glm::vec3> route = city::lane_route(loop, 3.0f);
    Node b(id, id);
    b.tag(tag).active(active);
    b.at(route[0], {0, city::start_heading(route), 0});
    b.add(component("Rigidbody", {{"is_kinematic", true}}));
    b.add(box({0.8f, 1.4f, 2.0f}, {0, 0.8f, 0}));
    b.add(component("SplineMover", {{"points", points_json(route)},
                                    {"loop_duration", num(route_end_position(tag))},
                                    {"loops", 1},
                                    {"closed", true},
                                    {"play_on_start", false}}));
    add_game_component(b, "AIBikeController",
                       {{"wideRayLength", 20},
                        {"tightRayLength", 20},
                        {"sideRayLength", 3},
                        {"wideRayBackLength", 20},
                        {"tightRayBackLength", 20},
                        {"obstacleLayers", kBikerSensorLayers},
                        {"mainPoint", id_ref(id + "_mainPoint")},
                        {"move", id_ref(id)}},
                       notes);
    add_game_component(b, crash_handler_for(tag), {{"Crash", "Crash"}}, notes);
    if (takes_rounds) add_game_component(b, "Hit_Normal_Enemy", {}, notes);
    // The first biker's rider has hit points too: a round's damage reaches them by name, and
    // their death reports to the same crash handler, which counts the biker once.
    if (takes_rounds && tag == game::tags::bike1)
        add_game_component(b, "DamageManager", {{"hp", 100}}, notes);
    b.add(component("MinimapItem", {{"icon", "biker"}, {"color", vec({1, 0.2f, 0.2f})}}));
    // Dust and smoke where the police car rams the bike.
    b.add(visuals::emitter({.look = "smoke",
                            .color = {0.55f, 0.52f, 0.5f},
                            .count = 24,
                            .lifetime = 1.6f,
                            .speed = 2.5f,
                            .size = 0.8f,
                            .gravity = -0.6f,
                            .on_contact = true}));
    b.add(component("AudioSource", {{"clip", "bike_engine"},
                                    {"loop", true},
                                    {"play_on_awake", true},
                                    {"volume", 0.7},
                                    {"max_distance", 150}}));
    Json clips = Json::array();
    clips.push_back({{"name", "Ride"}, {"length", 1}});
    clips.push_back({{"name", "Crash"}, {"length", 1.2}});
    b.child(Node("", "Rider")
                .at({0, 0.9f, 0})
                .add(component("Animation",
                               {{"clips", clips}, {"play_automatically", true}, {"clip", "Ride"}}))
                .child(Node("", "Rider_Look")
                           .at({0, -0.045f, -0.25f})  // on the bike's seat
                           .add(visuals::model("bike_rider"))));
    b.child(Node("", "Bike")
                .at({0, 0.5f, 0})
                .child(Node("", "Bike_Look").at({0, -0.5f, 0}).add(visuals::model("bike"))));
    b.child(Node(id + "_mainPoint", "mainPoint").at({0, 0.5f, 0.4f}));
    if (!live_cam.empty()) {
        b.child(Node(live_cam, live_cam)
                    .inactive()
                    .at({0, 2.2f, -5.5f}, {12, 0, 0})
                    .add(camera(3, 50)));
        const glm::vec3 eye{6, 3, 7};
        Node cam(briefing_cam, briefing_cam);
        cam.at(eye, look_rotation(eye, {0, 1, 0})).add(camera(-1, 50));
        // The demo camera is switched on by set-up's demo step, the others film from the start.
        if (briefing_cam == "demo_cam") cam.inactive();
        b.child(std::move(cam));
    }
    return b;
}

// Each garage car has a body of its own: police_car_01 to police_car_14.
std::string police_car_model(int index) {
    const int n = index + 1;
    return std::string("police_car_") + (n < 10 ? "0" : "") + std::to_string(n);
}

Node police_car(int index, Notes& notes) {
    const std::string id = police_car_id(index);
    // Parked in two rows in the yard's west part, noses north.
    const glm::vec3 yard = city::block_centre(city::kStationI, city::kStationJ);
    const glm::vec3 parked{yard.x - 26 + 3.2f * static_cast<float>(index % 7), 0.05f,
                           yard.z - 2 - 8.0f * static_cast<float>(index / 7)};
    Node car(id, id);
    car.tag(game::tags::Player).inactive().at(parked);
    car.add(component("Rigidbody", {{"mass", 1200}}));
    car.add(box({1.8f, 1.2f, 4.2f}, {0, 0.6f, 0}));
    car.add(visuals::model(police_car_model(index)));
    // The engine's note follows its revolutions (CarController sets the pitch).
    car.add(component("AudioSource",
                      {{"clip", "police_car_engine"}, {"loop", true}, {"play_on_awake", true}}));
    // Dearer cars in the garage drive faster and pull harder.
    car.add(component("CarController",
                      {{"max_speed", num(26 + index)}, {"acceleration", num(7 + 0.25 * index)}}));
    car.add(component("Siren", {{"lights", id_ref(id + "_Siren_Lights")}}));
    add_game_component(car, "Police_Controller",
                       {{"Arrested_Animations", id_ref(id + "_Arrested_Animations")},
                        {"gangsters", id_refs({id + "_Gangster_1", id + "_Gangster_2"})}},
                       notes, {"Props"});
    // Child 0: the trigger volume that meets the station's finish trigger; it stands clear
    // of the ground so driving does not keep entering it.
    car.child(Node(id + "_Trigger", "Trigger_Volume")
                  .layer(kTriggerLayer)
                  .add(box({2.0f, 1.0f, 4.6f}, {0, 0.8f, 0}, true)));
    // The light bar flashes red and blue in turn while the siren is on.
    car.child(Node(id + "_Siren_Lights", "Siren_Lights")
                  .inactive()
                  .at({0, 1.3f, 0})
                  .child(Node("", "Siren_Red")
                             .at({-0.4f, 0.3f, 0})
                             .add(visuals::flashing_light({1, 0.1f, 0.1f}, 14, 2.5f, 0)))
                  .child(Node("", "Siren_Blue")
                             .at({0.4f, 0.3f, 0})
                             .add(visuals::flashing_light({0.15f, 0.3f, 1}, 14, 2.5f, 0.5f))));
    car.child(Node("", "Headlights")
                  .at({0, 0.7f, 2.2f})
                  .add(visuals::spot_light({1, 0.95f, 0.85f}, 3, 35, 55, "night")));
    const glm::vec3 wheels[] = {
        {-0.8f, 0.35f, 1.3f}, {0.8f, 0.35f, 1.3f}, {-0.8f, 0.35f, -1.3f}, {0.8f, 0.35f, -1.3f}};
    for (const glm::vec3& at : wheels)
        car.child(Node("", "Wheel").at(at).add(visuals::model("wheel")));
    Node arrest(id + "_Arrested_Animations", "Arrested_Animations");
    arrest.inactive();
    arrest.child(Node(id + "_Gangster_1", "Arrested_Gangster_1")
                     .at({2, 0, 1}, {0, -90, 0})
                     .add(visuals::model("pedestrian_02")));
    arrest.child(Node(id + "_Gangster_2", "Arrested_Gangster_2")
                     .at({2, 0, -1}, {0, -90, 0})
                     .add(visuals::model("pedestrian_03")));
    const glm::vec3 eye{5, 2.2f, 5};
    arrest.child(
        Node("", "Arrest_Camera").at(eye, look_rotation(eye, {1, 0.8f, 0})).add(camera(2)));
    car.child(std::move(arrest));
    for (const auto& [name, side] :
         {std::pair{"Left_Door", -1.0f}, std::pair{"Right_Door", 1.0f}}) {
        Json keys = Json::array();
        keys.push_back({{"time", 0}, {"position", vec({0.9f * side, 0.6f, 0.3f})}});
        keys.push_back({{"time", 0.8},
                        {"position", vec({0.9f * side, 0.6f, 0.3f})},
                        {"rotation", vec({0, 70 * side, 0})}});
        car.child(
            Node(police_car_door_id(index, side < 0), name)
                .at({0.9f * side, 0.6f, 0.3f})
                .add(component("Animator",
                               {{"controller", "car_door"},
                                {"current_state", "open"},
                                {"tracks", Json::array({{{"state", "open"}, {"keys", keys}}})}},
                               false)));
    }
    return car;
}

Node officer_walk(Notes& notes) {
    // The officer runs out of the station's front door, across the yard and through the side
    // gate to the police car's left door at the kerb; the first trigger volume, in the side
    // gate, opens the car's doors, the second, by the door, ends the run. Every chase level's
    // car starts at that kerb.
    const glm::vec3 station = city::block_centre(city::kStationI, city::kStationJ);
    const float x = station.x + city::kSideGateX;
    const float gate_z = station.z + city::kYardFrontZ;
    const glm::vec3 door{x, 0, station.z + 5.5f};
    const glm::vec3 car = city::spawn_position(0);
    const float by_door = car.z + 1.8f;  // 0.9 m beyond the car's flank
    const std::vector<glm::vec3> way = {
        door, {x, 0, door.z - 12}, {x, 0, door.z - 24}, {x, 0, gate_z}, {x, 0, by_door}};
    Node walk("Officer_Walk", "Officer_Walk");
    Node officer("controlRoomPoliceOfficer", "controlRoomPoliceOfficer");
    officer.layer(kTriggerLayer).at(door, {0, 180, 0}).add(visuals::model("officer"));
    officer.add(
        component("Animator", {{"controller", "police_officer"},
                               {"ints", Json::array({{{"name", "runChar"}, {"value", 0}},
                                                     {{"name", "idleChar"}, {"value", 0}}})}}));
    // 37 m in 6 s: a run, and long enough for the briefing camera to follow it.
    officer.add(component(
        "SplineMover",
        {{"points", points_json(way)}, {"loop_duration", 6}, {"loops", 1}, {"play_on_start", true}},
        false));
    officer.add(component("Rigidbody", {{"is_kinematic", true}}));
    officer.add(component(
        "CapsuleCollider",
        {{"center", vec({0, 1.0f, 0})}, {"is_trigger", true}, {"radius", 0.4}, {"height", 1.8}}));
    // The doors are those of the garage's first car, the one a fresh game drives.
    add_game_component(officer, "TriggerScriptF",
                       {{"leftdoor", id_ref(police_car_door_id(0, true))},
                        {"rightdoor", id_ref(police_car_door_id(0, false))},
                        {"gamemanagerRef", id_ref("GameManager")},
                        {"policemanItself", id_ref("controlRoomPoliceOfficer")}},
                       notes);
    walk.child(std::move(officer));
    walk.child(Node("Officer_Car_Trigger", "Officer_Car_Trigger")
                   .tag(game::tags::policeofficertrig)
                   .layer(kTriggerLayer)
                   .at({x, 0, gate_z + 0.5f})
                   .add(box({3, 2, 1}, {0, 1, 0}, true)));
    walk.child(Node("Officer_End_Trigger", "Officer_End_Trigger")
                   .tag(game::tags::disablePoliceman)
                   .layer(kTriggerLayer)
                   .at({x, 0, by_door})
                   .add(box({2, 2, 0.6f}, {0, 1, 0}, true)));
    return walk;
}

// The demo level's own objects besides its biker: road blocks keeping the first drive near
// the demo loop, arrows from the start to the biker and from the biker to the station, and
// the way points of that drive.
void add_demo_objects(Node& level, Notes& notes) {
    Node blocks("roadblockers", "roadblockers");
    blocks.inactive();
    const float row = city::road(city::kStationJ);
    const std::pair<glm::vec3, glm::vec3> barriers[] = {
        {{-4, 0, row}, {1, 1.2f, 12}},                  // west of the station's road
        {{city::road(4), 0, row - 28}, {12, 1.2f, 1}},  // south from the corner
        {{city::road(5) + 8, 0, row}, {1, 1.2f, 12}},   // on east along the front road
    };
    int n = 0;
    for (const auto& [at, size] : barriers) {
        blocks.child(
            Node("", "Roadblock_" + std::to_string(++n)).at(at).add(box(size, {0, size.y / 2, 0})));
    }
    level.child(std::move(blocks));

    const glm::vec3 corner{city::road(4), 0, row};
    const std::vector<glm::vec3> to_biker = {{44, 0, row + 3},
                                             {60, 0, row + 3},
                                             corner + glm::vec3(-3, 0, 12),
                                             corner + glm::vec3(-3, 0, 40),
                                             corner + glm::vec3(-3, 0, 66)};
    Node start("statarrowsObj", "statarrowsObj");
    start.inactive();
    Node end("endarrowsObj", "endarrowsObj");
    end.inactive();
    Node way("way_points", "way_points");
    for (std::size_t k = 0; k < to_biker.size(); ++k) {
        const std::string n_str = std::to_string(k + 1);
        const glm::vec3 p = to_biker[k];
        const glm::vec3 next = k + 1 < to_biker.size() ? to_biker[k + 1] : p + glm::vec3(0, 0, 1);
        const float heading = glm::degrees(std::atan2(next.x - p.x, next.z - p.z));
        // Each arrow turns to face the next way point on the way out, the one before on the
        // way back to the station.
        const std::string ahead = "way_point_" + std::to_string(std::min(k + 2, to_biker.size()));
        const std::string behind = "way_point_" + std::to_string(k == 0 ? 1 : k);
        const Json glowing = visuals::model("arrow", {{1, 1, 1}, "always", false, false});
        start.child(add_game_component(
            Node("", "Arrow_" + n_str).at(p + glm::vec3(0, 0.2f, 0), {0, heading, 0}).add(glowing),
            "DirectionalAerrow", {{"Target", id_ref(ahead)}}, notes));
        end.child(add_game_component(Node("", "Arrow_" + n_str)
                                         .at(p + glm::vec3(0, 0.2f, 0), {0, heading + 180, 0})
                                         .add(glowing),
                                     "DirectionalAerrow", {{"Target", id_ref(behind)}}, notes));
        way.child(Node("way_point_" + n_str, "way_point_" + n_str).at(p));
    }
    level.child(std::move(start));
    level.child(std::move(end));
    level.child(std::move(way));
}

}  // namespace

std::string police_car_id(int index) {
    return "Police_Car_" + std::to_string(index);
}
std::string police_car_door_id(int car, bool left) {
    return police_car_id(car) + (left ? "_Left_Door" : "_Right_Door");
}
std::string_view crash_handler_for(std::string_view tag) {
    namespace tags = game::tags;
    if (tag == tags::bike1) return "Gangster_Death";
    if (tag == tags::bike2) return "Gangster_Death1";
    if (tag == tags::bike3) return "Gangster_Death2";
    if (tag == tags::bike4) return "Gangster_Death3";
    if (tag == tags::bike5) return "Gangster_Death4";
    if (tag == tags::demobike) return "Gangster_DeathDemo";
    throw std::invalid_argument("no crash handler for tag \"" + std::string(tag) + "\"");
}
std::string helicopter_id(int index) {
    return "Police_Heli_" + std::to_string(index);
}
std::string chase_level_id(int level) {
    return "Simulation_Level_" + std::to_string(level);
}
std::string sniper_level_id(int level) {
    return "Shooting_Level_" + std::to_string(level);
}
std::string spawn_point_id(int level) {
    return "Spawn_Point_" + std::to_string(level);
}

std::string briefing_camera_name(int level, int slot) {
    return game::chase_cameras::briefing_name(level, slot);
}

std::string live_camera_name(int level, int slot) {
    return game::chase_cameras::live_name(level, slot);
}

Node build_chase_mode(Notes& notes) {
    Node mode("Chase_Mode", "Chase_Mode");
    mode.inactive();
    Node cars("Police_Cars", "Police_Cars");
    for (int c = 0; c < kPoliceCars; ++c) cars.child(police_car(c, notes));
    mode.child(std::move(cars));

    Node spawns("Spawn_Points", "Spawn_Points");
    for (int level = 0; level < kChaseLevels; ++level) {
        spawns.child(Node(spawn_point_id(level), spawn_point_id(level))
                         .at(city::spawn_position(level), {0, city::spawn_heading(level), 0}));
    }
    mode.child(std::move(spawns));
    mode.child(officer_walk(notes));

    Node levels("Simulation_Levels", "Simulation_Levels");
    for (int level = 0; level < kChaseLevels; ++level) {
        Node root(chase_level_id(level), chase_level_id(level));
        root.inactive();
        const auto& corners = kChaseLoops.at(static_cast<std::size_t>(level));
        if (static_cast<int>(corners.size()) != kSimulationGangsters[level])
            throw std::logic_error("chase level " + std::to_string(level) +
                                   " has the wrong number of loops");
        for (int slot = 1; slot <= kSimulationGangsters[level]; ++slot) {
            const Loop loop = slot_loop(corners[static_cast<std::size_t>(slot - 1)], slot);
            if (level == 0) {
                // The demo biker waits switched off until set-up's first frame lets it go.
                root.child(biker("demo_enemy", game::tags::demobike, loop, false,
                                 live_camera_name(0, 1), briefing_camera_name(0, 1), notes));
            } else {
                root.child(biker("lvl" + std::to_string(level) + "_biker" + std::to_string(slot),
                                 game::tags::bikes[static_cast<std::size_t>(slot - 1)], loop, true,
                                 live_camera_name(level, slot), briefing_camera_name(level, slot),
                                 notes));
            }
        }
        if (level == 0) add_demo_objects(root, notes);
        levels.child(std::move(root));
    }
    mode.child(std::move(levels));
    return mode;
}

Node build_sniper_mode(Notes& notes) {
    Node mode("Sniper_Mode", "Sniper_Mode");
    mode.inactive();

    // The intro flight: in from the south-west corner to a hover over the centre, 11.5 s,
    // the length of the intro.
    const glm::vec3 flight[] = {{-160, 70, -160}, {-90, 55, -90}, {-30, 45, -30}, {0, 42, 0}};
    const float times[] = {0, 4, 8, 11.5f};
    Json keys = Json::array();
    for (int k = 0; k < 4; ++k)
        keys.push_back(
            {{"time", num(times[k])}, {"position", vec(flight[k])}, {"rotation", vec({0, 45, 0})}});
    Node helis("Police_Helis", "Police_Helis");
    for (int h = 0; h < kHelicopters; ++h) {
        Node heli(helicopter_id(h), helicopter_id(h));
        heli.inactive().at(flight[0], {0, 45, 0});
        heli.add(component("Animator",
                           {{"controller", "heli_intro"},
                            {"current_state", "intro"},
                            {"tracks", Json::array({{{"state", "intro"}, {"keys", keys}}})}},
                           false));
        heli.add(component("AudioSource",
                           {{"clip", "heli_rotor"}, {"loop", true}, {"play_on_awake", true}}));
        heli.add(visuals::model("heli_body"));
        heli.child(add_game_component(
            Node("", "Rotor").at({0, 2, 0}).add(visuals::model("heli_main_rotor")), "Heli_Fans", {},
            notes));
        heli.child(add_game_component(
            Node("", "Tail_Rotor").at({0.3f, 1.6f, -6.5f}).add(visuals::model("heli_tail_rotor")),
            "Heli_fans_back", {}, notes));
        helis.child(std::move(heli));
    }
    mode.child(std::move(helis));

    // heli_start_Cams sits on the cameras' parent and shows them one at a time.
    Node cams("Shooting_Animation_Cams", "Shooting_Animation_Cams");
    add_game_component(cams, "heli_start_Cams",
                       {{"cam1", id_ref("intro_cam1")},
                        {"cam2", id_ref("intro_cam2")},
                        {"cam3", id_ref("intro_cam3")},
                        {"cam4", id_ref("intro_cam4")}},
                       notes);
    const std::pair<glm::vec3, glm::vec3> shots[] = {{{-130, 62, -185}, flight[0]},
                                                     {{-60, 40, -115}, flight[1]},
                                                     {{-5, 35, -60}, flight[2]},
                                                     {{25, 50, 25}, flight[3]}};
    for (int k = 0; k < 4; ++k) {
        const std::string name = "cam" + std::to_string(k + 1);
        cams.child(Node("intro_" + name, name)
                       .inactive()
                       .at(shots[k].first, look_rotation(shots[k].first, shots[k].second))
                       .add(camera(1, 50)));
    }
    mode.child(std::move(cams));

    Node levels("Shooting_Levels", "Shooting_Levels");
    for (int level = 0; level < kSniperLevels; ++level) {
        const std::string n = std::to_string(level);
        Node root(sniper_level_id(level), sniper_level_id(level));
        root.inactive();
        root.child(Node("", "Ambience_" + n)
                       .add(component("AudioSource", {{"clip", "city_ambience"},
                                                      {"loop", true},
                                                      {"play_on_awake", true},
                                                      {"spatial", false}})));
        const SniperLevel& layout = kSniperLevelsLayout.at(static_cast<std::size_t>(level));
        const std::vector<Corner>& corners = layout.loops;
        if (static_cast<int>(corners.size()) != kShootingGangsters[level])
            throw std::logic_error("sniper level " + n + " has the wrong number of loops");
        const glm::vec3 crossing(city::road(layout.crossing.i), 0, city::road(layout.crossing.j));
        Json circle = Json::array();
        for (int k = 0; k <= 8; ++k) {
            const float theta = glm::radians(45.0f * static_cast<float>(k));
            const glm::vec3 p = crossing + glm::vec3(kHoverRadius * std::sin(theta), kHoverHeight,
                                                     kHoverRadius * std::cos(theta));
            circle.push_back(
                {{"time", 8 * k}, {"position", vec(p)}, {"rotation", vec({0, 45.0f * k + 90, 0})}});
        }
        // The rig is the helicopter the player rides: heli_Controller holds it by switching
        // off the flight Animator beside it. The gun drives the rig's camera.
        Node rig("Heli_Rig_" + n, "Heli_Rig_" + n);
        rig.at(crossing + glm::vec3(0, kHoverHeight, kHoverRadius), {0, 90, 0})
            .add(component(
                "Animator",
                {{"controller", "heli_flight"},
                 {"current_state", "flight"},
                 {"tracks",
                  Json::array({{{"state", "flight"}, {"loop", true}, {"keys", circle}}})}}));
        add_game_component(rig, "heli_Controller", {}, notes);
        const std::string view = "Heli_Camera_" + n;
        Node gun_camera(view, view);
        gun_camera.at({0, -1, 0}, {60, 90, 0}).add(camera(1, 50));
        // Unzoomed, the gun keeps the rig camera's own view.
        const std::string flash = view + "_Flash", puff = "Impact_Puff_" + n;
        add_game_component(gun_camera, "SniperGun",
                           {{"camera", id_ref(view)},
                            {"normalFieldOfView", 50},
                            {"muzzleFlash", id_ref(flash)},
                            {"impactPuff", id_ref(puff)}},
                           notes);
        gun_camera.child(Node(flash, flash)
                             .at({0.3f, -0.3f, 1.2f})
                             .add(visuals::emitter({.look = "flash",
                                                    .color = {1, 0.8f, 0.4f},
                                                    .count = 6,
                                                    .lifetime = 0.08f,
                                                    .speed = 4,
                                                    .size = 0.35f})));
        rig.child(std::move(gun_camera));
        const visuals::Burst landed{.look = "puff",  // where a round lands: dust kicked up
                                    .color = {0.75f, 0.7f, 0.6f},
                                    .count = 14,
                                    .lifetime = 0.9f,
                                    .speed = 2.5f,
                                    .size = 0.5f,
                                    .gravity = 2};
        Node puffs(puff, puff);
        puffs.add(visuals::emitter(landed));
        root.child(std::move(rig));
        for (int slot = 1; slot <= kShootingGangsters[level]; ++slot) {
            const Loop loop = slot_loop(corners[static_cast<std::size_t>(slot - 1)], slot);
            root.child(biker("heli_lvl" + n + "_biker" + std::to_string(slot),
                             game::tags::bikes[static_cast<std::size_t>(slot - 1)], loop, true, "",
                             "", notes, true));
        }
        root.child(std::move(puffs));  // last: the level's own parts keep their places
        levels.child(std::move(root));
    }
    mode.child(std::move(levels));
    return mode;
}

Node build_main_camera() {
    // The chase camera rig stands behind the spawn row looking along the station's road.
    // Its child 0 is the pivot, whose child 0 carries the camera set-up switches off.
    const glm::vec3 at = city::spawn_position(0) - glm::vec3(6, 0.05f, 0);
    // ChaseCamera moves the rig after the car the player drives.
    return Node("Main_Camera", "Main_Camera")
        .at(at, {0, 90, 0})
        .add(component("ChaseCamera"))
        .child(Node("Camera_Pivot", "Camera_Pivot")
                   .at({0, 2.6f, -7})
                   .child(Node("Chase_Camera", "Chase_Camera")
                              .tag("MainCamera")
                              .at({0, 0, 0}, {10, 0, 0})
                              .add(camera(0))));
}

}  // namespace scenegen
