// The shared world of the "Game Play" scene: the street grid with one static box per block
// (so cars stop at walls and the bikers' sensor rays see buildings), the police station
// with its yard, gate, lock-up and delivery points, street props, day and night scenery,
// civilian traffic and pedestrians.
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

glm::vec3 spawn_position(int level) {
    // Two rows of six along the kerbs: the north lane facing east, then the south lane
    // facing west, so no two levels start in the same spot.
    if (level < 6) return {14.0f + 8.0f * static_cast<float>(level), 0.05f, road(kStationJ) + 3.0f};
    return {58.0f - 8.0f * static_cast<float>(level - 6), 0.05f, road(kStationJ) - 3.0f};
}

float spawn_heading(int level) {
    return level < 6 ? 90.0f : 270.0f;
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

// A kinematic car following a loop for ever at `speed`; child 0 is its stop zone ahead.
Node traffic_car(const std::string& name, const Loop& loop, float speed, bool shown) {
    const std::vector<glm::vec3> route = lane_route(loop, -3.0f);
    Node car("", name);
    car.tag(game::tags::trafic).active(shown);
    car.at(route[0], {0, start_heading(route), 0});
    car.add(component("Rigidbody", {{"is_kinematic", true}}));
    car.add(box({1.8f, 1.3f, 4.2f}, {0, 0.75f, 0}));
    Json points = Json::array();
    for (const glm::vec3& p : route) points.push_back(vec(p));
    car.add(component("SplineMover", {{"points", points},
                                      {"loop_duration", num(route_length(route, true) / speed)},
                                      {"loops", 0},
                                      {"closed", true},
                                      {"play_on_start", true}}));
    car.child(Node("", name + "_Zone").add(box({2.0f, 1.2f, 4.0f}, {0, 0.9f, 4.5f}, true)));
    return car;
}

}  // namespace

Node build_city() {
    Node city_root("City", "City");
    const float extent = road(kRoads - 1) + kRoadHalf;  // the outer roads' outer edges
    Node ground("Ground", "Ground");
    ground.at({0, -0.5f, 0}).add(box({2 * extent + 24, 1, 2 * extent + 24}));
    city_root.child(std::move(ground));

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
    return city_root;
}

std::string delivery_point_id(int level) {
    return "Finish_Point_" + std::to_string(level);
}
std::string jail_figure_id(int biker) {
    return "Gangster_InJail_" + std::to_string(biker);
}

Node build_police_station() {
    // Everything below is placed relative to the block's centre; north is +z. The building
    // fills the north part, the fenced yard the south part, its gate faces the road.
    Node station("police_station", "Police_Station");
    station.at(block_centre(kStationI, kStationJ));
    station.child(wall("Station_Building", {0, 0, 17}, {48, 10, 22}));
    station.child(wall("Yard_Fence_West", {-29.75f, 0, -12}, {0.5f, 2, 36}));
    station.child(wall("Yard_Fence_East", {29.75f, 0, -12}, {0.5f, 2, 36}));
    station.child(wall("Yard_Fence_South_West", {-19, 0, -29.75f}, {22, 2, 0.5f}));
    station.child(wall("Yard_Fence_South_East", {19, 0, -29.75f}, {22, 2, 0.5f}));

    // The gate leaves are drawn only: a closed leaf must never keep the car out of the yard.
    // Their state machines stay off until the car first drives up to the gate.
    for (const auto& [name, x] : {std::pair{"Gate_Left", -4.0f}, std::pair{"Gate_Right", 4.0f}}) {
        Node leaf("", name);
        leaf.at({x, 1, -29.75f});
        leaf.add(component("Animator",
                           {{"controller", "station_gate"},
                            {"bools", Json::array({{{"name", "close"}, {"value", false}}})}},
                           false));
        station.child(std::move(leaf));
    }
    station.child(Node("Gate_Trigger", "Gate_Trigger")
                      .at({0, 0, -34})
                      .add(box({16, 3, 8}, {0, 1.5f, 0}, true)));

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
                         .at({15.5f + 1.5f * static_cast<float>(b), 0, 3.5f}, {0, 180, 0}));
    }
    lockup.child(Node("winCam", "winCam")
                     .inactive()
                     .at({20, 2.5f, -10}, {8, 0, 0})
                     .add(component("Camera", {{"field_of_view", 50}, {"depth", 2}})));
    station.child(std::move(lockup));

    // One delivery point per chase level, all in the yard: child 0 carries the station's
    // minimap icon, child 1 is the "finish" trigger the police car drives into.
    Node points("Delivery_Points", "Delivery_Points");
    for (int level = 0; level < kChaseLevels; ++level) {
        const std::string n = std::to_string(level);
        Node point(delivery_point_id(level), delivery_point_id(level));
        point.inactive().at({0, 0, -14});
        point.child(Node("", "Station_Marker_" + n)
                        .add(component("MinimapItem", {{"icon", "police_station"},
                                                       {"color", vec({0.2f, 0.4f, 1})},
                                                       {"size", 1.5},
                                                       {"turns", false}})));
        point.child(Node("", "Finish_" + n)
                        .tag(game::tags::finish)
                        .add(box({10, 3, 8}, {0, 1.5f, 0}, true)));
        points.child(std::move(point));
    }
    station.child(std::move(points));
    return station;
}

Node build_street_props() {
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
        env.child(Node("", "Sun").at({0, 200, 0}, {50, -30, 0}));
    } else {
        Node lamps("", "Street_Lamps");
        int n = 0;
        for (int j = 1; j < kRoads - 1; j += 2) {
            for (int i = 1; i < kRoads - 1; i += 2) {
                lamps.child(Node("", "Lamp_" + std::to_string(++n))
                                .at({road(i) + kRoadHalf + 0.5f, 0, road(j) + kRoadHalf + 0.5f}));
            }
        }
        env.child(std::move(lamps));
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
                .at({park.x - 20 + 13.0f * static_cast<float>(t), 0, road(6) - kRoadHalf - 2}));
    }
    return extra;
}

Node build_environment_heli() {
    // The chase-mode scenery on the station roof: its helipad and a parked helicopter.
    const glm::vec3 roof = block_centre(kStationI, kStationJ) + glm::vec3(0, 10, 17);
    Node env("Environment_Heli", "Environment_Heli");
    env.child(Node("", "Helipad").at(roof));
    env.child(Node("", "Parked_Heli").at(roof + glm::vec3(0, 0.1f, 0), {0, 30, 0}));
    return env;
}

Node build_traffic() {
    Node traffic_root("trafic", "Traffic");
    const Loop loops[] = {{0, 4, 1, 1}, {1, 0, 2, 1}, {4, 4, 2, 2},
                          {0, 1, 1, 2}, {5, 1, 1, 1}, {2, 4, 2, 1}};
    int n = 0;
    for (const Loop& loop : loops)
        traffic_root.child(traffic_car("Traffic_Car_" + std::to_string(++n), loop, 8.0f, true));
    // Cars let into the streets one by one after the level starts; hidden until then.
    Node release("traffic", "Traffic_Release");
    const Loop later[] = {{1, 3, 1, 1}, {3, 4, 1, 1}, {0, 0, 1, 1}, {5, 4, 1, 1}, {2, 0, 1, 1}};
    for (const Loop& loop : later)
        release.child(traffic_car("Traffic_Car_" + std::to_string(++n), loop, 8.0f, false));
    traffic_root.child(std::move(release));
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
        people.child(Node("", "Pedestrian_" + std::to_string(++n))
                         .at(route[0], {0, start_heading(route), 0})
                         .add(component("SplineMover",
                                        {{"points", points},
                                         {"loop_duration", num(route_length(route, true) / 1.4f)},
                                         {"loops", 0},
                                         {"closed", true},
                                         {"play_on_start", true}})));
    }
    return people;
}

}  // namespace scenegen
