// The helicopter hold (10 s of hover, 25 s of button lock, presses ignored meanwhile) and the
// intro's four cameras, each alone on screen, switched at 2.5, 6.0 and 10.0 s.
#include <gtest/gtest.h>

#include <array>

#include "engine/media/animator.hpp"
#include "engine/ui/button.hpp"
#include "game/actors/sniper/heli_Controller.hpp"
#include "game/actors/sniper/heli_start_Cams.hpp"
#include "sniper_actors.hpp"

namespace sniper_actors_test {
namespace {

class Helicopter : public SniperActors {
protected:
    // The director with its stop button, and a helicopter flying 1 m/s along x for 100 s.
    void build() {
        begin(3);
        button = engine.create_object("stop_helibtn")->add_component<engine::Button>();
        director->stop_helibtn = button->object();
        heli = engine.create_object("Helicopter");
        flight = heli->add_component<engine::Animator>();
        flight->current_state = "Fly";
        flight->tracks = {engine::AnimatorTrack{
            "Fly", false, {{0.0f, {0.0f, 50.0f, 0.0f}, {}}, {100.0f, {100.0f, 50.0f, 0.0f}, {}}}}};
        rig = heli->add_component<heli_Controller>();
        finish();
    }
    // Presses the stop button as a player would: only while it is pressable.
    void press() {
        if (button->interactable) director->stop_Heli();
    }

    engine::Button* button = nullptr;
    engine::SceneObject* heli = nullptr;
    engine::Animator* flight = nullptr;
    heli_Controller* rig = nullptr;
};

TEST_F(Helicopter, PublishesItselfAndStartsFree) {
    heli_Controller::heli_stop = true;  // left over from an earlier level
    build();
    EXPECT_EQ(heli_Controller::instance.get(), rig);
    EXPECT_FALSE(heli_Controller::heli_stop);
}

TEST_F(Helicopter, AHoldHoversTenSecondsAndLocksTheButtonTwentyFive) {
    build();
    run_to(5.0);
    const float before = heli->position().x;
    EXPECT_NEAR(before, 5.0f, 0.1f);
    press();
    EXPECT_TRUE(heli_Controller::heli_stop);
    EXPECT_FALSE(flight->enabled());
    EXPECT_FALSE(button->interactable);

    run_to(14.9);  // hovering where it stopped
    EXPECT_FALSE(flight->enabled());
    EXPECT_FLOAT_EQ(heli->position().x, before);

    run_to(15.1);  // the flight goes on from there, the button stays locked
    EXPECT_TRUE(flight->enabled());
    run_to(20.0);
    EXPECT_NEAR(heli->position().x, before + 5.0f, 0.1f);
    EXPECT_TRUE(heli_Controller::heli_stop);
    EXPECT_FALSE(button->interactable);

    run_to(29.9);
    EXPECT_FALSE(button->interactable);
    run_to(30.1);  // 25 s after the press
    EXPECT_FALSE(heli_Controller::heli_stop);
    EXPECT_TRUE(button->interactable);
}

TEST_F(Helicopter, PressesDuringTheLockChangeNothing) {
    build();
    director->stop_Heli();
    // Calls that reach the rig anyway, while held and while resuming.
    run_to(4.0);
    director->stop_Heli();
    run_to(12.0);
    rig->heli_Pause();
    EXPECT_TRUE(flight->enabled());  // not held a second time
    run_to(24.9);
    EXPECT_TRUE(heli_Controller::heli_stop);
    run_to(25.1);  // the first press's timings, unchanged
    EXPECT_FALSE(heli_Controller::heli_stop);
    EXPECT_FALSE(rig->is_scheduled("heli_Resume"));
    EXPECT_FALSE(rig->is_scheduled("change_Helistop"));

    press();  // free again: a new hold
    EXPECT_FALSE(flight->enabled());
    EXPECT_FALSE(button->interactable);
}

TEST_F(Helicopter, TheIntroShowsEachCameraAloneInTurn) {
    begin(3);
    engine::SceneObject* holder = engine.create_object("Intro");
    auto* intro = holder->add_component<heli_start_Cams>();
    std::array<engine::SceneObject*, 4> cams{};
    for (int i = 0; i < 4; ++i) {
        cams[i] = engine.create_object("cam" + std::to_string(i + 1));
        cams[i]->set_active(i != 0);  // authored the wrong way round: the intro must fix it
    }
    intro->cam1 = cams[0];
    intro->cam2 = cams[1];
    intro->cam3 = cams[2];
    intro->cam4 = cams[3];
    finish();
    EXPECT_EQ(heli_start_Cams::instance.get(), intro);

    const double start = engine.time();
    intro->Animations_Cameras();
    // Which camera is on screen from each moment after the start.
    const struct {
        double from;
        int cam;
    } shots[] = {{0.0, 0}, {2.5, 1}, {6.0, 2}, {10.0, 3}};
    while (engine.time() < start + 14.0) {
        const double t = engine.time() - start;
        // Each shot is scheduled from the frame the one before ran on, and steps of game time
        // add up with rounding: a switch may land up to a frame late for each earlier one.
        int expected = 0;
        bool at_a_switch = false;
        for (const auto& shot : shots) {
            if (t + 1e-6 >= shot.from) expected = shot.cam;
            at_a_switch = at_a_switch || (t > shot.from - 1e-6 && t < shot.from + 0.05);
        }
        int shown = 0;
        for (int i = 0; i < 4; ++i) {
            shown += cams[i]->active_self() ? 1 : 0;
            if (!at_a_switch) {
                EXPECT_EQ(cams[i]->active_self(), i == expected) << "cam" << i + 1 << " at " << t;
            }
        }
        ASSERT_EQ(shown, 1) << "at " << t;
        engine.frame(engine::Engine::fixed_step);
    }
    EXPECT_FALSE(intro->is_scheduled("changecam1"));
    EXPECT_FALSE(intro->is_scheduled("changecam3"));
}

}  // namespace
}  // namespace sniper_actors_test
