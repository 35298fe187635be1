// The window's hands: what a pointer or a key reaches on the interface as it is drawn.
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/register_ui.hpp"
#include "engine/ui/slider.hpp"
#include "host/keys.hpp"
#include "host/pointer.hpp"
#include "host/ui_tree.hpp"
#include "kits/touch/touch_input.hpp"
#include "kits/vehicle/control_button.hpp"
#include "kits/vehicle/register_vehicle.hpp"
#include "kits/vehicle/vehicle_state.hpp"

using namespace engine;

namespace {

// Sends pointer and key events through PointerRouter and Keyboard to a small interface built in
// code, and checks what they reach. Hands lays out one canvas over the whole screen, and the
// buttons it makes write their names into taps. Each event is given a newly computed list of
// elements, so a change of visibility or order counts from the next event on. A press spans
// several calls, down, moves and up, on the same router. Screen points have their origin at the
// bottom left.
constexpr glm::vec2 screen{800.0f, 600.0f};

class Hands : public ::testing::Test {
protected:
    void SetUp() override {
        register_ui_types();
        kits::register_vehicle_types();
        reset_process();
        kits::touch::reset();  // the kit's state is process-wide: no finger left from before
        canvas = world.create_object("Canvas");
        canvas->add_component<Canvas>();
        canvas->add_component<Rect>()->anchor = {0, 0, 1, 1};
    }
    void TearDown() override {
        reset_process();
        kits::touch::reset();
    }

    // A button of 100 x 50 whose bottom-left corner is at `at`; its taps are counted.
    Button* button(const char* name, glm::vec2 at, SceneObject* parent = nullptr) {
        SceneObject* o = world.create_object(name, parent ? parent : canvas);
        auto* r = o->add_component<Rect>();
        // With anchor and pivot at zero, the offset places the lower left corner relative to the
        // parent's. At {100, 100} the button spans 100 to 200 across and 100 to 150 up.
        r->anchor = {0, 0, 0, 0};
        r->pivot = {0, 0};
        r->offset = at;
        r->size = {100, 50};
        o->add_component<Image>();
        auto* b = o->add_component<Button>();
        // The name is kept as a pointer and made into a string at each tap, so the text passed in
        // has to outlive the button; the tests pass literals.
        b->add_listener([this, name] { taps.push_back(name); });
        return b;
    }
    std::vector<host::UiElement> drawn() { return host::ui_elements(world, screen); }
    void tap(glm::vec2 p) {
        pointer.down(drawn(), p);
        pointer.up(drawn(), p);
    }

    Engine world;
    SceneObject* canvas = nullptr;
    host::PointerRouter pointer;
    std::vector<std::string> taps;
};

TEST_F(Hands, ATapInsideAButtonTapsItAndOneOutsideOrOnALockedButtonDoesNot) {
    Button* pause = button("Pause", {100, 100});
    button("Locked", {300, 100})->interactable = false;
    const struct {
        glm::vec2 at;
        std::vector<std::string> taps;
    } cases[] = {
        {{150, 125}, {"Pause"}},  // the middle
        {{100, 100}, {"Pause"}},  // its corner still counts
        {{201, 125}, {}},         // just right of it
        {{350, 125}, {}},         // on the one that is not interactable
    };
    for (const auto& c : cases) {
        taps.clear();
        tap(c.at);
        EXPECT_EQ(taps, c.taps) << c.at.x << ", " << c.at.y;
        EXPECT_FALSE(pause->pressed());
    }
}

TEST_F(Hands, AButtonLooksPressedWhileHeldAndATapThatSlidesOffDoesNotCount) {
    Button* pause = button("Pause", {100, 100});
    pointer.down(drawn(), {150, 125});
    EXPECT_TRUE(pause->pressed());
    // The last argument is the movement since the previous event: {400, 400} less {150, 125}.
    pointer.move(drawn(), {400, 400}, {250, 275});
    EXPECT_FALSE(pause->pressed());
    pointer.up(drawn(), {400, 400});
    EXPECT_TRUE(taps.empty());
}

TEST_F(Hands, WhatIsDrawnOnTopTakesTheTap) {
    button("Below", {100, 100});
    // A later sibling covering it (a panel's picture) is drawn over it and catches the tap.
    SceneObject* panel = world.create_object("Panel", canvas);
    auto* r = panel->add_component<Rect>();
    r->anchor = {0, 0, 1, 1};
    panel->add_component<Image>();
    tap({150, 125});
    EXPECT_TRUE(taps.empty());
    // Hidden, it lets the tap through; a canvas of higher order is drawn over the first one.
    panel->set_active(false);
    SceneObject* overlay = world.create_object("Overlay");
    overlay->add_component<Canvas>()->sort_order = 5;
    overlay->add_component<Rect>()->anchor = {0, 0, 1, 1};
    // Above spans 120 to 220 by 110 to 160, so {150, 125} lies inside both buttons and the drawing
    // order alone decides.
    button("Above", {120, 110}, overlay);
    tap({150, 125});
    EXPECT_EQ(taps, std::vector<std::string>{"Above"});
    // Disabling the Canvas component is enough to take its buttons out of reach; the objects stay
    // active. The taps are not cleared here, so the next check lists both.
    overlay->get_component<Canvas>()->set_enabled(false);
    tap({150, 125});
    EXPECT_EQ(taps, (std::vector<std::string>{"Above", "Below"}));
}

TEST_F(Hands, ASliderFollowsThePointerAcrossIt) {
    SceneObject* o = world.create_object("Zoom", canvas);
    auto* r = o->add_component<Rect>();
    r->anchor = {0, 0, 0, 0};
    r->pivot = {0, 0};
    r->offset = {100, 100};
    r->size = {40, 200};  // taller than wide: bottom to top
    auto* s = o->add_component<Slider>();
    s->max_value = 5;
    s->whole_numbers = true;
    pointer.down(drawn(), {120, 100});
    EXPECT_EQ(s->value, 0.0f);
    // The slider runs from 100 to 300 in height, so 222 is 122 / 200 = 0.61 of the way; times 5
    // that is 3.05, rounded to a whole 3.
    pointer.move(drawn(), {120, 222}, {0, 122});
    EXPECT_EQ(s->value, 3.0f);  // 0.61 of the way: step 3
    // Far above the slider's top the pointer still drives it, and the value stops at the maximum.
    pointer.move(drawn(), {120, 900}, {0, 678});
    EXPECT_EQ(s->value, 5.0f);
    pointer.up(drawn(), {120, 900});
    s->interactable = false;
    // On a live slider this press would set 0, as the first one did; the locked one keeps its 5.
    pointer.down(drawn(), {120, 100});
    EXPECT_EQ(s->value, 5.0f);
}

TEST_F(Hands, ADrivingButtonHoldsItsInputWhileTheFingerIsOnItAndTheTouchKitSeesTheFinger) {
    SceneObject* o = world.create_object("brakebtn", canvas);
    auto* r = o->add_component<Rect>();
    r->anchor = {0, 0, 0, 0};
    r->pivot = {0, 0};
    // No offset is given, so the button sits in the canvas's corner and {50, 50} is its middle.
    r->size = {100, 100};
    o->add_component<kits::ControlButton>()->button = "brake";
    pointer.down(drawn(), {50, 50});
    EXPECT_TRUE(kits::vehicle::button(kits::vehicle::Button::brake));
    EXPECT_TRUE(kits::touch::held());
    EXPECT_EQ(kits::touch::touch_count(), 1);
    pointer.move(drawn(), {60, 50}, {10, 0});
    // Finger movement reaches the touch kit as an axis, scaled per pixel: 10 pixels to the right
    // here.
    EXPECT_FLOAT_EQ(kits::touch::axis("Mouse X"), 10 * host::PointerRouter::axis_per_pixel);
    pointer.up(drawn(), {60, 50});
    EXPECT_FALSE(kits::vehicle::button(kits::vehicle::Button::brake));
    EXPECT_TRUE(kits::touch::released());
    EXPECT_EQ(kits::touch::touch_count(), 0);
}

// ---- keys ----------------------------------------------------------------------------------

TEST_F(Hands, DrivingKeysHoldTheKitsButtonsAndTwoKeysForOneButtonBothCount) {
    host::Keyboard keys;
    const auto gas = [] { return kits::vehicle::button(kits::vehicle::Button::gas); };
    EXPECT_TRUE(keys.key(drawn(), "Up", true));
    EXPECT_TRUE(gas());
    EXPECT_TRUE(keys.key(drawn(), "W", true));
    keys.key(drawn(), "Up", false);
    EXPECT_TRUE(gas());  // W still holds it
    keys.key(drawn(), "W", false);
    EXPECT_FALSE(gas());
    keys.key(drawn(), "Space", true);
    EXPECT_TRUE(kits::vehicle::button(kits::vehicle::Button::handbrake));
    // Space has had no release event at this point; release_all has to let go of whatever is still
    // held.
    keys.release_all();
    EXPECT_FALSE(kits::vehicle::button(kits::vehicle::Button::handbrake));
    // With tilt steering chosen, Left leans the tilt as well.
    kits::vehicle::set_control_mode(kits::vehicle::mode_tilt);
    keys.key(drawn(), "Left", true);
    EXPECT_EQ(kits::touch::tilt(), -1.0f);
    keys.key(drawn(), "Left", false);
    EXPECT_EQ(kits::touch::tilt(), 0.0f);
}

TEST_F(Hands, AKeyTapsTheTopmostShownButtonCarryingItAndNothingElse) {
    Button* pause = button("pause_btn", {0, 0});
    pause->keys = {"P", "Escape"};
    Button* reverse = button("reverse", {0, 100});
    reverse->keys = {"G"};
    Button* neutral = button("neutral_btn", {0, 200});
    neutral->keys = {"N"};
    Button* ok_below = button("ok_below", {0, 300});
    ok_below->keys = {"Return"};
    // Same place and same key as ok_below. The later sibling is drawn on top, so Return taps this
    // one alone.
    Button* ok_on_top = button("ok_on_top", {0, 300});
    ok_on_top->keys = {"Return"};
    host::Keyboard keys;
    // The lower-case g finds the button that carries G, and H, which no button carries, taps
    // nothing.
    const struct {
        const char* key;
        std::vector<std::string> taps;
    } cases[] = {
        {"P", {"pause_btn"}},   {"Escape", {"pause_btn"}}, {"g", {"reverse"}},
        {"N", {"neutral_btn"}}, {"Return", {"ok_on_top"}}, {"H", {}},
    };
    for (const auto& c : cases) {
        taps.clear();
        keys.key(drawn(), c.key, true);
        keys.key(drawn(), c.key, false);
        EXPECT_EQ(taps, c.taps) << c.key;
    }
    // Hidden or locked, the button is not there for the key either.
    pause->object()->set_active(false);
    reverse->interactable = false;
    taps.clear();
    keys.key(drawn(), "P", true);
    keys.key(drawn(), "G", true);
    EXPECT_TRUE(taps.empty());
}

}  // namespace
