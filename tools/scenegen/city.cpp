// The shared world of the "Game Play" scene: the street grid with one static box per block
// (so cars stop at walls and the bikers' sensor rays see buildings), the police station
// with its yard, gates, lock-up and delivery points, street props, day and night scenery,
// civilian traffic with its stop zones and staggered release, public vehicles on point
// paths, and pedestrians.
//
// Routes are rectangles along the road lanes: a lane `inset` metres inside the road centre
// lines, corners rounded with a 4 m arc (three points per corner), straights split into
// points no more than 12 m apart so the spline through them stays on the lane.
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <stdexcept>

#include "game/core/Modes.hpp"
#include "tools/scenegen/game_play_parts.hpp"
#include "tools/scenegen/visuals.hpp"

namespace scenegen {

namespace city {

namespace {
constexpr float kCornerRadius = 4.0f;
constexpr float kPointSpacing = 12.0f;
}  // namespace

std::vector<glm::vec3> lane_route(const Loop& loop, float inset) {
    const float x0 = road(loop.i) + inset, x1 = road(loop.i + loop.w) - inset;
    const float z0 = road(loop.j) + inset, z1 = road(loop.j + loop.h) - inset;
    // Corners in driving order, each with the direction it is reached from and left by.
    const glm::vec3 corners[4] = {{x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}, {x0, 0, z0}};
    const glm::vec3 dirs[4] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};
    const float r = kCornerRadius;
    const float bulge = r * (1.0f - 1.0f / std::sqrt(2.0f));
    std::vector<glm::vec3> points;
    glm::vec3 from = glm::vec3(x0, 0, z0) + dirs[0] * r;
    for (int c = 0; c < 4; ++c) {
        const glm::vec3 in = dirs[c], out = dirs[(c + 1) % 4];
        const glm::vec3 to = corners[c] - in * r;
        const float length = glm::length(to - from);
        const int pieces = std::max(1, static_cast<int>(std::ceil(length / kPointSpacing)));
        for (int p = 0; p < pieces; ++p)
            points.push_back(from + (to - from) * (static_cast<float>(p) / pieces));
        points.push_back(to);
        points.push_back(corners[c] + (out - in) * bulge);
        from = corners[c] + out * r;
    }
    return points;
}

float route_length(const std::vector<glm::vec3>& points, bool closed) {
    float length = 0.0f;
    for (std::size_t k = 1; k < points.size(); ++k)
        length += glm::length(points[k] - points[k - 1]);
    if (closed && points.size() > 1) length += glm::length(points.front() - points.back());
    return length;
}

float start_heading(const std::vector<glm::vec3>& points) {
    const glm::vec3 d = points[1] - points[0];
    return glm::degrees(std::atan2(d.x, d.z));
}

glm::vec3 spawn_position(int /*level*/) {
    const glm::vec3 station = block_centre(kStationI, kStationJ);
    return {station.x + kSideGateX, 0.05f, road(kStationJ) + 3.0f};
}

float spawn_heading(int /*level*/) {
    return 90.0f;  // east, so the left door faces the yard
}

}  // namespace city

float route_end_position(std::string_view tag) {
    namespace tags = game::tags;
    if (tag == tags::bike1) return 141.0f;
    if (tag == tags::bike2) return 312.92f;
    if (tag == tags::bike3) return 255.6f;
    if (tag == tags::bike4) return 212.3f;
    if (tag == tags::bike5) return 114.3f;
    if (tag == tags::demobike) return 113.1f;
    throw std::invalid_argument("no route end position for tag \"" + std::string(tag) + "\"");
}

namespace {

using namespace city;

Json box(glm::vec3 size, glm::vec3 center = glm::vec3(0.0f), bool trigger = false) {
    Json f = Json::object();
    if (center != glm::vec3(0.0f)) f["center"] = vec(center);
    if (trigger) f["is_trigger"] = true;
    f["size"] = vec(size);
    return component("BoxCollider", std::move(f));
}

// A static box standing on the ground: `centre` is the middle of its footprint.
Node wall(std::string name, glm::vec3 footprint_centre, glm::vec3 size) {
    Node n("", std::move(name));
    n.at({footprint_centre.x, footprint_centre.y + size.y / 2.0f, footprint_centre.z});
    n.add(box(size));
    return n;
}

// Block heights vary over the grid so the skyline is not flat; 12 to 36 m.
float block_height(int i, int j) {
    return 12.0f + 6.0f * static_cast<float>((i * 7 + j * 13) % 5);
}

Json points_json(const std::vector<glm::vec3>& points) {
    Json out = Json::array();
    for (const glm::vec3& p : points) out.push_back(vec(p));
    return out;
}

// A trigger volume on the trigger layer, so the bikers' sensors look through it.
Node trigger_volume(std::string id, std::string name, glm::vec3 size, glm::vec3 center) {
    Node n(std::move(id), std::move(name));
    n.layer(kTriggerLayer).add(box(size, center, true));
    return n;
}

// A kinematic car following a loop for ever at `speed`. Child 0 is its stop zone ahead, then
// come the four wheels, which stop turning while the car waits.
Node traffic_car(int number, const Loop& loop, float speed, bool shown, Notes& notes) {
    const std::vector<glm::vec3> route = lane_route(loop, -3.0f);
    const std::string id = traffic_car_id(number);
    Node car(id, id);
    car.tag(game::tags::trafic).active(shown);
    car.at(route[0], {0, start_heading(route), 0});
    car.add(component("Rigidbody", {{"is_kinematic", true}}));
    car.add(box({1.8f, 1.3f, 4.2f}, {0, 0.75f, 0}));
    car.add(visuals::model("traffic_car_0" + std::to_string(1 + (number - 1) % 4)));
    car.add(component("SplineMover", {{"points", points_json(route)},
                                      {"loop_duration", num(route_length(route, true) / speed)},
                                      {"loops", 0},
                                      {"closed", true},
                                      {"play_on_start", true}}));
    add_game_component(car, "Stop_Traffic_By_Police", {}, notes);
    add_game_component(car, "Props_Collision", {}, notes, {"Props"});
    Node zone = trigger_volume("", id + "_Zone", {2.0f, 1.2f, 4.0f}, {0, 0.9f, 4.5f});
    add_game_component(zone, "stoptraffic", {{"trafic", id_ref(id)}}, notes);
    car.child(std::move(zone));
    car.child(Node("", "Headlights")
                  .at({0, 0.7f, 2.2f})
                  .add(visuals::spot_light({1, 0.95f, 0.8f}, 2, 25, 50, "night")));
    // Wheels of 0.35 m at 8 m/s turn about 22 degrees a frame at 60 frames a second.
    const std::pair<const char*, glm::vec3> wheels[] = {{"Wheel_Front_Left", {-0.8f, 0.35f, 1.3f}},
                                                        {"Wheel_Front_Right", {0.8f, 0.35f, 1.3f}},
                                                        {"Wheel_Rear_Left", {-0.8f, 0.35f, -1.3f}},
                                                        {"Wheel_Rear_Right", {0.8f, 0.35f, -1.3f}}};
    for (const auto& [name, at] : wheels) {
        Node wheel("", name);
        wheel.at(at).add(visuals::model("wheel"));
        add_game_component(wheel, "rotatewheel", {{"speed", 22}}, notes);
        car.child(std::move(wheel));
    }
    return car;
}

// A public vehicle steering itself round a loop of point objects; the path object holds the
// points as its children. Traffic stops for it; it stops for nothing.
std::pair<Node, Node> public_vehicle(int number, const Loop& loop, float speed, Notes& notes) {
    const std::vector<glm::vec3> route = lane_route(loop, -3.0f);
    const std::string id = public_vehicle_id(number);
    const std::string path_id = "Public_Path_" + std::to_string(number);
    Node path(path_id, path_id);
    std::vector<std::string> point_ids;
    for (std::size_t k = 0; k < route.size(); ++k) {
        point_ids.push_back(path_id + "_Point_" + std::to_string(k + 1));
        path.child(Node(point_ids.back(), "Point_" + std::to_string(k + 1)).at(route[k]));
    }
    add_game_component(path, "Path2",
                       {{"isDebug", false}, {"Radius", 2}, {"pointA", id_refs(point_ids)}}, notes);

    Node bus(id, id);
    bus.tag(game::tags::public_);
    bus.at(route[0], {0, start_heading(route), 0});
    bus.add(component("Rigidbody", {{"is_kinematic", true}}));
    bus.add(box({2.5f, 3.0f, 10.0f}, {0, 1.6f, 0}));
    bus.add(visuals::model("bus"));
    add_game_component(
        bus, "VehicleFollowing",
        {{"path", id_ref(path_id)}, {"speed", num(speed)}, {"mass", 5}, {"isLooping", true}},
        notes);
    add_game_component(bus, "Props_Collision", {}, notes, {"Props"});
    return {std::move(path), std::move(bus)};
}

// The road surface: a crossing where two roads meet, and one stretched straight tile for each
// road between two crossings, laid along z (or turned to run along x).
Node build_roads() {
    Node roads("Roads", "Roads");
    const float between = kPitch - 2 * kRoadHalf;
    for (int a = 0; a < kRoads; ++a) {
        for (int b = 0; b < kRoads; ++b) {
            const std::string n = std::to_string(a) + "_" + std::to_string(b);
            roads.child(visuals::dressing("Crossing_" + n, "road_crossing",
                                          {road(a), 0.01f, road(b)},
                                          {2 * kRoadHalf, 0, 2 * kRoadHalf}, 0, false));
            if (b + 1 == kRoads) continue;
            const float mid = (road(b) + road(b + 1)) / 2;
            roads.child(visuals::dressing("Road_NS_" + n, "road_straight", {road(a), 0.01f, mid},
                                          {2 * kRoadHalf, 0, between}, 0, false));
            roads.child(visuals::dressing("Road_EW_" + n, "road_straight", {mid, 0.01f, road(a)},
                                          {2 * kRoadHalf, 0, between}, 90, false));
        }
    }
    return roads;
}

// What a block looks like: a kerbed pavement over its whole footprint and four buildings of
// the block's styles, no taller than its collider, so a round that passes over a roof meets
// nothing there.
Node build_buildings() {
    Node all("Buildings", "Buildings");
    constexpr float kQuarter = kBlockHalf / 2.0f;
    constexpr float kFootprint = kBlockHalf - 4.0f;  // 2 m of pavement each side
    const float heights[4] = {1.0f, 0.8f, 0.65f, 0.9f};
    for (int j = 0; j < kRoads - 1; ++j) {
        for (int i = 0; i < kRoads - 1; ++i) {
            const std::string n = std::to_string(i) + "_" + std::to_string(j);
            const glm::vec3 c = block_centre(i, j);
            Node block("", "Block_Look_" + n);
            block.at(c);
            block.child(visuals::dressing("Pavement", "sidewalk", {0, 0, 0},
                                          {2 * kBlockHalf, 0, 2 * kBlockHalf}, 0, false));
            if (i == kStationI && j == kStationJ) {
                all.child(std::move(block));
                continue;
            }
            const float h = block_height(i, j);
            for (int q = 0; q < 4; ++q) {
                const float x = (q % 2 ? 1.0f : -1.0f) * kQuarter;
                const float z = (q / 2 ? 1.0f : -1.0f) * kQuarter;
                const int style = 1 + (i * 3 + j * 5 + q * 2) % 6;
                const float tall = h * heights[(i + j + q) % 4];
                block.child(visuals::dressing("Building_" + std::to_string(q + 1),
                                              "building_0" + std::to_string(style), {x, 0.2f, z},
                                              {kFootprint, tall, kFootprint}, 90.0f * (q % 4)));
            }
            all.child(std::move(block));
        }
    }
    return all;
}

}  // namespace

Node build_city() {
    Node city_root("City", "City");
    const float extent = road(kRoads - 1) + kRoadHalf;  // the outer roads' outer edges
    Node ground("Ground", "Ground");
    ground.at({0, -0.5f, 0}).add(box({2 * extent + 24, 1, 2 * extent + 24}));
    ground.child(visuals::dressing("Ground_Look", "ground", {0, 0.5f, 0},
                                   {2 * extent + 24, 0, 2 * extent + 24}, 0, false));
    city_root.child(std::move(ground));
    city_root.child(build_roads());

    Node walls("City_Walls", "City_Walls");
    const float w = extent + 2.0f, len = 2 * extent + 8;
    walls.child(wall("Wall_North", {0, 0, w}, {len, 6, 4}));
    walls.child(wall("Wall_South", {0, 0, -w}, {len, 6, 4}));
    walls.child(wall("Wall_East", {w, 0, 0}, {4, 6, len}));
    walls.child(wall("Wall_West", {-w, 0, 0}, {4, 6, len}));
    city_root.child(std::move(walls));

    Node blocks("Blocks", "Blocks");
    for (int j = 0; j < kRoads - 1; ++j) {
        for (int i = 0; i < kRoads - 1; ++i) {
            if (i == kStationI && j == kStationJ) continue;  // the police station's block
            blocks.child(wall("Block_" + std::to_string(i) + "_" + std::to_string(j),
                              block_centre(i, j),
                              {2 * kBlockHalf, block_height(i, j), 2 * kBlockHalf}));
        }
    }
    city_root.child(std::move(blocks));
    city_root.child(build_buildings());
    return city_root;
}

std::string delivery_point_id(int level) {
    return "Finish_Point_" + std::to_string(level);
}
std::string jail_figure_id(int biker) {
    return "Gangster_InJail_" + std::to_string(biker);
}
std::string traffic_car_id(int number) {
    return "Traffic_Car_" + std::to_string(number);
}
std::string public_vehicle_id(int number) {
    return "Public_Vehicle_" + std::to_string(number);
}

Node build_police_station(Notes& notes) {
    // Everything below is placed relative to the block's centre; north is +z. The building
    // fills the north part, the fenced yard the south part, its gate faces the road. A side
    // gate west of it lets the briefing officer out to the police car's door.
    Node station("police_station", "Police_Station");
    station.at(block_centre(kStationI, kStationJ));
    station.child(
        wall("Station_Building", {0, 0, 17}, {48, 10, 22})
            .child(visuals::dressing("Station_Look", "station", {0, -5, 0}, {48, 12.5f, 23.6f},
                                     180)));  // its entrance faces the yard
    station.child(wall("Yard_Fence_West", {-29.75f, 0, -12}, {0.5f, 2, 36}));
    station.child(wall("Yard_Fence_East", {29.75f, 0, -12}, {0.5f, 2, 36}));
    const float side_gate_half = 1.0f;
    const float west_end = -30.0f, gate_west = -8.0f;
    const float a = kSideGateX - side_gate_half, b = kSideGateX + side_gate_half;
    station.child(wall("Yard_Fence_South_West", {(west_end + a) / 2, 0, kYardFrontZ},
                       {a - west_end, 2, 0.5f}));
    station.child(wall("Yard_Fence_South_Middle", {(b + gate_west) / 2, 0, kYardFrontZ},
                       {gate_west - b, 2, 0.5f}));
    station.child(wall("Yard_Fence_South_East", {19, 0, kYardFrontZ}, {22, 2, 0.5f}));

    // The gate leaves slide aside behind the fence when their state machines are switched on,
    // which happens when the police car first drives into the volume in front of the gate.
    // The volume reaches out over the near half of the road, so the gate is open before the
    // car gets there, and into the yard, so it stays open while the car passes.
    std::vector<std::string> leaves;
    for (const auto& [name, x] : {std::pair{"Gate_Left", -4.0f}, std::pair{"Gate_Right", 4.0f}}) {
        const glm::vec3 closed{x, 1, kYardFrontZ};
        const glm::vec3 open{x * 3, 1, kYardFrontZ};
        Json keys = Json::array();
        keys.push_back({{"time", 0}, {"position", vec(closed)}});
        keys.push_back({{"time", 0.5}, {"position", vec(open)}});
        Node leaf(name, name);
        leaf.at(closed);
        leaf.add(box({8, 2, 0.3f}));
        leaf.child(Node("", "Gate_Look").at({-4, -1, 0}).add(visuals::model("station_gate")));
        leaf.add(component("Animator",
                           {{"controller", "station_gate"},
                            {"current_state", "open"},
                            {"bools", Json::array({{{"name", "close"}, {"value", false}}})},
                            {"tracks", Json::array({{{"state", "open"}, {"keys", keys}}})}},
                           false));
        station.child(std::move(leaf));
        leaves.emplace_back(name);
    }
    Node gate_trigger =
        trigger_volume("Gate_Trigger", "Gate_Trigger", {16, 3, 12}, {0, 1.5f, 0}).at({0, 0, -32});
    add_game_component(gate_trigger, "Gate_Check", {{"gates", id_refs(leaves)}}, notes);
    station.child(std::move(gate_trigger));

    // The lock-up against the building's front, in the yard's north-east corner.
    Node lockup("Lockup", "Lockup");
    lockup.child(wall("Lockup_Wall_West", {16, 0, 3}, {0.3f, 3, 6}));
    lockup.child(wall("Lockup_Wall_East", {24, 0, 3}, {0.3f, 3, 6}));
    lockup.child(wall("Lockup_Bars", {18, 0, 0}, {4, 3, 0.2f}));
    Node door("lockupdooranim", "Lockup_Door");
    door.at({25.5f, 1.5f, 0});
    Json keys = Json::array();
    keys.push_back({{"time", 0}, {"position", vec({25.5f, 1.5f, 0})}});
    keys.push_back({{"time", 1.5}, {"position", vec({22, 1.5f, 0})}});
    door.add(component("Animator",
                       {{"controller", "lockup_door"},
                        {"current_state", "close"},
                        {"tracks", Json::array({{{"state", "close"}, {"keys", keys}}})}},
                       false));
    lockup.child(std::move(door));
    for (int b = 1; b <= kMaxBikers; ++b) {
        lockup.child(Node(jail_figure_id(b), jail_figure_id(b))
                         .inactive()
                         .at({15.5f + 1.5f * static_cast<float>(b), 0, 3.5f}, {0, 180, 0})
                         .add(visuals::model("pedestrian_0" + std::to_string(1 + b % 3))));
    }
    lockup.child(Node("winCam", "winCam")
                     .inactive()
                     .at({20, 2.5f, -10}, {8, 0, 0})
                     .add(component("Camera", {{"field_of_view", 50}, {"depth", 2}})));
    station.child(std::move(lockup));

    // One delivery point per chase level, all at the building's front at the far end of the
    // yard, over 30 m from where the car starts: child 0 carries the station's minimap icon,
    // child 1 is the "finish" trigger the police car drives into.
    Node points("Delivery_Points", "Delivery_Points");
    for (int level = 0; level < kChaseLevels; ++level) {
        const std::string n = std::to_string(level);
        Node point(delivery_point_id(level), delivery_point_id(level));
        point.inactive().at({0, 0, 2});
        point.child(Node("", "Station_Marker_" + n)
                        .add(component("MinimapItem", {{"icon", "police_station"},
                                                       {"color", vec({0.2f, 0.4f, 1})},
                                                       {"size", 1.5},
                                                       {"turns", false}})));
        point.child(
            trigger_volume("", "Finish_" + n, {10, 3, 8}, {0, 1.5f, 0}).tag(game::tags::finish));
        points.child(std::move(point));
    }
    station.child(std::move(points));
    return station;
}

Node build_street_props() {
    static const char* const kPropModels[3] = {"cone", "barrel", "bin"};
    // Cones and bins at the kerbs, resting as kinematic bodies until a car knocks them.
    Node props("Street_Props", "Street_Props");
    int n = 0;
    for (int i : {1, 2, 4, 5}) {
        for (int j : {1, 3, 4}) {
            ++n;
            Node prop("", "Prop_" + std::to_string(n));
            prop.tag(game::tags::props);
            prop.at({road(i) + 5.2f, 0, road(j) + 14.0f});
            prop.add(component("Rigidbody", {{"is_kinematic", true}, {"mass", 20}}));
            prop.add(box({0.6f, 1, 0.6f}, {0, 0.55f, 0}));
            prop.add(visuals::model(kPropModels[n % 3]));
            const bool metal = n % 3 == 1;  // the barrel strikes sparks, the rest break up
            prop.add(visuals::emitter(
                {.look = metal ? "sparks" : "debris",
                 .color = metal ? glm::vec3(1, 0.8f, 0.3f) : glm::vec3(0.9f, 0.45f, 0.1f),
                 .count = 10,
                 .lifetime = 0.8f,
                 .gravity = 9.8f,
                 .on_contact = true}));
            props.child(std::move(prop));
        }
    }
    return props;
}

Node build_environment(int index) {
    const bool day = index == 0;
    Node env(day ? "Environment_Day" : "Environment_Night",
             day ? "Environment_Day" : "Environment_Night");
    env.active(day);
    if (day) {
        env.child(Node("", "Sun").at({0, 200, 0}, {50, -30, 0}).add(visuals::sun()));
    } else {
        Node lamps("", "Street_Lamps");
        int n = 0;
        for (int j = 1; j < kRoads - 1; j += 2) {
            for (int i = 1; i < kRoads - 1; i += 2) {
                lamps.child(
                    Node("", "Lamp_" + std::to_string(++n))
                        .at({road(i) + kRoadHalf + 0.5f, 0, road(j) + kRoadHalf + 0.5f},
                            {0, 225, 0})  // the arm reaches over the crossing
                        .add(visuals::model("street_lamp"))
                        .child(Node("", "Lamp_Light")
                                   .at({0, 5.9f, 1.75f})
                                   .add(visuals::point_light({1, 0.8f, 0.5f}, 2.5f, 18, "night"))));
            }
        }
        env.child(std::move(lamps));
        env.child(Node("", "Moon")
                      .at({0, 200, 0}, {60, 140, 0})
                      .add(component("Light", {{"kind", "directional"},
                                               {"color", vec({0.55f, 0.65f, 1})},
                                               {"intensity", 0.25},
                                               {"shines", "night"},
                                               {"casts_shadows", true}})));
    }
    // Scenery of the demo level's streets in this light.
    const glm::vec3 demo = block_centre(4, 3);
    env.child(Node(day ? "Env_Demo_Day" : "Env_Demo_Night", day ? "Env_Demo_Day" : "Env_Demo_Night")
                  .at({demo.x, 0, demo.z}));
    return env;
}

Node build_extra_environment() {
    Node extra("Extra_Env", "Extra_Env");
    const glm::vec3 park = block_centre(0, 5);
    for (int t = 0; t < 4; ++t) {
        extra.child(
            Node("", "Tree_" + std::to_string(t + 1))
                .at({park.x - 20 + 13.0f * static_cast<float>(t), 0, road(6) - kRoadHalf - 2})
                .add(visuals::model(t % 2 ? "tree_02" : "tree_01")));
    }
    return extra;
}

Node build_environment_heli() {
    // The chase-mode scenery on the station roof: its helipad and a parked helicopter.
    const glm::vec3 roof = block_centre(kStationI, kStationJ) + glm::vec3(0, 10, 17);
    Node env("Environment_Heli", "Environment_Heli");
    env.child(Node("", "Helipad").at(roof));
    env.child(
        Node("", "Parked_Heli")
            .at(roof + glm::vec3(0, 0.1f, 0), {0, 30, 0})
            .add(visuals::model("heli_body"))
            .child(Node("", "Parked_Rotor").at({0, 2, 0}).add(visuals::model("heli_main_rotor"))));
    return env;
}

Node build_traffic(Notes& notes) {
    Node traffic_root("trafic", "Traffic");
    const Loop loops[] = {{0, 4, 1, 1}, {1, 0, 2, 1}, {4, 4, 2, 2},
                          {0, 1, 1, 2}, {5, 1, 1, 1}, {2, 4, 2, 1}};
    int n = 0;
    for (const Loop& loop : loops) traffic_root.child(traffic_car(++n, loop, 8.0f, true, notes));
    // Cars let into the streets one by one after the level starts; hidden until then.
    Node release("traffic", "Traffic_Release");
    const Loop later[] = {{1, 3, 1, 1}, {3, 4, 1, 1}, {0, 0, 1, 1}, {5, 4, 1, 1}, {2, 0, 1, 1}};
    std::vector<std::string> released;
    for (const Loop& loop : later) {
        release.child(traffic_car(++n, loop, 8.0f, false, notes));
        released.push_back(traffic_car_id(n));
    }
    add_game_component(release, "Traffic_Activation", {{"Traffic", id_refs(released)}}, notes);
    traffic_root.child(std::move(release));

    // Buses on loops of their own, away from the station's front road.
    Node buses("Public_Vehicles", "Public_Vehicles");
    const Loop bus_loops[] = {{1, 2, 1, 1}, {4, 1, 1, 1}};
    int b = 0;
    for (const Loop& loop : bus_loops) {
        auto [path, bus] = public_vehicle(++b, loop, 9.0f, notes);
        buses.child(std::move(path));
        buses.child(std::move(bus));
    }
    traffic_root.child(std::move(buses));
    return traffic_root;
}

Node build_pedestrians() {
    // Walkers along the kerbs, 2 m out so their rounded corners stay off the blocks; they
    // carry no bodies, so nothing stops for them.
    Node people("peoples", "Pedestrians");
    const Loop loops[] = {{0, 3, 1, 1}, {2, 2, 1, 1}, {4, 1, 1, 1},
                          {1, 5, 1, 1}, {5, 3, 1, 1}, {3, 5, 1, 1}};
    int n = 0;
    for (const Loop& loop : loops) {
        const std::vector<glm::vec3> route = lane_route(loop, 4.0f);
        Json points = Json::array();
        for (const glm::vec3& p : route) points.push_back(vec(p));
        ++n;
        people.child(Node("", "Pedestrian_" + std::to_string(n))
                         .at(route[0], {0, start_heading(route), 0})
                         .add(visuals::model("pedestrian_0" + std::to_string(1 + n % 3)))
                         .add(component("SplineMover",
                                        {{"points", points},
                                         {"loop_duration", num(route_length(route, true) / 1.4f)},
                                         {"loops", 0},
                                         {"closed", true},
                                         {"play_on_start", true}})));
    }
    return people;
}

std::string soldier_id(int number) {
    return "Soldier_" + std::to_string(number);
}

Node build_soldiers(Notes& notes) {
    // Soldiers standing against the block faces of east-west roads, 5.5 m from the centre
    // line: 2.5 m clear of the biker and traffic lanes (3 m either side of it) and away
    // from the station's road, so nothing is routed through them. Each stands on a
    // kinematic body so the police car's contact reaches its soldierhi, and keeps its
    // ragdoll as an inactive child the contact copies in its place.
    struct Post {
        int i, j;    // the block whose face the soldier stands against
        bool south;  // its south face (on road j) or its north face (on road j + 1)
    };
    const Post posts[] = {{0, 5, true},  {5, 5, true},  {1, 1, true},
                          {5, 0, false}, {0, 3, false}, {2, 4, true}};
    Node soldiers("Soldiers", "Soldiers");
    int n = 0;
    for (const Post& post : posts) {
        ++n;
        const float z = post.south ? road(post.j) + 5.5f : road(post.j + 1) - 5.5f;
        Node ragdoll(soldier_id(n) + "_Ragdoll", "Soldier_Ragdoll_" + std::to_string(n));
        ragdoll.inactive();
        ragdoll.add(component("Rigidbody", {{"mass", 8}}));
        ragdoll.add(box({0.5f, 0.4f, 1.7f}, {0, 0.2f, 0}));
        ragdoll.child(
            Node("", "Fallen").at({0, 0.2f, -0.85f}, {90, 0, 0}).add(visuals::model("soldier")));
        Node soldier(soldier_id(n), "Soldier_" + std::to_string(n));
        soldier.at({block_centre(post.i, post.j).x, 0, z}, {0, post.south ? 180.0f : 0.0f, 0});
        soldier.add(component("Rigidbody", {{"is_kinematic", true}, {"mass", 80}}));
        soldier.add(box({0.6f, 1.8f, 0.6f}, {0, 0.9f, 0}));
        soldier.add(visuals::model("soldier"));
        add_game_component(soldier, "soldierhi", {{"ragdoll", id_ref(ragdoll.id())}}, notes,
                           {"spawned"});
        soldier.child(std::move(ragdoll));
        soldiers.child(std::move(soldier));
    }
    return soldiers;
}

}  // namespace scenegen
