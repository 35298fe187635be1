#pragma once
// The parts of the "Game Play" scene, each built by one file of the generator, and the
// tables they share: the city grid, the level data and the biker routes.
//
// The city is a grid of 6 x 6 blocks between 7 x 7 roads. Road k (k = 0..6) runs along
// x = road(k) and z = road(k); block (i, j) lies between roads i and i + 1 across and
// j and j + 1 along. The police station fills block (3, 2); its yard opens south onto
// road z = road(2), where the police car's spawn points are.
#include <array>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "game/mission/chase_cameras.hpp"
#include "tools/scenegen/scene_nodes.hpp"

namespace scenegen {

// ---- what the parts report back ------------------------------------------------------------
struct Notes {
    std::vector<std::string> lines;  // what is not bound, and why; each said once
    void add(std::string line);
};

using Fields = std::vector<std::pair<std::string, Json>>;

// A component of a game type, with only the fields that type has: the game's types are
// written alongside the scene, so a field the tables name but the type lacks is noted and
// left out, and a type that is not registered yet is left out whole (also noted). Reference
// fields the tables leave unbound are noted too, except those named in `run_time`, which the
// component fills itself while it runs (the last contact, a part found on the first frame).
Json game_component(std::string_view type, const Fields& fields, Notes& notes,
                    const std::vector<std::string>& run_time = {});
// The same, added to `node` when the type is registered.
Node& add_game_component(Node& node, std::string_view type, const Fields& fields, Notes& notes,
                         const std::vector<std::string>& run_time = {});

// ---- physics layers ---------------------------------------------------------------------------
// Trigger volumes sit on a layer of their own that the bikers' sensor rays leave out. A ray
// counts only its nearest hit, so the police car's trigger volume (which wraps its body) or a
// traffic car's stop zone would otherwise hide the police car from every ray that meets it.
inline constexpr int kTriggerLayer = 2;
inline constexpr int kBikerSensorLayers = ~(1 << kTriggerLayer);

// ---- level data ---------------------------------------------------------------------------
inline constexpr int kChaseLevels = 12;
inline constexpr int kSniperLevels = 10;
inline constexpr int kPoliceCars = 14;
inline constexpr int kHelicopters = 4;
inline constexpr int kMaxBikers = 5;
// Bikers of each chase level: one briefing and one live camera each, so the director's table
// of cameras decides.
inline constexpr std::array<int, kChaseLevels> kSimulationGangsters =
    game::chase_cameras::per_level;
inline constexpr std::array<int, kSniperLevels> kShootingGangsters{1, 2, 2, 3, 3, 3, 4, 4, 5, 5};
inline constexpr std::array<int, kChaseLevels> kSimulationTime{300, 300, 150, 180, 180, 210,
                                                               240, 240, 270, 300, 330, 360};
inline constexpr std::array<int, kSniperLevels> kShootingTime{90,  100, 100, 120, 120,
                                                              130, 150, 150, 170, 180};

// The biker AI wraps a route at a fixed position per tag (route seconds); each route is one
// closed loop lasting exactly that long, so the wrap lands where the route began.
float route_end_position(std::string_view tag);

// ---- the city grid -------------------------------------------------------------------------
namespace city {
inline constexpr int kRoads = 7;
inline constexpr float kPitch = 72.0f;      // road centre to road centre
inline constexpr float kRoadHalf = 6.0f;    // half a road's width
inline constexpr float kBlockHalf = 30.0f;  // half a block's width
inline constexpr int kStationI = 3, kStationJ = 2;

inline float road(int k) {
    return -216.0f + kPitch * static_cast<float>(k);
}
inline glm::vec3 block_centre(int i, int j) {
    return {road(i) + kPitch / 2.0f, 0.0f, road(j) + kPitch / 2.0f};
}

// A closed loop along the roads around the blocks i..i+w-1 by j..j+h-1.
struct Loop {
    int i, j, w, h;
};
// The loop's lane `inset` metres inside the road centre lines (negative: outside), with
// rounded corners, starting at the south-west corner and heading east.
std::vector<glm::vec3> lane_route(const Loop& loop, float inset);
float route_length(const std::vector<glm::vec3>& points, bool closed);
// Heading in degrees of the route's start (a heading h faces (sin h, 0, cos h)).
float start_heading(const std::vector<glm::vec3>& points);

// Where the police car starts each chase level: the north kerb of the road in front of the
// station, west of the gate, with its left door at the yard's side gate where the briefing
// officer comes out. Every level starts there, because the officer's run ends at that door.
glm::vec3 spawn_position(int level);
float spawn_heading(int level);
// Station-local places the officer's run and the car's spawn agree on (the station block's
// centre is the origin, north +z): the side gate in the yard's south fence, and that fence.
inline constexpr float kSideGateX = -20.0f;
inline constexpr float kYardFrontZ = -29.75f;
}  // namespace city

// ---- the parts ------------------------------------------------------------------------------
Node build_city();                        // ground, blocks, city walls
Node build_police_station(Notes& notes);  // building, yard, gates, lock-up, delivery points
Node build_street_props();
Node build_environment(int index);  // 0 day, 1 night
Node build_extra_environment();
Node build_environment_heli();
Node build_traffic(Notes& notes);  // traffic cars, their staggered release, public vehicles
Node build_pedestrians();
Node build_soldiers(Notes& notes);     // foot soldiers on the kerbs, with their ragdolls
Node build_chase_mode(Notes& notes);   // police cars, spawn points, the officer, chase levels
Node build_sniper_mode(Notes& notes);  // helicopters, intro cameras, sniper levels
Node build_main_camera();
Node build_canvas(Notes& notes);  // every panel, display and button

// The director's field bindings, in the order its tables give them.
Fields director_fields();

// Ids the parts give objects that the director's arrays list.
std::string police_car_id(int index);
std::string helicopter_id(int index);
std::string chase_level_id(int level);
std::string sniper_level_id(int level);
std::string spawn_point_id(int level);
std::string delivery_point_id(int level);
std::string jail_figure_id(int biker);
std::string traffic_car_id(int number);  // 1-based, as the cars are named
std::string public_vehicle_id(int number);
std::string soldier_id(int number);  // 1-based
// The doors the briefing officer opens, and the crash handler class of a biker tag.
std::string police_car_door_id(int car, bool left);
std::string_view crash_handler_for(std::string_view tag);
// The briefing and live camera of biker `slot` (1-based) of chase level `level`, as the
// director names them ("lvl3_cam2", "livecam2lvl3", "lvl1_cam", "demo_cam", ...).
std::string briefing_camera_name(int level, int slot);
std::string live_camera_name(int level, int slot);

}  // namespace scenegen
