// The panel as a scene file authors it: every field by name, the arrows and the slider bound
// to its operations by name.
#include "engine/scenefile/scene_file.hpp"
#include "settings_world.hpp"

namespace settings_test {
namespace {

// A value such as "#g_left" refers to an object's id, not its name, and the panel refers to
// children that are written further down, so references must be resolved across the whole text.
// Field keys keep the component's uneven spelling, as in Sound_left beside Sound_Right; a tidied
// key would no longer match. Only the two graphics arrows and the slider carry bindings; the other
// arrows are there to fill the panel's fields.
constexpr const char* kPanel = R"({
  "scene": "Main Menu",
  "objects": [
    { "id": "panel", "name": "Settings", "components": [
        { "type": "My_Game_Settings", "fields": {
            "Graphics_left": "#g_left", "Graphics_right": "#g_right",
            "Sound_left": "#s_left", "Sound_Right": "#s_right", "sound": "#music",
            "Control_left": "#c_left", "Control_right": "#c_right",
            "Accel_left": "#a_left", "Accel_right": "#a_right",
            "Graphics": ["#g0", "#g1", "#g2"], "Sounds": ["#s0", "#s1", "#s2"],
            "Controls": ["#c0", "#c1", "#c2"], "Acceleration": ["#a0", "#a1"],
            "Volume": "#volume" } } ],
      "children": [
        { "id": "g_left", "name": "g_left", "components": [ { "type": "Button", "fields": {
            "on_click": [ { "target": "#panel", "component": "My_Game_Settings",
                            "operation": "Left", "argument": "Graphics" } ] } } ] },
        { "id": "g_right", "name": "g_right", "components": [ { "type": "Button", "fields": {
            "on_click": [ { "target": "#panel", "component": "My_Game_Settings",
                            "operation": "Right", "argument": "Graphics" } ] } } ] },
        { "id": "s_left", "name": "s_left", "components": [ { "type": "Button" } ] },
        { "id": "s_right", "name": "s_right", "components": [ { "type": "Button" } ] },
        { "id": "c_left", "name": "c_left", "components": [ { "type": "Button" } ] },
        { "id": "c_right", "name": "c_right", "components": [ { "type": "Button" } ] },
        { "id": "a_left", "name": "a_left", "components": [ { "type": "Button" } ] },
        { "id": "a_right", "name": "a_right", "components": [ { "type": "Button" } ] },
        { "id": "g0", "name": "g0" }, { "id": "g1", "name": "g1" }, { "id": "g2", "name": "g2" },
        { "id": "s0", "name": "s0" }, { "id": "s1", "name": "s1" }, { "id": "s2", "name": "s2" },
        { "id": "c0", "name": "c0" }, { "id": "c1", "name": "c1" }, { "id": "c2", "name": "c2" },
        { "id": "a0", "name": "a0" }, { "id": "a1", "name": "a1" },
        { "id": "music", "name": "music", "components": [
            { "type": "AudioSource", "fields": { "clip": "menu", "loop": true } } ] },
        { "id": "volume", "name": "volume", "components": [ { "type": "Slider", "fields": {
            "on_value_changed": [ { "target": "#panel", "component": "My_Game_Settings",
                                    "operation": "save_volume" } ] } } ] } ] }
  ]
})";

TEST_F(SettingsWorld, AnAuthoredPanelLoadsAndItsControlsReachItByName) {
    ASSERT_TRUE(engine::build_scene_text(engine, kPanel, "settings.json"));
    // A frame runs before the checks, so they see the panel after it has been created and updated
    // once.
    engine.frame(engine::Engine::fixed_step);
    auto* settings = engine.find_component<My_Game_Settings>();
    // Stops the test here when no panel was built, since the lines below dereference the pointer.
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(My_Game_Settings::instance.get(), settings);
    EXPECT_FLOAT_EQ(settings->Volume->value, 1.0f);  // first run

    // The click travels through the authored binding to Right with "Graphics". From the initial 0
    // the choice becomes 1, so the store holds 1, g1 is shown and g0 is hidden.
    ASSERT_TRUE(engine.find("g_right")->get_component<engine::Button>()->click());
    EXPECT_EQ(store().get_int(game::keys::SelectedGraphics), 1);
    EXPECT_TRUE(engine.find("g1")->active_self());
    EXPECT_FALSE(engine.find("g0")->active_self());

    // This binding gives no argument, unlike the arrows. The stored 0.3 proves that save_volume
    // was reached by name and saved the slider's new position.
    ASSERT_TRUE(settings->Volume->slide(0.3f));
    EXPECT_FLOAT_EQ(store().get_float(game::keys::volume), 0.3f);
}

}  // namespace
}  // namespace settings_test
