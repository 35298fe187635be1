// The two loading screens on hand-built panels: their pace in each scene, the counter's
// label, the ring's passes and which scene each asks for. Scene changes are recorded by a
// loader that only names the new scene, so the screens outlive the loads they ask for.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/frontend/Splash.hpp"
#include "game/frontend/Splash_New.hpp"
#include "game/mission/GameManager.hpp"
#include "game/register_game.hpp"

namespace {

class LoadingScreens : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool registered = (game::register_types(), true);
        (void)registered;
        engine::reset_process();
        engine::Logger::get().set_echo(false);
        world = std::make_unique<engine::Engine>();
        world->set_build_list({"Splash", "Main Menu", "Game Play"});
        world->set_scene_loader([this](engine::Engine& e, const std::string& scene) {
            loads.push_back(scene);
            scene_name = scene;
            (void)e;
            return true;
        });
    }
    void TearDown() override {
        world.reset();
        engine::reset_process();
    }

    // An inactive panel in `scene` with a ring and a counter label under it.
    engine::SceneObject* make_panel(const std::string& scene) {
        // Naming the scene without loading anything: nothing is made yet to unload.
        world->enter_scene(scene);
        panel = world->create_object("loadingScreen");
        panel->set_active(false);
        label = world->create_object("number", panel)->add_component<engine::Text>();
        return panel;
    }
    Splash* make_splash(const std::string& scene) {
        make_panel(scene);
        slider = world->create_object("circle", panel)->add_component<engine::Slider>();
        slider->max_value = 1.01f;
        lading = world->create_object("lading", panel);
        auto* s = panel->add_component<Splash>();
        s->circle = slider;
        s->number = label;
        s->lading = lading;
        return s;
    }
    Splash_New* make_splash_new(const std::string& scene) {
        make_panel(scene);
        ring = world->create_object("circle", panel)->add_component<engine::Image>();
        ring->set_fill_amount(0.0f);
        auto* s = panel->add_component<Splash_New>();
        s->circle = ring;
        s->number = label;
        return s;
    }

    // Runs frames of 5 ms until game time has advanced by `seconds`.
    void run(double seconds) {
        const double until = world->time() + seconds - 1e-9;
        while (world->time() < until) world->frame(0.005);
    }
    void run_to(double time) {
        while (world->time() < time) world->frame(0.005);
    }
    std::vector<std::string> lines() { return engine::Logger::get().since(cursor); }
    int count_of(const std::string& line) {
        const auto got = lines();
        return static_cast<int>(std::count(got.begin(), got.end(), line));
    }

    std::unique_ptr<engine::Engine> world;
    std::vector<std::string> loads;
    std::string scene_name;
    engine::SceneObject* panel = nullptr;
    engine::SceneObject* lading = nullptr;
    engine::Text* label = nullptr;
    engine::Slider* slider = nullptr;
    engine::Image* ring = nullptr;
    std::uint64_t cursor = engine::Logger::get().next_sequence();
};

// In the menu the counter shows 1% after 0.03 s and 100% after 3.00 s, and "Game Play" is
// asked for 3.53 s after the panel opens.
TEST_F(LoadingScreens, MenuCountsEvery30MsAndLoadsPlay) {
    Splash* s = make_splash("Main Menu");
    panel->set_active(true);
    EXPECT_FALSE(lading->active_self());
    run(0.025);
    EXPECT_EQ(label->text, "");
    run(0.01);
    EXPECT_EQ(label->text, "1%");
    EXPECT_NEAR(slider->value, 0.01f, 1e-6f);
    run(2.96);
    EXPECT_EQ(label->text, "99%");
    run(0.01);
    EXPECT_EQ(label->text, "100%");
    run(0.52);
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(count_of("loading complete"), 2);  // the counter, then the ring
    run(0.015);
    EXPECT_EQ(loads, std::vector<std::string>{"Game Play"});
    EXPECT_EQ(label->text, "100%");
    EXPECT_EQ(s->num, 101);
    EXPECT_NEAR(slider->value, 1.01f, 1e-6f);
}

TEST_F(LoadingScreens, SplashInFirstSceneOnlyWaitsThenLoadsMenuByName) {
    Splash* s = make_splash("Splash");
    panel->set_active(true);
    run(4.995);
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(s->num, 0);
    EXPECT_EQ(label->text, "");
    EXPECT_EQ(slider->value, 0.0f);
    run(0.01);
    EXPECT_EQ(loads, std::vector<std::string>{"Main Menu"});
}

TEST_F(LoadingScreens, UnknownSceneDoesNothing) {
    Splash* s = make_splash("Garage");
    panel->set_active(true);
    run(8.0);
    EXPECT_EQ(s->num, 0);
    EXPECT_EQ(label->text, "");
    EXPECT_TRUE(loads.empty());

    // Past 100 elsewhere, the load step names no scene but still says it ran.
    s->num = 100;
    s->loadingnum();
    run(0.6);
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(count_of("menu loaded"), 1);
}

TEST_F(LoadingScreens, LadingIsHiddenOnEachOpeningAndShownOnRequest) {
    Splash* s = make_splash("Main Menu");
    panel->set_active(true);
    EXPECT_FALSE(lading->active_self());
    s->loading_true();
    EXPECT_TRUE(lading->active_self());
    panel->set_active(false);
    panel->set_active(true);
    EXPECT_FALSE(lading->active_self());
}

// In play the next scene follows the director's one-shot requests: the first set one, in
// the order home, next, replay, is cleared and decides.
TEST_F(LoadingScreens, PlayFollowsTheFirstSetRequest) {
    struct Case {
        bool home, next, replay;
        std::vector<std::string> loads;
        bool home_after, next_after, replay_after;
    };
    const std::vector<Case> cases{
        {true, false, false, {"Main Menu"}, false, false, false},
        {false, true, false, {"Game Play"}, false, false, false},
        {false, false, true, {"Game Play"}, false, false, false},
        {true, false, true, {"Main Menu"}, false, false, true},
        {true, true, true, {"Main Menu"}, false, true, true},
        {false, true, true, {"Game Play"}, false, false, true},
        {false, false, false, {}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "home " << c.home << ", next " << c.next << ", replay " << c.replay);
        loads.clear();
        Splash* s = make_splash("Game Play");
        GameManager::loadingHome = c.home;
        GameManager::loadingnext = c.next;
        GameManager::loadingReplay = c.replay;
        s->loadscene();
        world->frame(0.005);
        EXPECT_EQ(loads, c.loads);
        EXPECT_EQ(GameManager::loadingHome, c.home_after);
        EXPECT_EQ(GameManager::loadingnext, c.next_after);
        EXPECT_EQ(GameManager::loadingReplay, c.replay_after);
    }
}

// In play the counter runs at 0.06 s a step and, with nothing asked for, stays at 100%.
TEST_F(LoadingScreens, PlayWithoutRequestStaysAtHundred) {
    Splash* s = make_splash("Game Play");
    panel->set_active(true);
    run(0.055);
    EXPECT_EQ(label->text, "");
    run(0.01);
    EXPECT_EQ(label->text, "1%");
    run(8.0);
    EXPECT_EQ(label->text, "100%");
    EXPECT_EQ(s->num, 101);
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(count_of("menu loaded"), 1);
}

struct NewPace {
    const char* scene;
    double ring_step, count_step;
    const char* next;  // the scene asked for after 101 counter steps and 0.5 s
};

class SplashNewPace : public LoadingScreens, public ::testing::WithParamInterface<NewPace> {};

TEST_P(SplashNewPace, RingAndCounterRunAtTheirOwnSteps) {
    const NewPace p = GetParam();
    Splash_New* s = make_splash_new(p.scene);
    s->repaet = 7;
    panel->set_active(true);
    EXPECT_EQ(s->repaet, 0);
    // Three counter steps, and as many ring steps as fit in them.
    run_to(3 * p.count_step + 0.0025);
    EXPECT_EQ(label->text, "3%");
    const int ring_steps = static_cast<int>(3 * p.count_step / p.ring_step + 1e-6);
    EXPECT_NEAR(ring->fill_amount, 0.01f * static_cast<float>(ring_steps), 1e-4f);
    // 100 steps fill the ring; the one after that ends its pass with one line.
    run_to(100 * p.ring_step + 0.0025);
    EXPECT_NEAR(ring->fill_amount, 1.0f, 1e-4f);
    EXPECT_EQ(count_of("loadingcircle"), 0);
    run_to(102 * p.ring_step + 0.0025);
    EXPECT_EQ(count_of("loadingcircle"), 1);
    EXPECT_FLOAT_EQ(ring->drawn_fill(), 1.0f);
    EXPECT_FALSE(s->is_scheduled("loadingcircle"));
    // The load is asked for 0.5 s after the 101st counter step.
    run_to(101 * p.count_step + 0.5 - 0.0025);
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(label->text, "100%");
    run_to(101 * p.count_step + 0.5 + 0.015);
    EXPECT_EQ(loads, std::vector<std::string>{p.next});
}

INSTANTIATE_TEST_SUITE_P(Scenes, SplashNewPace,
                         ::testing::Values(NewPace{"Main Menu", 0.03, 0.03, "Game Play"},
                                           NewPace{"Splash", 0.02, 0.06, "Main Menu"}),
                         [](const auto& info) {
                             return std::string(info.param.scene[0] == 'M' ? "Menu" : "Splash");
                         });

TEST_F(LoadingScreens, SplashNewDoesNothingElsewhere) {
    Splash_New* s = make_splash_new("Garage");
    panel->set_active(true);
    run(7.0);
    EXPECT_EQ(s->num, 0);
    EXPECT_EQ(ring->fill_amount, 0.0f);
}

// The second pass fills an unfinished ring, then empties it and hands over to the third,
// which fills it once more and ends.
TEST_F(LoadingScreens, SplashNewSecondAndThirdPasses) {
    Splash_New* s = make_splash_new("Garage");
    ring->fill_amount = 0.5f;
    s->schedule_repeating("loading_Circle_2nd", 0.02, 0.02);
    run(0.5 * 0.02 * 100 + 0.0025);
    EXPECT_NEAR(ring->fill_amount, 1.0f, 1e-3f);
    EXPECT_EQ(count_of("loadingcircle2"), 0);
    run(0.04);
    EXPECT_EQ(count_of("loadingcircle2"), 1);
    EXPECT_FALSE(s->is_scheduled("loading_Circle_2nd"));
    // Not in one of the three scenes: the third pass is not started.
    EXPECT_FALSE(s->is_scheduled("loading_Circle_3rd"));

    // In play (the panel left closed, so the first pass does not run) it is.
    s = make_splash_new("Game Play");
    ring->fill_amount = 1.0f;
    s->loading_Circle_2nd();
    EXPECT_EQ(ring->fill_amount, 0.0f);
    EXPECT_TRUE(s->is_scheduled("loading_Circle_3rd"));
    run(102 * 0.02);
    EXPECT_GE(ring->fill_amount, 1.0f);
    run(0.05);
    EXPECT_EQ(count_of("loadingcircle3"), 1);
    EXPECT_FALSE(s->is_scheduled("loading_Circle_3rd"));
}

TEST_F(LoadingScreens, ReflectedNamesAreTheScreensOwn) {
    const engine::TypeInfo* splash = engine::TypeRegistry::get().find("Splash");
    const engine::TypeInfo* splash_new = engine::TypeRegistry::get().find("Splash_New");
    ASSERT_NE(splash, nullptr);
    ASSERT_NE(splash_new, nullptr);
    std::vector<std::string> fields, ops;
    for (const auto& f : splash->fields) fields.push_back(f.name);
    for (const auto& o : splash->operations) ops.push_back(o.name);
    EXPECT_EQ(fields, (std::vector<std::string>{"circle", "number", "num", "lading"}));
    EXPECT_EQ(ops, (std::vector<std::string>{"loadnextscene", "loading_true", "loadingcircle",
                                             "loadingnum", "loadscene"}));
    fields.clear();
    ops.clear();
    for (const auto& f : splash_new->fields) fields.push_back(f.name);
    for (const auto& o : splash_new->operations) ops.push_back(o.name);
    EXPECT_EQ(fields, (std::vector<std::string>{"circle", "number", "num", "repaet"}));
    EXPECT_EQ(ops, (std::vector<std::string>{"loadingcircle", "loading_Circle_2nd",
                                             "loading_Circle_3rd", "loadingnum", "loadscene"}));
}

}  // namespace
