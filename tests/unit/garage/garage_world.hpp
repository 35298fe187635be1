#pragma once
// A hand-built garage: a store panel (inactive until a test opens it) with its stage of
// vehicle models, the two scale points, stat card, price and cash labels, page dots, the
// buy and select buttons, the two arrows and the not-enough-cash message. A car store
// gets 14 cars priced 0, 5000, ..., a helicopter store 4 helicopters; which list the
// store browses follows from the stored mode, as in the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/store/progress_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace garage_test {

// The menu's car prices, and its helicopter prices.
inline const std::vector<int> car_prices{0,     5000,  10000, 15000, 20000, 25000, 30000,
                                         40000, 50000, 60000, 70000, 80000, 90000, 100000};
inline const std::vector<int> heli_prices{0, 25000, 50000, 75000};

inline int get(std::string_view key) {
    return engine::store().get_int(key);
}
inline void put(std::string_view key, int value) {
    engine::store().set_int(key, value);
}

// The widgets every garage screen has, built under its panel.
struct Widgets {
    engine::SceneObject* point1 = nullptr;
    engine::SceneObject* point2 = nullptr;
    engine::Image* card = nullptr;
    engine::Text* price = nullptr;
    engine::Text* cash = nullptr;
    engine::Button* buy = nullptr;
    engine::Button* select = nullptr;
    engine::Button* left = nullptr;
    engine::Button* right = nullptr;
    engine::SceneObject* message = nullptr;
};

class GarageWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine::reset_process();
        engine::Logger::get().set_echo(false);
        engine::set_store(engine::ProgressStore::in_memory());
        world = std::make_unique<engine::Engine>();
    }
    void TearDown() override {
        world.reset();
        engine::reset_process();
        engine::set_store(engine::ProgressStore::in_memory());
    }

    // The panel's widgets, with the stage points at scales 0.2 and 1 and positions
    // (10, 0, 0) and (0, 0, 0).
    Widgets build_widgets(engine::SceneObject* panel) {
        Widgets w;
        w.point1 = world->create_object("point1", panel);
        w.point1->set_local_scale(glm::vec3(0.2f));
        w.point1->set_position({10.0f, 0.0f, 0.0f});
        w.point2 = world->create_object("point2", panel);
        w.point2->set_local_scale(glm::vec3(1.0f));
        w.card = world->create_object("card", panel)->add_component<engine::Image>();
        w.price = world->create_object("price", panel)->add_component<engine::Text>();
        w.cash = world->create_object("cash", panel)->add_component<engine::Text>();
        w.buy = world->create_object("buy", panel)->add_component<engine::Button>();
        w.select = world->create_object("select", panel)->add_component<engine::Button>();
        w.left = world->create_object("left", panel)->add_component<engine::Button>();
        w.right = world->create_object("right", panel)->add_component<engine::Button>();
        w.message = world->create_object("notEnoughCash", panel);
        w.message->set_active(false);
        return w;
    }

    // Points the button at an operation of the panel's component, as a scene binding does.
    void bind(engine::Button* button, const char* component, std::string_view operation) {
        button->on_click.push_back(
            engine::Binding{panel, component, std::string(operation), engine::Value()});
    }

    // Runs frames of `dt` until game time has advanced by `seconds`.
    void run(double seconds, double dt = 0.01) {
        const double until = world->time() + seconds - 1e-9;
        while (world->time() < until) world->frame(dt);
    }

    // Console lines written since the test last asked.
    std::vector<std::string> lines() { return engine::Logger::get().since(cursor); }
    bool logged(const std::string& line) {
        const auto got = lines();
        return std::find(got.begin(), got.end(), line) != got.end();
    }

    std::unique_ptr<engine::Engine> world;
    engine::SceneObject* panel = nullptr;
    std::uint64_t cursor = engine::Logger::get().next_sequence();
};

}  // namespace garage_test
