#pragma once
// A hand-built settings panel as both scenes hold it: arrows with Buttons, one label object
// per value, the background sound, and the volume slider bound to save_volume by name.
//
// In "Game Play" a real director sits on an inactive object (its own creation would set up a
// whole mission) and is published by hand, with just what its acceleration and sound checks
// touch: the gas pedal, the four acceleration markers and a sniper level's helicopter and
// ambient sources. In "Main Menu" a stand-in live background counts its sound checks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/media/render_settings.hpp"
#include "engine/store/progress_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "game/core/Keys.hpp"
#include "game/frontend/My_Game_Settings.hpp"
#include "game/mission/GameManager.hpp"
#include "game/register_game.hpp"
#include "kits/vehicle/gas_pedal.hpp"
#include "kits/vehicle/vehicle_state.hpp"

namespace settings_test {

// The menu's live background as far as the settings reach it: by name.
struct Live_Env : engine::Component {
    static int checks;
    static int last_sounds;  // "Sounds" as the check saw it
    void vehicles_sound_check() {
        ++checks;
        last_sounds = engine::store().get_int(game::keys::Sounds);
    }
    static void reset() { checks = 0, last_sounds = -1; }
    static void describe(engine::Describe<Live_Env>& d) {
        d.operation("vehicles_sound_check", &Live_Env::vehicles_sound_check)
            .reset(&Live_Env::reset);
    }
};
inline int Live_Env::checks = 0;
inline int Live_Env::last_sounds = -1;

inline void register_once() {
    static const bool done = [] {
        engine::register_type<Live_Env>();  // before the game's, so it wins the name
        game::register_types();
        return true;
    }();
    (void)done;
}

// One stepped choice as the panel holds it.
struct RowParts {
    engine::Button* left = nullptr;
    engine::Button* right = nullptr;
    std::vector<engine::SceneObject*> labels;
};

class SettingsWorld : public ::testing::Test {
protected:
    void SetUp() override {
        register_once();
        engine::reset_process();
        engine::Logger::get().set_echo(false);
        engine::set_store(engine::ProgressStore::in_memory());
    }

    void TearDown() override {
        engine::Logger::get().set_echo(true);
        engine::reset_process();
    }

    engine::ProgressStore& store() { return engine::store(); }

    // Builds the scene, creates everything active and runs the first frame.
    void make(const std::string& scene) {
        log_cursor = engine::Logger::get().next_sequence();
        engine.enter_scene(scene);
        engine.begin_build();
        if (scene == "Game Play") make_director();
        if (scene == "Main Menu") engine.create_object("live_menu")->add_component<Live_Env>();
        panel = make_panel("settings");
        // The director would publish itself on creation, ahead of the panel in scene order.
        if (director && publish_director) GameManager::instance = director;
        engine.end_build();
        engine.frame(engine::Engine::fixed_step);
    }

    // A panel; made while the scene runs it is created once it is wired up.
    My_Game_Settings* make_panel(const std::string& name) {
        engine::SceneObject* root = engine.create_object(name);
        const bool running = !engine.building();
        if (running) root->set_active(false);
        auto* s = root->add_component<My_Game_Settings>();
        graphics = row(root, "graphics", 3, s->Graphics_left, s->Graphics_right, s->Graphics);
        accel = row(root, "accel", 2, s->Accel_left, s->Accel_right, s->Acceleration);
        controls = row(root, "controls", 3, s->Control_left, s->Control_right, s->Controls);
        sounds = row(root, "sounds", 3, s->Sound_left, s->Sound_Right, s->Sounds);
        engine::SceneObject* bg = engine.create_object("background", root);
        background = bg->add_component<engine::AudioSource>();
        background->loop = true;
        s->sound = bg;
        slider = engine.create_object("volume", root)->add_component<engine::Slider>();
        slider->value = 0.5f;  // as authored; the stored volume replaces it
        slider->on_value_changed.push_back(
            engine::Binding{root, "My_Game_Settings", "save_volume", engine::Value()});
        s->Volume = slider;
        if (running) root->set_active(true);
        return s;
    }

    RowParts row(engine::SceneObject* root, const std::string& name, int values,
                 engine::ObjectRef& left, engine::ObjectRef& right,
                 std::vector<engine::ObjectRef>& labels) {
        RowParts parts;
        engine::SceneObject* l = engine.create_object(name + "_left", root);
        engine::SceneObject* r = engine.create_object(name + "_right", root);
        parts.left = l->add_component<engine::Button>();
        parts.right = r->add_component<engine::Button>();
        left = l;
        right = r;
        labels.clear();
        for (int i = 0; i < values; ++i) {
            engine::SceneObject* label = engine.create_object(name + "_" + std::to_string(i), root);
            labels.push_back(label);
            parts.labels.push_back(label);
        }
        return parts;
    }

    void make_director() {
        engine::SceneObject* o = engine.create_object("GameManager");
        o->set_active(false);
        director = o->add_component<GameManager>();
        engine::SceneObject* gas = engine.create_object("Gasbtn");
        pedal = gas->add_component<kits::GasPedal>();
        director->Gasbtn = gas;
        director->autoyes = engine.create_object("autoyes");
        director->autono = engine.create_object("autono");
        director->Simulation_auto = engine.create_object("Simulation_auto");
        director->Simulation_Normal = engine.create_object("Simulation_Normal");
        engine::SceneObject* heli = engine.create_object("heli0");
        rotor = heli->add_component<engine::AudioSource>();
        director->Police_heli = {heli};
        engine::SceneObject* level = engine.create_object("shooting_level0");
        ambient = engine.create_object("ambient", level)->add_component<engine::AudioSource>();
        director->Shooting_levels = {level};
    }

    // The value whose label alone is active, or -1 when not exactly one is.
    static int shown(const RowParts& parts) {
        int found = -1;
        for (std::size_t i = 0; i < parts.labels.size(); ++i) {
            if (!parts.labels[i]->active_self()) continue;
            if (found != -1) return -1;
            found = static_cast<int>(i);
        }
        return found;
    }

    std::vector<std::string> lines() { return engine::Logger::get().since(log_cursor); }

    // No warning or error line since the scene was made.
    void expect_quiet() {
        for (const std::string& line : lines()) {
            EXPECT_NE(line.rfind("warning: ", 0), 0u) << line;
            EXPECT_NE(line.rfind("error: ", 0), 0u) << line;
        }
    }

    engine::Engine engine;
    My_Game_Settings* panel = nullptr;
    RowParts graphics, accel, controls, sounds;
    engine::AudioSource* background = nullptr;
    engine::Slider* slider = nullptr;

    GameManager* director = nullptr;
    bool publish_director = true;
    kits::GasPedal* pedal = nullptr;
    engine::AudioSource* rotor = nullptr;
    engine::AudioSource* ambient = nullptr;
    std::uint64_t log_cursor = 0;
};

}  // namespace settings_test
