// The city as the physics world sees it: every route the scene authors (bikers, traffic,
// public vehicles, pedestrians) and every spawn point lies on open road, with no building,
// wall or fence above it, and no route passes the spot where the police car starts.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scenefile/scene_library.hpp"
#include "game/register_game.hpp"
#include "scene_index.hpp"

using namespace engine;

namespace {

using content_test::SceneIndex;
using nlohmann::json;

glm::vec3 vec_of(const json& v) {
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// Every authored route by the name of what follows it: spline movers' points, and the
// point objects of the paths that public vehicles follow.
std::vector<std::pair<std::string, std::vector<glm::vec3>>> routes_of(const SceneIndex& scene) {
    std::vector<std::pair<std::string, std::vector<glm::vec3>>> out;
    for (const json* o : scene.all) {
        std::vector<glm::vec3> points;
        if (const json* mover = SceneIndex::component(*o, "SplineMover")) {
            for (const json& p : (*mover)["fields"]["points"]) points.push_back(vec_of(p));
        } else if (const json* path = SceneIndex::component(*o, "Path2")) {
            // The points are children of the path, which stands at the origin.
            for (const json& p : (*path)["fields"]["pointA"])
                points.push_back(
                    vec_of(scene.at(p.get<std::string>().substr(1))["transform"]["position"]));
        } else {
            continue;
        }
        out.emplace_back(o->value("name", ""), std::move(points));
    }
    return out;
}

class CityGeometry : public ::testing::Test {
protected:
    void SetUp() override {
        game::register_types();
        reset_process();
        library.install(engine);
        ASSERT_TRUE(library.load(engine, "Game Play"));
        engine.frame(0.02);
    }
    void TearDown() override { reset_process(); }

    // The scenery (anything below "City" but its ground, or the station) a vertical ray
    // through the point meets, by name; empty when the point is open road.
    std::string scenery_above(glm::vec3 p) {
        for (const RayHit& hit : world.raycast_all({p.x, 60, p.z}, {0, -1, 0}, 70,
                                                   PhysicsWorld::all_layers, TriggerMode::ignore)) {
            const std::string root = hit.root->name();
            if ((root == "City" && hit.object->name() != "Ground") || root == "Police_Station")
                return hit.object->name();
        }
        return "";
    }
    bool on_ground(glm::vec3 p) {
        for (const RayHit& hit : world.raycast_all({p.x, 60, p.z}, {0, -1, 0}, 70,
                                                   PhysicsWorld::all_layers, TriggerMode::ignore))
            if (hit.object->name() == "Ground") return true;
        return false;
    }

    Engine engine;
    PhysicsWorld world{engine};
    SceneLibrary library{POLICE_TEST_CONTENT_DIR};
    SceneIndex scene{content_test::game_play_file()};
};

TEST_F(CityGeometry, BlocksAndTheStationStandInTheWayOfRays) {
    // Sanity of the probe itself: the middle of a block and the station building are not road.
    EXPECT_EQ(scenery_above({-180, 0, -180}), "Block_0_0");
    EXPECT_EQ(scenery_above({36, 0, -19}), "Station_Building");
    EXPECT_EQ(scenery_above({0, 0, 0}), "");
    const auto across =
        world.raycast({0, 1, -100}, {1, 0, 0}, 40, PhysicsWorld::all_layers, TriggerMode::ignore);
    ASSERT_TRUE(across.has_value());
    EXPECT_NEAR(across->distance, 6.0f, 0.01f) << "the kerb is half a road from the centre line";
}

TEST_F(CityGeometry, EveryRouteRunsOnOpenRoad) {
    int routes = 0;
    for (const auto& [name, points] : routes_of(scene)) {
        if (name == "controlRoomPoliceOfficer") continue;  // runs out of the station's yard
        ++routes;
        for (std::size_t k = 0; k < points.size(); ++k) {
            const glm::vec3 p = points[k];
            const glm::vec3 q = points[(k + 1) % points.size()];
            EXPECT_EQ(scenery_above(p), "") << name << " point " << k;
            EXPECT_EQ(scenery_above((p + q) * 0.5f), "") << name << " after point " << k;
            EXPECT_TRUE(on_ground(p)) << name << " point " << k;
        }
    }
    EXPECT_GT(routes, 66 + 11 + 2) << "bikers, traffic cars, public vehicles";
}

// The car waits at its spawn point through the briefing: nothing that moves by itself may
// ride through it. 8 m from a lane's centre line keeps a bus's flank off the car's.
TEST_F(CityGeometry, SpawnPointsAreOnTheRoadAndClearOfEveryRouteButTheOfficers) {
    const auto routes = routes_of(scene);
    for (int level = 0; level < 12; ++level) {
        const std::string id = "Spawn_Point_" + std::to_string(level);
        const glm::vec3 spawn = vec_of(scene.at(id)["transform"]["position"]);
        EXPECT_EQ(scenery_above(spawn), "") << id;
        EXPECT_TRUE(on_ground(spawn)) << id;
        for (const auto& [name, points] : routes) {
            if (name == "controlRoomPoliceOfficer") continue;  // it runs to the car
            for (std::size_t k = 0; k < points.size(); ++k) {
                const glm::vec2 a{points[k].x, points[k].z};
                const glm::vec2 b{points[(k + 1) % points.size()].x,
                                  points[(k + 1) % points.size()].z};
                const glm::vec2 p{spawn.x, spawn.z};
                const float t =
                    glm::clamp(glm::dot(p - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
                ASSERT_GT(glm::length(p - (a + (b - a) * t)), 8.0f)
                    << name << " passes " << id << " after its point " << k;
            }
        }
    }
}

TEST_F(CityGeometry, BikersOfALevelStartApart) {
    for (const json* level : scene.all) {
        const std::string id = level->value("id", "");
        if (id.rfind("Simulation_Level_", 0) != 0 && id.rfind("Shooting_Level_", 0) != 0) continue;
        std::vector<glm::vec3> starts;
        for (const json* c : SceneIndex::children(*level))
            if (c->value("tag", "").find("bike") != std::string::npos)
                starts.push_back(vec_of((*c)["transform"]["position"]));
        for (std::size_t a = 0; a < starts.size(); ++a)
            for (std::size_t b = a + 1; b < starts.size(); ++b)
                EXPECT_GT(glm::length(starts[a] - starts[b]), 10.0f)
                    << id << " bikers " << a << " and " << b;
    }
}

}  // namespace
