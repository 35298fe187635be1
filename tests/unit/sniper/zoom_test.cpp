// The scope's zoom slider: shown only while the gun is zoomed, its whole steps become the
// gun's zoom level index, and a value between steps keeps the last whole one.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/ui/slider.hpp"
#include "game/camera/zoom_in_out.hpp"
#include "game/register_game.hpp"
#include "kits/weapon/sniper_gun.hpp"

namespace {

class Zoom : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static const bool registered = (game::register_types(), true);
        (void)registered;
    }
    void SetUp() override {
        engine::reset_process();
        engine::Logger::get().set_echo(false);
        world.begin_build();
        gun = world.create_object("Gun")->add_component<kits::SniperGun>();
        slider = world.create_object("ZoomSlider")->add_component<engine::Slider>();
        slider->max_value = 5.0f;
        slider->value = 3.0f;  // left where the last level put it
        scope = world.create_object("Scope")->add_component<zoom_in_out>();
        scope->zoomer = slider;
        world.end_build();
    }
    void TearDown() override {
        engine::Logger::get().set_echo(true);
        engine::reset_process();
    }
    void frame() { world.frame(engine::Engine::fixed_step); }

    engine::Engine world;
    kits::SniperGun* gun = nullptr;
    engine::Slider* slider = nullptr;
    zoom_in_out* scope = nullptr;
};

TEST_F(Zoom, TheSliderStartsAtZeroAndShowsOnlyWhileZoomed) {
    frame();
    EXPECT_EQ(slider->value, 0.0f);
    EXPECT_EQ(gun->zoomIndex, 0);
    EXPECT_FALSE(slider->object()->active_self());

    gun->ZoomIn();
    frame();
    EXPECT_TRUE(slider->object()->active_self());
    gun->ZoomOut();
    frame();
    EXPECT_FALSE(slider->object()->active_self());
}

TEST_F(Zoom, WholeStepsSetTheZoomAndValuesBetweenKeepTheLast) {
    frame();
    gun->ZoomIn();
    // Slider value, then the step the gun holds after the frame.
    const struct {
        float slider;
        int step;
    } moves[] = {{1.0f, 1}, {2.0f, 2}, {2.5f, 2}, {3.0f, 3}, {5.0f, 5},  {4.75f, 5},
                 {4.0f, 4}, {0.0f, 0}, {0.5f, 0}, {3.5f, 0}, {4.999f, 0}};
    for (const auto& move : moves) {
        slider->set_value(move.slider);
        frame();
        EXPECT_EQ(scope->value, move.step) << "slider " << move.slider;
        EXPECT_EQ(gun->zoomIndex, move.step) << "slider " << move.slider;
    }
}

TEST_F(Zoom, TheStepIsWrittenEveryFrameOverOtherWriters) {
    frame();
    slider->set_value(4.0f);
    frame();
    gun->zoomIndex = 1;  // someone else's write
    frame();
    EXPECT_EQ(gun->zoomIndex, 4);
}

}  // namespace
