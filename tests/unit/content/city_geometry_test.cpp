// The city as the physics world sees it: every route the scene authors (bikers, traffic,
// pedestrians) and every spawn point lies on open road, with no building, wall or fence
// above it, and the bikers keep clear of the spot where the police car starts.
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
    for (const json* o : scene.all) {
        const json* mover = SceneIndex::component(*o, "SplineMover");
        if (!mover || o->value("name", "") == "controlRoomPoliceOfficer") continue;
        ++routes;
        const json& points = (*mover)["fields"]["points"];
        for (std::size_t k = 0; k < points.size(); ++k) {
            const glm::vec3 p = vec_of(points[k]);
            const glm::vec3 q = vec_of(points[(k + 1) % points.size()]);
            EXPECT_EQ(scenery_above(p), "") << o->value("name", "") << " point " << k;
            EXPECT_EQ(scenery_above((p + q) * 0.5f), "")
                << o->value("name", "") << " after point " << k;
            EXPECT_TRUE(on_ground(p)) << o->value("name", "") << " point " << k;
        }
    }
    EXPECT_GT(routes, 66);
}

TEST_F(CityGeometry, SpawnPointsAreOnTheRoadAndClearOfEveryBikerRoute) {
    for (int level = 0; level < 12; ++level) {
        const std::string id = "Spawn_Point_" + std::to_string(level);
        const glm::vec3 spawn = vec_of(scene.at(id)["transform"]["position"]);
        EXPECT_EQ(scenery_above(spawn), "") << id;
        EXPECT_TRUE(on_ground(spawn)) << id;
        for (const json* o : scene.all) {
            const std::string tag = o->value("tag", "");
            if (tag.rfind("bike", 0) != 0 && tag != "demobike") continue;
            for (const json& point :
                 (*SceneIndex::component(*o, "SplineMover"))["fields"]["points"]) {
                const glm::vec3 d = vec_of(point) - spawn;
                ASSERT_GT(std::hypot(d.x, d.z), 10.0f)
                    << o->value("name", "") << " rides past " << id;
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
