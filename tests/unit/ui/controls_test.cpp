// Buttons, sliders and drags as a player reaches them, and the rectangle layout rules.
#include <gtest/gtest.h>

#include "engine/core/registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/drag.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/register_ui.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "ui_test_support.hpp"

using namespace engine;
using ui_test::bind;
using ui_test::journal;
using ui_test::LogWatch;
using ui_test::Probe;
using Journal = std::vector<std::string>;

namespace {

// Gives each test its own engine and an object whose Probe writes every bound call into the
// journal. The journal is shared by all tests and must be emptied first, or entries of an earlier
// test would appear in the comparisons.
class Controls : public ::testing::Test {
protected:
    void SetUp() override {
        register_ui_types();
        register_type<Probe>();
        journal.clear();
        target = engine.create_object("Director");
        target->add_component<Probe>();
    }
    Engine engine;
    SceneObject* target = nullptr;
};

// ---- Button ------------------------------------------------------------------------------

enum class Block { inactive_parent, disabled, not_interactable };

// Each reason blocks the tap at a different level: the parent object, the component, and the
// button's own flag. In each case bindings and listeners must both stay silent, which is why the
// journal and the heard flag are checked separately.
TEST_F(Controls, ATapThatCannotReachTheButtonDoesNothingAndSaysWhy) {
    const struct {
        Block block;
        const char* reason;
    } cases[] = {
        {Block::inactive_parent, "not active in the hierarchy"},
        {Block::disabled, "Button is disabled"},
        {Block::not_interactable, "not interactable"},
    };
    for (const auto& c : cases) {
        SceneObject* panel = engine.create_object("Panel");
        SceneObject* object = engine.create_object("Pause", panel);
        auto* button = object->add_component<Button>();
        button->on_click.push_back(bind(target, "Hit"));
        bool heard = false;
        button->add_listener([&] { heard = true; });
        // Only the parent is switched off, so the button has to look up the hierarchy and not just
        // at its own object.
        if (c.block == Block::inactive_parent) panel->set_active(false);
        if (c.block == Block::disabled) button->set_enabled(false);
        if (c.block == Block::not_interactable) button->interactable = false;

        LogWatch log;
        EXPECT_FALSE(button->click()) << c.reason;
        EXPECT_TRUE(journal.empty()) << c.reason;
        EXPECT_FALSE(heard) << c.reason;
        EXPECT_TRUE(log.saw("click @Panel/Pause: nothing happens")) << c.reason;
        EXPECT_TRUE(log.saw(c.reason)) << c.reason;
        engine.destroy(panel);
    }
}

// The two kinds of receiver share one journal, so a single comparison proves both that each ran
// once and that the bindings came first.
TEST_F(Controls, ATapRunsTheBindingsInOrderThenTheListeners) {
    auto* button = engine.create_object("Ok")->add_component<Button>();
    button->on_click = {bind(target, "Take", 2.5f), bind(target, "Hit")};
    button->add_listener([] { journal.push_back("listener 1"); });
    button->add_listener([] { journal.push_back("listener 2"); });
    EXPECT_TRUE(button->click());
    EXPECT_EQ(journal, (Journal{"Take 2.5", "Hit", "listener 1", "listener 2"}));

    journal.clear();
    // This drops the receivers added from code and leaves the bindings in on_click, so the second
    // tap still produces the first two entries.
    button->remove_all_listeners();
    button->click();
    EXPECT_EQ(journal, (Journal{"Take 2.5", "Hit"}));
}

TEST_F(Controls, ABindingToADestroyedObjectIsReportedAndTheRestStillRun) {
    SceneObject* gone = engine.create_object("Gone");
    gone->add_component<Probe>();
    auto* button = engine.create_object("Ok")->add_component<Button>();
    button->on_click = {bind(gone, "Hit"), bind(target, "Take", 1.0f)};
    engine.destroy(gone);
    // The destroyed object goes away at the end of a frame; without this frame the binding would
    // still find its target.
    engine.frame(0.02);

    LogWatch log;
    // The click counts as done even though one binding could not run, and the failure does not
    // stop the binding after it.
    EXPECT_TRUE(button->click());
    EXPECT_EQ(journal, (Journal{"Take 1"}));
    EXPECT_TRUE(log.saw("target object is gone"));
}

// ---- Slider ------------------------------------------------------------------------------

TEST_F(Controls, SetValueClampsRoundsAndNotifiesOnlyOnChange) {
    // The notified column compares the stored value before and after, not the input: 4 on a slider
    // already at 1 clamps to 1 and nobody is told. With whole numbers 2.4 becomes 2, and the half
    // in 2.5 goes up to 3, not to the even neighbour.
    const struct {
        float min, max;
        bool whole;
        float start, input, expected;
        bool notified;
    } cases[] = {
        {0, 1, false, 0, 0.5f, 0.5f, true},
        {0, 1, false, 0, 1.7f, 1.0f, true},
        {0, 1, false, 0.5f, -3, 0.0f, true},
        {0, 1, false, 1, 4, 1.0f, false},  // clamped to where it already is
        {0, 5, true, 0, 2.4f, 2.0f, true},
        {0, 5, true, 0, 2.5f, 3.0f, true},
        {0, 5, true, 2, 2.3f, 2.0f, false},  // rounds back to the current step
        {0, 5, true, 0, 7.2f, 5.0f, true},
        {-2, 2, false, 0, -0.25f, -0.25f, true},
    };
    for (const auto& c : cases) {
        auto* slider = engine.create_object("Zoom")->add_component<Slider>();
        slider->min_value = c.min;
        slider->max_value = c.max;
        slider->whole_numbers = c.whole;
        // Writing the field directly places the start value without going through set_value, so
        // the count below belongs to the one call under test.
        slider->value = c.start;
        int heard = 0;
        slider->add_listener([&](float) { ++heard; });
        slider->set_value(c.input);
        EXPECT_FLOAT_EQ(slider->value, c.expected) << "input " << c.input;
        EXPECT_EQ(heard, c.notified ? 1 : 0) << "input " << c.input;
    }
}

TEST_F(Controls, ValueChangedBindingsGetTheNewValueUnlessTheyCarryTheirOwn) {
    auto* slider = engine.create_object("Volume")->add_component<Slider>();
    // The first binding has no argument and receives the slider's value, the second keeps its own
    // 9 whatever the slider says, and the third calls a method that takes none.
    slider->on_value_changed = {bind(target, "Take"), bind(target, "Take", 9), bind(target, "Hit")};
    slider->add_listener([](float v) { journal.push_back("listener " + format_number(v)); });
    slider->set_value(0.25f);
    EXPECT_EQ(journal, (Journal{"Take 0.25", "Take 9", "Hit", "listener 0.25"}));

    journal.clear();
    // Skipping the notification does not skip the range: 3 is cut to the default maximum of 1.
    slider->set_value_without_notify(3.0f);
    EXPECT_TRUE(journal.empty());
    EXPECT_FLOAT_EQ(slider->value, 1.0f) << "still clamped";
}

// slide is the player's way in and respects interactable, returning false and leaving the value
// alone when it is off.
TEST_F(Controls, APlayersSlideNeedsAnActiveInteractableSlider) {
    auto* slider = engine.create_object("Volume")->add_component<Slider>();
    slider->interactable = false;
    LogWatch log;
    EXPECT_FALSE(slider->slide(0.8f));
    EXPECT_FLOAT_EQ(slider->value, 0.0f);
    EXPECT_TRUE(log.saw("slide @Volume: nothing happens, its Slider is not interactable"));

    slider->interactable = true;
    EXPECT_TRUE(slider->slide(0.8f));
    EXPECT_FLOAT_EQ(slider->value, 0.8f);
}

TEST_F(Controls, AValueFromTheSceneIsBroughtIntoRangeWhenCreated) {
    // While the build is open the fields are filled in one by one, as from a scene. The range
    // check comes at end_build, when maximum and rounding are both known, so 3.6 becomes 4 and is
    // not cut to the default maximum of 1.
    engine.begin_build();
    auto* slider = engine.create_object("Zoom")->add_component<Slider>();
    slider->max_value = 5;
    slider->whole_numbers = true;
    slider->value = 3.6f;
    engine.end_build();
    EXPECT_FLOAT_EQ(slider->value, 4.0f);
}

// ---- Drags -------------------------------------------------------------------------------

class Dragger : public Component, public DragHandler {
public:
    void on_begin_drag(const PointerEvent& e) override { note("begin", e); }
    void on_drag(const PointerEvent& e) override { note("drag", e); }
    void on_end_drag(const PointerEvent& e) override { note("end", e); }

private:
    // Only the x values are written, position first and delta second, so "drag 14 4" means the
    // pointer is at 14 after moving 4.
    static void note(const char* what, const PointerEvent& e) {
        journal.push_back(std::string(what) + " " + format_number(e.position.x) + " " +
                          format_number(e.delta.x));
    }
};

// dispatch_drag returns the number of handlers it reached. The count of 1 shows that the Probe on
// the same object was passed over, and the two zeros show that an inactive object and a disabled
// handler each suffice to block a drag.
TEST_F(Controls, DragsReachEnabledHandlersOfAnActiveObjectOnly) {
    SceneObject* surface = engine.create_object("Surface");
    surface->add_component<Probe>();  // not a handler: skipped
    auto* dragger = surface->add_component<Dragger>();

    EXPECT_EQ(dispatch_drag(*surface, DragPhase::begin, {{10, 0}, {0, 0}}), 1);
    dispatch_drag(*surface, DragPhase::drag, {{14, 0}, {4, 0}});
    dispatch_drag(*surface, DragPhase::end, {{14, 0}, {0, 0}});
    EXPECT_EQ(journal, (Journal{"begin 10 0", "drag 14 4", "end 14 0"}));

    journal.clear();
    surface->set_active(false);
    EXPECT_EQ(dispatch_drag(*surface, DragPhase::drag, {}), 0);
    // The object is switched on again first, so the next zero can only come from the disabled
    // component.
    surface->set_active(true);
    dragger->set_enabled(false);
    EXPECT_EQ(dispatch_drag(*surface, DragPhase::drag, {}), 0);
    EXPECT_TRUE(journal.empty());
}

// Either component is enough. A DragSurface makes an object receive drags even when nothing on it
// handles them, while an unrelated component does not.
TEST_F(Controls, AnObjectReceivesDragsWithASurfaceOrAHandler) {
    SceneObject* plain = engine.create_object("Plain");
    plain->add_component<Probe>();
    SceneObject* marked = engine.create_object("Marked");
    marked->add_component<DragSurface>();
    SceneObject* handled = engine.create_object("Handled");
    handled->add_component<Dragger>();
    EXPECT_FALSE(receives_drags(*plain));
    EXPECT_TRUE(receives_drags(*marked));
    EXPECT_TRUE(receives_drags(*handled));
}

// ---- Layout and field values -------------------------------------------------------------

TEST_F(Controls, RectanglesResolveInsideTheirParent) {
    // The origin is the bottom-left corner and y grows upwards. An anchor lists min x, min y, max
    // x, max y as fractions of the parent. Where min and max agree on an axis, size applies; where
    // they differ, the rectangle stretches between them.
    const ScreenRect screen{{0, 0}, {800, 600}};
    const struct {
        const char* what;
        glm::vec4 anchor;
        glm::vec2 offset, size, pivot;
        // The top-right row works out as 800 - 90 - 40 = 670 and 600 - 90 - 40 = 470, the 40 being
        // half the size because the pivot is central. The bar stretches to 800 across, while its
        // top edge sits at 600 - 10 and its bottom at 590 - 50 = 540.
        glm::vec2 min, extent;
    } cases[] = {
        {"defaults: centred",
         {0.5f, 0.5f, 0.5f, 0.5f},
         {0, 0},
         {100, 100},
         {0.5f, 0.5f},
         {350, 250},
         {100, 100}},
        {"top-right corner, pulled in",
         {1, 1, 1, 1},
         {-90, -90},
         {80, 80},
         {0.5f, 0.5f},
         {670, 470},
         {80, 80}},
        {"stretched: size unused",
         {0, 0, 1, 1},
         {0, 0},
         {100, 100},
         {0.5f, 0.5f},
         {0, 0},
         {800, 600}},
        {"a bar along the top", {0, 1, 1, 1}, {0, -10}, {100, 50}, {0.5f, 1}, {0, 540}, {800, 50}},
        {"bottom-left pivot", {0, 0, 0, 0}, {20, 30}, {40, 10}, {0, 0}, {20, 30}, {40, 10}},
    };
    for (const auto& c : cases) {
        Rect rect;
        rect.anchor = c.anchor;
        rect.offset = c.offset;
        rect.size = c.size;
        rect.pivot = c.pivot;
        const ScreenRect r = rect.resolve(screen);
        EXPECT_FLOAT_EQ(r.min.x, c.min.x) << c.what;
        EXPECT_FLOAT_EQ(r.min.y, c.min.y) << c.what;
        EXPECT_FLOAT_EQ(r.size.x, c.extent.x) << c.what;
        EXPECT_FLOAT_EQ(r.size.y, c.extent.y) << c.what;
    }
}

TEST_F(Controls, NestedRectanglesResolveThroughObjectsWithoutOne) {
    SceneObject* panel = engine.create_object("Panel");
    panel->add_component<Rect>()->size = {200, 200};            // (300, 200) to (500, 400)
    SceneObject* group = engine.create_object("Group", panel);  // no Rect: passes the panel's on
    SceneObject* icon = engine.create_object("Icon", group);
    auto* r = icon->add_component<Rect>();
    // Anchor and pivot at zero measure the offset from the panel's bottom-left corner, so (300,
    // 200) plus (10, 10) gives (310, 210). Had the group broken the chain, the icon would be
    // placed against the whole screen.
    r->anchor = {0, 0, 0, 0};
    r->pivot = {0, 0};
    r->offset = {10, 10};
    r->size = {20, 20};
    const ScreenRect got = screen_rect_of(*icon, {{0, 0}, {800, 600}});
    EXPECT_FLOAT_EQ(got.min.x, 310);
    EXPECT_FLOAT_EQ(got.min.y, 210);
    // The far corner, 310 + 20 and 210 + 20, still counts as inside; one unit further does not.
    EXPECT_TRUE(got.contains({330, 230}));
    EXPECT_FALSE(got.contains({331, 230}));
}

// Values written by field name are checked before they are stored. set returns false and fills
// error with text meant for whoever wrote the value, so the exact wording is part of what is
// tested.
TEST_F(Controls, FieldsTakeOnlyTheValuesTheyCanHold) {
    const TypeInfo& text = type_of<Text>();
    Text label;
    std::string error;
    EXPECT_TRUE(text.field("alignment")->set(&label, Value("left"), error));
    EXPECT_EQ(label.alignment, TextAlignment::left);
    EXPECT_TRUE(values_equal(text.field("alignment")->get(&label), Value("left")));
    EXPECT_FALSE(text.field("alignment")->set(&label, Value("middle"), error));
    EXPECT_EQ(error, R"(expected one of "left", "center", "right", got "middle")");

    Rect rect;
    // Two different refusals follow: a list of the wrong length, then one of the right length
    // holding a string. Whole and fractional numbers may be mixed in one list.
    EXPECT_FALSE(type_of<Rect>().field("anchor")->set(&rect, Value(ValueList{0, 0, 1}), error));
    EXPECT_EQ(error, "expected a list of 4 numbers, got 3 elements");
    EXPECT_FALSE(type_of<Rect>().field("size")->set(&rect, Value(ValueList{1, "x"}), error));
    EXPECT_TRUE(type_of<Rect>().field("size")->set(&rect, Value(ValueList{80, 40.5}), error));
    EXPECT_FLOAT_EQ(rect.size.y, 40.5f);

    Image image;  // fillAmount written by name, as a file or the console does, is clamped too
    const FieldInfo* fill = type_of<Image>().field("fillAmount");
    // An out-of-range number is not an error here, unlike a wrong type: the write succeeds and 1.5
    // is stored as 1. The setter called from code applies the lower limit in the same way.
    EXPECT_TRUE(fill->set(&image, Value(1.5), error));
    EXPECT_FLOAT_EQ(image.fill_amount, 1.0f);
    image.set_fill_amount(-0.2f);
    EXPECT_TRUE(values_equal(fill->get(&image), Value(0.0)));
}

}  // namespace
