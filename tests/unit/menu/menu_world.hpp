#pragma once
// A hand-built "Main Menu": every panel and camera of the main menu as a plain object, the
// four level panels with 12, 12, 10 and 10 level buttons (each with its lock overlay as a
// child), the mode panel with its tiles, and the live background with 10 cars and 4
// helicopters. Objects start as the scene file has them: panels, stores and the title off,
// the tile locks on. An ad manager on its own object leaves a line per ad call.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/registry.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/store/progress_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/frontend/Live_Env.hpp"
#include "game/register_game.hpp"
#include "kits/analytics/analytics.hpp"

namespace menu_test {

inline int get(std::string_view key) {
    return engine::store().get_int(key);
}
inline void put(std::string_view key, int value) {
    engine::store().set_int(key, value);
}

// A level panel: its buttons, each with its lock as the only child.
struct LevelPanel {
    engine::SceneObject* panel = nullptr;
    std::vector<engine::Button*> buttons;
    std::vector<engine::SceneObject*> locks;
};

// The live background's parts: 10 cars with a sound, a follow camera and smoke each, and
// 4 helicopters with a sound.
struct Background {
    engine::SceneObject* root = nullptr;
    Live_Env* live = nullptr;
    std::vector<engine::SceneObject*> cars, helis, cams, smoke;
    engine::SceneObject* point1 = nullptr;
    engine::SceneObject* point2 = nullptr;

    engine::SceneObject* shown_car() const {
        for (auto* c : cars)
            if (c->active_self()) return c;
        return nullptr;
    }
    static int active_count(const std::vector<engine::SceneObject*>& list) {
        return static_cast<int>(
            std::count_if(list.begin(), list.end(), [](auto* o) { return o->active_self(); }));
    }
};

class MenuWorld : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool registered = (game::register_types(), true);
        (void)registered;
        engine::reset_process();
        engine::Logger::get().set_echo(false);
        engine::set_store(engine::ProgressStore::in_memory());
        engine::random_seed(7);
        world = std::make_unique<engine::Engine>();
        world->set_build_list({"Splash", "Main Menu", "Game Play"});
        world->set_scene_loader([this](engine::Engine&, const std::string& scene) {
            loads.push_back(scene);
            return true;
        });
        world->enter_scene("Main Menu");
    }
    void TearDown() override {
        world.reset();
        engine::reset_process();
        engine::set_store(engine::ProgressStore::in_memory());
        engine::Logger::get().set_echo(true);
    }

    engine::SceneObject* make(const std::string& name, bool active,
                              engine::SceneObject* parent = nullptr) {
        engine::SceneObject* o = world->create_object(name, parent);
        o->set_active(active);
        return o;
    }

    // A panel of `count` level buttons, each bound to `operation` with its index.
    LevelPanel level_panel(const std::string& name, int count, const std::string& component,
                           const std::string& operation, engine::SceneObject* target) {
        LevelPanel p;
        p.panel = make(name, false);
        for (int i = 0; i < count; ++i) {
            engine::SceneObject* b = make(name + " level " + std::to_string(i), true, p.panel);
            auto* button = b->add_component<engine::Button>();
            button->on_click.push_back(
                engine::Binding{target, component, operation, engine::Value(i)});
            p.buttons.push_back(button);
            p.locks.push_back(make("lock", true, b));
        }
        return p;
    }

    static std::vector<engine::ObjectRef> refs(const std::vector<engine::SceneObject*>& objects) {
        return {objects.begin(), objects.end()};
    }

    // Runs frames of `dt` until game time has advanced by `seconds`.
    void run(double seconds, double dt = 0.01) {
        const double until = world->time() + seconds - 1e-9;
        while (world->time() < until) world->frame(dt);
    }

    // The background on `live_menu`, with `cars` cars (10 in the menu) and 4 helicopters;
    // the drive runs from (0, 0, 40) to (0, 0, 5).
    Background background(bool active, int cars = 10) {
        Background b;
        b.root = make("live_menu", active);
        b.point1 = make("point1", true, b.root);
        b.point1->set_position({0.0f, 0.0f, 40.0f});
        b.point2 = make("point2", true, b.root);
        b.point2->set_position({0.0f, 0.0f, 5.0f});
        for (int i = 0; i < cars; ++i) {
            engine::SceneObject* car = make("car " + std::to_string(i), false, b.root);
            car->add_component<engine::AudioSource>()->loop = true;
            b.cars.push_back(car);
            b.cams.push_back(make("car cam", false, car));
            b.smoke.push_back(make("smoke", false, car));
        }
        for (int i = 0; i < 4; ++i) {
            engine::SceneObject* heli = make("heli " + std::to_string(i), false, b.root);
            heli->add_component<engine::AudioSource>()->loop = true;
            b.helis.push_back(heli);
        }
        b.live = b.root->add_component<Live_Env>();
        b.live->cars = refs(b.cars);
        b.live->helis = refs(b.helis);
        b.live->car_cam = refs(b.cams);
        b.live->smoke = refs(b.smoke);
        b.live->point1 = b.point1;
        b.live->point2 = b.point2;
        return b;
    }

    std::vector<std::string> lines() { return engine::Logger::get().since(cursor); }
    bool logged(const std::string& line) {
        const auto got = lines();
        return std::find(got.begin(), got.end(), line) != got.end();
    }
    // The ad calls logged since the cursor, in order.
    std::vector<std::string> ad_calls() {
        std::vector<std::string> out;
        for (const std::string& l : lines()) {
            if (l.rfind("AllAdsFunctions.", 0) == 0) out.push_back(l.substr(16));
        }
        return out;
    }
    void mark() {
        cursor = engine::Logger::get().next_sequence();
        kits::analytics::take_events();
    }

    std::unique_ptr<engine::Engine> world;
    std::vector<std::string> loads;
    std::uint64_t cursor = engine::Logger::get().next_sequence();
};

}  // namespace menu_test
