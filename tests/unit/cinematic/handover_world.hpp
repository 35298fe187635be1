#pragma once
// A small hand-built "Game Play" for the officer's hand-over: the officer with TriggerScriptF
// and its Animator, the car's two doors with disabled Animators, the two trigger volumes,
// and the director's objects that CinematicView switches.
//
// The director component sits on an inactive object and is published by hand: its own
// creation hooks would set up a whole mission, which these tests do not need. Its siren
// AudioSource is on the same object, as in the scene, so its enabled flag is what we read.
//
// Steps that switch objects or enable components are recorded, in order, by small recorders
// (an object's activation hooks, and Camera/Canvas kinds that note their own enabling).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/media/animator.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/media/camera.hpp"
#include "engine/physics/contact_dispatch.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/store/progress_store.hpp"
#include "engine/ui/canvas.hpp"
#include "game/camera/TriggerScriptF.hpp"
#include "game/mission/GameManager.hpp"

namespace cinematic_test {

inline std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

// Notes when its object is switched on or off.
struct Recorder : engine::Component {
    void on_enable() override { journal().push_back(object()->name() + " on"); }
    void on_disable() override { journal().push_back(object()->name() + " off"); }
};
struct RecordingCamera : engine::Camera {
    void on_enable() override { journal().push_back("camera on"); }
};
struct RecordingCanvas : engine::Canvas {
    void on_enable() override { journal().push_back("minimap on"); }
};

class HandOverWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine::reset_process();
        engine::Logger::get().set_echo(false);
        engine::set_store(engine::ProgressStore::in_memory());
        journal().clear();

        engine.begin_build();
        director_object = engine.create_object("GameManager");
        director_object->set_active(false);
        director = director_object->add_component<GameManager>();
        siren = director_object->add_component<engine::AudioSource>();
        siren->set_enabled(false);

        director->blackScreen = shown_later("blackScreen");
        director->gameplay_simulation = shown_later("gameplay_simulation");
        director->gameplay = shown_later("gameplay");
        director->demo_cam() = recorded("demo_cam");
        director->instructionoffPanel = recorded("instructionoffPanel");

        engine::SceneObject* rig = engine.create_object("Main_Camera");
        engine::SceneObject* arm = engine.create_object("arm", rig);
        engine.create_object("spare", rig);
        camera = engine.create_object("chase", arm)->add_component<RecordingCamera>();
        camera->set_enabled(false);
        director->Main_Camera = rig;

        engine::SceneObject* map = engine.create_object("Mini_Map");
        engine.create_object("tracker", map);
        minimap = engine.create_object("display", map)->add_component<RecordingCanvas>();
        minimap->set_enabled(false);
        director->Mini_Map = map;

        left_door = door("LeftDoor");
        right_door = door("RightDoor");

        officer_object = recorded("officer");
        officer_animator = officer_object->add_component<engine::Animator>();
        officer = officer_object->add_component<TriggerScriptF>();
        officer->leftdoor = left_door->object();
        officer->rightdoor = right_door->object();
        officer->gamemanagerRef = director_object;
        officer->policemanItself = officer_object;

        door_volume = engine.create_object("by_the_car");
        door_volume->set_tag("policeofficertrig");
        end_volume = engine.create_object("end_of_the_way");
        end_volume->set_tag("disablePoliceman");
    }

    void TearDown() override {
        engine::Logger::get().set_echo(true);
        engine::reset_process();
    }

    // Brings the scene to life and runs its first frame.
    void finish() {
        engine.end_build();
        GameManager::instance = director;
        engine.frame(engine::Engine::fixed_step);
        journal().clear();
        log_cursor = engine::Logger::get().next_sequence();
    }

    // One frame that ends exactly at game time t (t at or after now).
    void frame_to(double t) { engine.frame(t - engine.time()); }
    void run_for(double seconds, double step = engine::Engine::fixed_step) {
        const double end = engine.time() + seconds;
        while (engine.time() + 1e-9 < end) engine.frame(step);
    }

    // Frames of real time that a paused game lets pass without moving game time.
    void hold_frames(int count) {
        for (int i = 0; i < count; ++i) engine.frame(engine::Engine::fixed_step);
    }

    void enter(engine::SceneObject* volume) {
        engine::dispatch_trigger(*volume, *officer_object, true);
    }

    std::vector<std::string> errors() { return engine::Logger::get().since(log_cursor); }

    engine::SceneObject* recorded(const std::string& name) {
        engine::SceneObject* o = engine.create_object(name);
        o->add_component<Recorder>();
        return o;
    }
    engine::SceneObject* shown_later(const std::string& name) {
        engine::SceneObject* o = recorded(name);
        o->set_active(false);
        return o;
    }
    engine::Animator* door(const std::string& name) {
        auto* animator = engine.create_object(name)->add_component<engine::Animator>();
        animator->set_enabled(false);
        return animator;
    }

    engine::Engine engine;
    engine::PhysicsWorld physics{engine};
    engine::SceneObject* director_object = nullptr;
    GameManager* director = nullptr;
    engine::AudioSource* siren = nullptr;
    RecordingCamera* camera = nullptr;
    RecordingCanvas* minimap = nullptr;
    engine::Animator* left_door = nullptr;
    engine::Animator* right_door = nullptr;
    engine::SceneObject* officer_object = nullptr;
    engine::Animator* officer_animator = nullptr;
    TriggerScriptF* officer = nullptr;
    engine::SceneObject* door_volume = nullptr;
    engine::SceneObject* end_volume = nullptr;
    std::uint64_t log_cursor = 0;
};

}  // namespace cinematic_test
