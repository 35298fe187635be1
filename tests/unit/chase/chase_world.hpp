#pragma once
// A small chase world built by hand: the mission director with the objects its arrest and
// delivery steps touch, the police car with its controller, bikers laid out as the crash
// handlers expect (rider with a Crash clip, a part that disappears, a minimap icon), and one
// delivery point per chase level. Contacts and triggers are injected as the physics world
// would deliver them, so every test controls exactly when each one happens (nothing here has
// a collider, so the physics world itself reports nothing).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/device/device.hpp"
#include "engine/media/animation.hpp"
#include "engine/physics/contact_dispatch.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/store/progress_store.hpp"
#include "engine/ui/text.hpp"
#include "game/actors/chase/Police_Controller.hpp"
#include "game/actors/chase/crash_handlers.hpp"
#include "game/core/Keys.hpp"
#include "game/core/Modes.hpp"
#include "game/mission/GameManager.hpp"
#include "game/register_game.hpp"
#include "kits/analytics/analytics.hpp"
#include "kits/minimap/minimap_item.hpp"

namespace chase_test {

using engine::SceneObject;

struct Biker {
    SceneObject* object = nullptr;
    SceneObject* rider = nullptr;  // child 0, with the Animation
    SceneObject* body = nullptr;   // child 1, hidden at the crash
    kits::MinimapItem* icon = nullptr;
    engine::ObjectRef handle;  // reads empty once the biker is removed
};

class ChaseWorld : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static const bool registered = (game::register_types(), true);
        (void)registered;
        kits::analytics::set_events_file("");
    }
    void SetUp() override {
        engine::reset_process();
        engine::set_store(engine::ProgressStore::in_memory());
        engine::Logger::get().set_echo(false);
        log_cursor = engine::Logger::get().next_sequence();
    }
    void TearDown() override {
        engine::Logger::get().set_echo(true);
        engine::reset_process();
    }

    // Chase by day at `level`; the objects of the director and the police car. Bikers and
    // other actors are added between begin() and finish().
    void begin(int level) {
        engine::store().set_int(game::keys::mode, game::mode::chase_day);
        engine::store().set_int(game::keys::Simulation_lvl, level);
        engine.begin_build();

        SceneObject* hud = engine.create_object("Director");
        blackScreen = engine.create_object("blackScreen", hud);
        blackScreen->set_active(false);
        instructions = engine.create_object("After_Arrest_Instructions", hud);
        instructions->set_active(false);
        instruction_text =
            engine.create_object("text", instructions)->add_component<engine::Text>();
        counter = engine.create_object("Arrested_Gangsters", hud)->add_component<engine::Text>();
        statarrows = engine.create_object("statarrows", hud);
        endarrows = engine.create_object("endarrows", hud);
        endarrows->set_active(false);
        missionIsComplete = engine.create_object("missionIsComplete", hud);
        missionIsComplete->set_active(false);

        director = hud->add_component<GameManager>();
        director->blackScreen = blackScreen;
        director->After_Arrest_Instructions = instructions;
        director->after_Arrest_Instruction = instruction_text;
        director->Arrested_Gangsters = counter;
        director->statarrowsObj = statarrows;
        director->endarrowsObj = endarrows;
        director->missionIsComplete = missionIsComplete;
        director->Simulation_Gangsters = {1, 1, 1, 2, 2, 3, 3, 3, 4, 4, 5, 5};
        for (int i = 0; i < 12; ++i) {
            // A delivery point: child 0 the station's minimap item, child 1 the finish trigger.
            SceneObject* point = engine.create_object("Finish" + std::to_string(i));
            point->set_active(false);
            engine.create_object("marker", point)->add_component<kits::MinimapItem>();
            SceneObject* trigger = engine.create_object("finish", point);
            trigger->set_tag("finish");
            stations.push_back(point);
            director->Finish_points_Simulation.emplace_back(point);
        }

        car = engine.create_object("PoliceCar");
        car->set_tag("Player");
        car_body = car->add_component<engine::Rigidbody>();
        arrest_scene = engine.create_object("ArrestScene");
        figures = {engine.create_object("gangster0", arrest_scene),
                   engine.create_object("gangster1", arrest_scene)};
        police = car->add_component<Police_Controller>();
        police->Arrested_Animations = arrest_scene;
        police->gangsters = {figures[0], figures[1]};
    }

    // A biker tagged `tag` carrying a crash handler of the class `handler`.
    Biker biker(const std::string& tag, const engine::TypeInfo& handler) {
        Biker b;
        b.object = engine.create_object("Biker_" + tag);
        b.object->set_tag(tag);
        b.rider = engine.create_object("rider", b.object);
        auto* animation = b.rider->add_component<engine::Animation>();
        animation->clips = {engine::AnimationClip{"Ride", 1.0f, {}},
                            engine::AnimationClip{"BikerFall", 1.0f, {}}};
        b.body = engine.create_object("bike", b.object);
        engine.create_object("mainPoint", b.object);
        b.icon = b.object->add_component<kits::MinimapItem>();
        b.object->add_component<engine::Rigidbody>()->set_is_kinematic(true);
        engine::Component* h = b.object->add_component(handler);
        std::string error;
        EXPECT_TRUE(handler.field("Crash")->set(h, engine::Value("BikerFall"), error)) << error;
        b.handle = b.object;
        return b;
    }
    template <class H>
    Biker biker(const std::string& tag) {
        return biker(tag, engine::type_of<H>());
    }
    // The handler's "brought_down" as the console reads it.
    static bool brought_down(const engine::Component& handler) {
        return handler.type().field("brought_down")->get(&handler).as_bool();
    }

    // Brings the world to life and runs its first frame. What the director says about the
    // parts of the scene this world leaves out is not looked at.
    void finish() {
        engine.end_build();
        engine.frame(engine::Engine::fixed_step);
        log_cursor = engine::Logger::get().next_sequence();
    }

    // Runs whole frames until game time reaches `t`.
    void run_to(double t) {
        while (engine.time() + 1e-9 < t) engine.frame(engine::Engine::fixed_step);
    }
    void run_for(double seconds) { run_to(engine.time() + seconds); }

    void ram(SceneObject* other) {
        engine::dispatch_contact(*car, *other, true);
        engine::dispatch_contact(*car, *other, false);
    }

    std::vector<std::string> errors() {
        std::vector<std::string> out;
        for (std::string& line : engine::Logger::get().since(log_cursor))
            if (line.rfind("error: ", 0) == 0) out.push_back(std::move(line));
        return out;
    }
    std::vector<std::string> lines() { return engine::Logger::get().since(log_cursor); }

    bool frozen() const { return car_body->is_kinematic(); }
    static bool playing_crash(const Biker& b) {
        return b.rider->get_component<engine::Animation>()->is_playing("BikerFall");
    }

    engine::Engine engine;
    engine::PhysicsWorld physics{engine};
    std::uint64_t log_cursor = 0;

    GameManager* director = nullptr;
    SceneObject *blackScreen = nullptr, *instructions = nullptr, *statarrows = nullptr,
                *endarrows = nullptr, *missionIsComplete = nullptr;
    engine::Text *instruction_text = nullptr, *counter = nullptr;
    std::vector<SceneObject*> stations;
    SceneObject* car = nullptr;
    engine::Rigidbody* car_body = nullptr;
    SceneObject* arrest_scene = nullptr;
    std::vector<SceneObject*> figures;
    Police_Controller* police = nullptr;
};

inline constexpr const char* text_remaining = "Well Chased , Find & Capture The Remaining";
inline constexpr const char* text_last = "Good Job, Well Done, Now Go To POLICE STATION";

}  // namespace chase_test
