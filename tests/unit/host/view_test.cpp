// The map view a camera gives and the options of the windowed game.
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "host/options.hpp"
#include "host/ui_renderer.hpp"
#include "host/view.hpp"

namespace {

// Checks calculations that need no window: TopView's conversion between ground and screen, the
// view worked out from a camera's pose and field, the reading of command-line options, and labels
// made from picture names. Ground points are given as x and z, and screen y grows downwards.
TEST(TopView, ScreenAndGroundPointsMapBothWaysAndTheHeadingPointsUp) {
    host::TopView v;
    v.centre = {10, 20};
    v.up = {1, 0};  // looking along +x
    v.pixels_per_metre = 4;
    v.screen = {800, 600};
    EXPECT_EQ(v.to_screen(glm::vec2(10, 20)), glm::vec2(400, 300));
    // 5 metres ahead at 4 pixels per metre is 20 pixels, taken off the centre's 300.
    EXPECT_EQ(v.to_screen(glm::vec2(15, 20)), glm::vec2(400, 280));  // ahead is up the screen
    EXPECT_EQ(v.to_screen(glm::vec2(10, 17)), glm::vec2(412, 300));  // -z is the right hand here
    const glm::vec3 back = v.to_world({123, 456});
    EXPECT_NEAR(v.to_screen(back).x, 123, 1e-3);
    EXPECT_NEAR(v.to_screen(back).y, 456, 1e-3);
    // Headings on the screen are measured clockwise from its top. A world heading of 90 faces +x,
    // which is up in this view, so it becomes 0.
    EXPECT_NEAR(v.screen_heading(90.0f), 0.0f, 1e-4);
    EXPECT_NEAR(v.screen_heading(180.0f), 90.0f, 1e-4);
}

TEST(TopView, ACameraLookingDownCentresWhereItLooksAndANarrowerFieldMagnifies) {
    engine::Engine world;
    engine::SceneObject* cam = world.create_object("Cam");
    cam->set_position({0, 100, 0});
    cam->set_euler_angles({45, 0, 0});  // pitched down, heading +z
    const host::TopView wide = host::view_from_camera(*cam, 60, {1280, 720});
    EXPECT_NEAR(wide.centre.x, 0, 1e-3);
    // Pitched down 45 degrees from a height of 100, the line of sight meets the ground 100 ahead.
    EXPECT_NEAR(wide.centre.y, 100, 1e-2);
    EXPECT_NEAR(wide.up.y, 1, 1e-4);
    const host::TopView zoomed = host::view_from_camera(*cam, 7, {1280, 720});
    // The tangents of half of each field, 30 and 3.5 degrees, differ about 9.4 times, so a factor
    // of 5 leaves room.
    EXPECT_GT(zoomed.pixels_per_metre, wide.pixels_per_metre * 5);
    // A level camera has no ground point: it centres a little ahead of itself.
    cam->set_euler_angles({0, 90, 0});
    const host::TopView level = host::view_from_camera(*cam, 60, {1280, 720});
    EXPECT_GT(level.centre.x, 0);
    EXPECT_NEAR(level.up.x, 1, 1e-4);
}

TEST(ChaseOptions, EachOptionIsReadAndABadOneIsNamed) {
    host::ChaseOptions o;
    std::string error;
    // A value may follow as the next argument or after an equals sign; both forms are used here.
    ASSERT_TRUE(
        host::parse_chase_options({"--fresh", "--script", "a.sim", "--screenshot=s.png",
                                   "--quit-after", "2.5", "--size", "800x600", "--menu-variant"},
                                  "content", o, error))
        << error;
    EXPECT_TRUE(o.fresh);
    EXPECT_EQ(o.script->string(), "a.sim");
    EXPECT_EQ(o.screenshot->string(), "s.png");
    EXPECT_EQ(*o.quit_after, 2.5);
    EXPECT_EQ(o.width, 800);
    EXPECT_TRUE(o.menu_variant);
    const struct {
        std::vector<std::string> args;
        const char* error;
    } bad[] = {
        {{"--quit-after", "soon"}, "--quit-after takes a number of seconds above 0, not \"soon\""},
        {{"--quit-after", "0"}, "--quit-after takes a number of seconds above 0, not \"0\""},
        {{"--size", "800"}, "--size takes WIDTHxHEIGHT from 320x240 to 8192x8192, not \"800\""},
        {{"--store", "a.db", "--fresh"}, "--store and --fresh cannot both be given"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--fresh=yes"}, "--fresh takes no value"},
        {{"--window"}, "unknown option \"--window\""},
        {{"--seed", "1", "--seed=2"}, "--seed is given twice"},
        {{"--seed", "-3"}, "--seed takes a whole number from 0 to 4294967295, not \"-3\""},
    };
    // Messages are compared whole, so a change of wording in the parser has to be made in this
    // table too.
    for (const auto& c : bad) {
        EXPECT_FALSE(host::parse_chase_options(c.args, "content", o, error));
        EXPECT_EQ(error, c.error);
    }
}

// The btn part is dropped at either end of the name and the remaining underscores become spaces:
// btn_siren_on gives "siren on", ok_btn gives "ok".
TEST(Pictures, AButtonsPictureNameBecomesItsLabel) {
    const struct {
        const char* picture;
        const char* label;
    } cases[] = {{"btn_siren_on", "siren on"}, {"btn_pause", "pause"}, {"ok_btn", "ok"}, {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(host::label_for_picture(c.picture), c.label);
}

}  // namespace
