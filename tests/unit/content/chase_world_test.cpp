// Chase levels of the generated scene as the running game sees them: the briefing announces
// the bikers each level holds, the car starts clear of the gate and far from the delivery
// point, routes last long enough to wrap, every actor's references are bound, and the
// bikers' rays find the police car in front of and behind them.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <glm/glm.hpp>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scenefile/scene_library.hpp"
#include "engine/store/progress_store.hpp"
#include "engine/ui/text.hpp"
#include "game/actors/chase/AIBikeController.hpp"
#include "game/core/Keys.hpp"
#include "game/register_game.hpp"
#include "kits/spline/spline_mover.hpp"

using namespace engine;

namespace {

const std::array<int, 12> kChaseBikers = {1, 1, 1, 2, 2, 3, 3, 3, 4, 4, 5, 5};

// A box collider's footprint on the ground: centre, two half axes.
struct Footprint {
    glm::vec2 centre, axis_x, axis_z;
};
Footprint footprint(const SceneObject& o, const BoxCollider& box) {
    const glm::vec3 c = o.transform_point(box.center());
    const glm::vec3 x = o.right() * (box.size().x * 0.5f);
    const glm::vec3 z = o.forward() * (box.size().z * 0.5f);
    return {{c.x, c.z}, {x.x, x.z}, {z.x, z.z}};
}
// Separating axes of two rectangles: they overlap unless one of the four axes parts them.
bool overlap(const Footprint& a, const Footprint& b) {
    for (glm::vec2 axis : {a.axis_x, a.axis_z, b.axis_x, b.axis_z}) {
        const glm::vec2 n = glm::normalize(axis);
        auto reach = [&](const Footprint& f) {
            return std::abs(glm::dot(f.axis_x, n)) + std::abs(glm::dot(f.axis_z, n));
        };
        if (std::abs(glm::dot(b.centre - a.centre, n)) > reach(a) + reach(b)) return false;
    }
    return true;
}
// Distance from a point to the nearest point of the rectangle (0 inside).
float distance_to(glm::vec2 p, const Footprint& f) {
    const glm::vec2 d = p - f.centre;
    const float hx = glm::length(f.axis_x), hz = glm::length(f.axis_z);
    const float u = glm::dot(d, f.axis_x / hx), v = glm::dot(d, f.axis_z / hz);
    return glm::length(
        glm::vec2(std::max(std::abs(u) - hx, 0.0f), std::max(std::abs(v) - hz, 0.0f)));
}

class ChaseWorld : public ::testing::Test {
protected:
    void SetUp() override {
        game::register_types();
        reset_process();
        Logger::get().set_echo(false);  // the bikers report every sighting
        set_store(ProgressStore::in_memory());
        library.install(engine);
    }
    void TearDown() override {
        Logger::get().set_echo(true);
        reset_process();
    }

    // Loads "Game Play" for chase level `level` by day with the first car and runs the
    // director's first frame and the level's own.
    void start(int level) {
        store().set_int(game::keys::mode, 1);
        store().set_int(game::keys::view, 1);
        store().set_int(game::keys::Simulation_lvl, level);
        store().set_int(game::keys::SelectedCar, 0);
        ASSERT_TRUE(library.load(engine, "Game Play"));
        for (int i = 0; i < 3; ++i) engine.frame(0.02);
    }
    SceneObject* object(const std::string& name) {
        SceneObject* o = engine.find(name);
        EXPECT_NE(o, nullptr) << name;
        return o;
    }
    std::vector<SceneObject*> bikers_of(int level) {
        std::vector<SceneObject*> out;
        SceneObject* root = object("Simulation_Level_" + std::to_string(level));
        if (!root) return out;
        for (SceneObject* c : root->children())
            if (c->get_component<AIBikeController>()) out.push_back(c);
        return out;
    }
    template <class F>
    void each_object(F f) {
        std::vector<SceneObject*> open(engine.roots().begin(), engine.roots().end());
        while (!open.empty()) {
            SceneObject* o = open.back();
            open.pop_back();
            f(*o);
            open.insert(open.end(), o->children().begin(), o->children().end());
        }
    }

    Engine engine;
    PhysicsWorld physics{engine};
    SceneLibrary library{POLICE_TEST_CONTENT_DIR};
};

TEST_F(ChaseWorld, BriefingAnnouncesTheBikersEachLevelReleases) {
    const std::map<std::string, int> words = {{"A Biker ", 1},
                                              {"Two Bikers ", 2},
                                              {"Three Bikers ", 3},
                                              {"Four Bikers ", 4},
                                              {"Five Bikers ", 5}};
    for (int level = 0; level < 12; ++level) {
        start(level);
        SceneObject* briefing = object("instructions");
        ASSERT_NE(briefing, nullptr);
        const std::string text = briefing->get_component<Text>()->text;
        int announced = 0;
        for (const auto& [word, count] : words)
            if (text.find(word) != std::string::npos) announced = count;
        int riding = 0;
        for (SceneObject* b : bikers_of(level)) riding += b->active_in_hierarchy() ? 1 : 0;
        EXPECT_EQ(announced, kChaseBikers[level]) << "level " << level << ": " << text;
        EXPECT_EQ(riding, kChaseBikers[level]) << "level " << level;
    }
}

TEST_F(ChaseWorld, CarStartsInFrontOfTheStationClearOfTheGateAndFarFromItsDelivery) {
    for (int level = 0; level < 12; ++level) {
        start(level);
        SceneObject* car = object("Police_Car_0");
        SceneObject* gate = object("Gate_Trigger");
        SceneObject* station = object("Police_Station");
        SceneObject* finish = object("Finish_" + std::to_string(level));
        ASSERT_TRUE(car && gate && station && finish);
        const glm::vec3 at = car->position();
        const glm::vec3 spawn = object("Spawn_Point_" + std::to_string(level))->position();
        ASSERT_LT(glm::length(glm::vec2(at.x - spawn.x, at.z - spawn.z)), 0.01f)
            << "level " << level << ": the car stands at its spawn point";
        const glm::vec3 front = station->position();
        EXPECT_LT(std::abs(at.x - front.x), 30.0f) << "level " << level << ": beside the station";
        EXPECT_NEAR(at.z, front.z - 36.0f, 6.0f) << "level " << level << ": on its front road";

        const Footprint gate_volume = footprint(*gate, *gate->get_component<BoxCollider>());
        const Footprint delivery = footprint(*finish, *finish->get_component<BoxCollider>());
        std::vector<std::pair<SceneObject*, BoxCollider*>> boxes = {
            {car, car->get_component<BoxCollider>()}};
        for (SceneObject* part : car->children())
            if (auto* box = part->get_component<BoxCollider>()) boxes.emplace_back(part, box);
        ASSERT_EQ(boxes.size(), 2u) << "the car's body and its trigger volume";
        for (const auto& [o, box] : boxes)
            EXPECT_FALSE(overlap(footprint(*o, *box), gate_volume))
                << "level " << level << ": " << o->name() << " starts inside the gate's volume";
        EXPECT_GE(distance_to({at.x, at.z}, delivery), 30.0f) << "level " << level;
    }
}

TEST_F(ChaseWorld, EveryBikersRouteLastsUntilItsTagWraps) {
    start(1);
    int bikers = 0;
    each_object([&](SceneObject& o) {
        if (!o.get_component<AIBikeController>()) return;
        ++bikers;
        const std::optional<float> end = AIBikeController::route_end_position(o.tag());
        ASSERT_TRUE(end.has_value()) << o.name() << " tagged " << o.tag();
        auto* mover = o.get_component<kits::SplineMover>();
        ASSERT_NE(mover, nullptr) << o.name();
        EXPECT_GE(mover->total_duration(), *end) << o.name();
    });
    EXPECT_EQ(bikers, 34 + 32) << "every chase and sniper biker";
}

// Reference fields each actor fills itself while it runs, and so are empty in the scene.
const std::set<std::string> kSetAtRunTime = {"Police_Controller.Props", "Props_Collision.Props"};
const char* const kActorTypes[] = {
    "AIBikeController",   "Gangster_Death",  "Gangster_Death1",    "Gangster_Death2",
    "Gangster_Death3",    "Gangster_Death4", "Gangster_DeathDemo", "Police_Controller",
    "Props_Collision",    "Gate_Check",      "stoptraffic",        "Stop_Traffic_By_Police",
    "Traffic_Activation", "Path2",           "VehicleFollowing",   "TriggerScriptF",
    "Heli_Fans",          "Heli_fans_back",  "rotatewheel"};

TEST_F(ChaseWorld, EveryReferenceOfTheActorsIsBound) {
    start(3);
    std::map<std::string, int> seen;
    for (const char* type : kActorTypes)
        if (TypeRegistry::get().find(type)) seen[type] = 0;
    each_object([&](SceneObject& o) {
        for (const auto& c : o.components()) {
            const TypeInfo& type = c->type();
            auto it = seen.find(type.name);
            if (it == seen.end()) continue;
            ++it->second;
            for (const FieldInfo& f : type.fields) {
                if (f.is_static || f.read_only || kSetAtRunTime.count(type.name + "." + f.name))
                    continue;
                const FieldKind k = f.type.kind;
                const std::string where = object_path(&o) + " " + type.name + "." + f.name;
                if (k == FieldKind::object || k == FieldKind::component) {
                    EXPECT_FALSE(f.get(c.get()).is_null()) << where;
                } else if (k == FieldKind::list && f.type.element &&
                           (f.type.element->kind == FieldKind::object ||
                            f.type.element->kind == FieldKind::component)) {
                    const ValueList list = f.get(c.get()).as_list();
                    EXPECT_FALSE(list.empty()) << where;
                    for (const Value& e : list) EXPECT_FALSE(e.is_null()) << where;
                }
            }
        }
    });
    for (const auto& [type, count] : seen) EXPECT_GT(count, 0) << type << " is in no object";
}

// The police car ahead and a little to the right is seen by one front ray (the biker turns
// round); the turned biker then has it behind and spurts. Both rays pass the car's trigger
// volume before its body, and the rear ones start inside the bike.
TEST_F(ChaseWorld, BikersTurnFromThePoliceCarAheadAndSpurtFromItBehind) {
    for (int level : {0, 10}) {
        start(level);
        SceneObject* car = object("Police_Car_0");
        ASSERT_NE(car, nullptr);
        const std::vector<SceneObject*> bikers = bikers_of(level);
        ASSERT_EQ(static_cast<int>(bikers.size()), kChaseBikers[level]);
        for (SceneObject* b : bikers) {
            auto* ai = b->get_component<AIBikeController>();
            ASSERT_TRUE(ai->forwardMove) << b->name();
            car->set_position(b->position() + b->forward() * 8.0f + b->right() * 2.5f +
                              glm::vec3(0, 0.05f, 0));
            car->set_rotation(b->rotation());
            engine.frame(0.02);  // the car is put there
            engine.frame(0.02);  // one front ray sees it; the biker turns
            EXPECT_TRUE(ai->reverseMove) << "level " << level << " " << b->name();
            engine.frame(0.02);  // a rear ray sees it
            EXPECT_EQ(ai->speedMultiplier, 90.0f) << "level " << level << " " << b->name();
            car->set_position({0, 50, 0});  // high above every biker's rays
            engine.frame(0.02);
        }
    }
}

}  // namespace
