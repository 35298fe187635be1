// The settings panel: first run, stepping each choice (what it writes and applies in each
// scene), the sound choice, the slider, the reset, and the director's control switch.
#include <ostream>

#include "settings_world.hpp"

namespace settings_test {
namespace {

namespace keys = game::keys;

// Matches part of a line, so a test can pin the key and value without the full wording. An empty
// list gives false.
bool mentions(const std::vector<std::string>& lines, const std::string& word) {
    for (const std::string& line : lines)
        if (line.find(word) != std::string::npos) return true;
    return false;
}

// ---- creation ---------------------------------------------------------------------------------

TEST_F(SettingsWorld, FreshInstallWritesTheFirstVolumeAndShowsEveryChoiceAtZero) {
    // Starts away from 0, so the level of 0 checked below must have been set by creating the
    // panel.
    engine::set_quality_level(2);
    make("Main Menu");
    EXPECT_EQ(My_Game_Settings::instance.get(), panel);
    // The mark left by a first run. The next test sets it beforehand, and there the stored volume
    // is kept instead of being replaced by 1.0.
    EXPECT_EQ(store().get_int(keys::volumeFIRST), 1);
    EXPECT_FLOAT_EQ(store().get_float(keys::volume), 1.0f);
    EXPECT_FLOAT_EQ(slider->value, 1.0f);
    EXPECT_EQ(engine::quality_level(), 0);
    for (const RowParts* r : {&graphics, &accel, &controls, &sounds}) {
        EXPECT_EQ(shown(*r), 0);
        // At 0 there is nothing further left, so that arrow is dead while the right one is live.
        EXPECT_FALSE(r->left->interactable);
        EXPECT_TRUE(r->right->interactable);
    }
    // shown() above looks at the rows; this looks at the panel's own indices, which add up to 0
    // when each is 0.
    EXPECT_EQ(panel->Selected_Graphic_Index + panel->Selected_Accel_Index +
                  panel->Selected_Control_Index + panel->Selected_Sound_Index,
              0);
    expect_quiet();
}

TEST_F(SettingsWorld, LaterRunsRestoreTheStoredVolumeAndChoices) {
    // Without this mark the panel would count as a first run and write 1.0 over the 0.25 below.
    store().set_int(keys::volumeFIRST, 1);
    store().set_float(keys::volume, 0.25f);
    store().set_int(keys::SelectedGraphics, 1);
    store().set_int(keys::auto_, 1);
    store().set_int(keys::controls, 2);
    store().set_int(keys::Sounds, 1);
    make("Main Menu");
    EXPECT_FLOAT_EQ(store().get_float(keys::volume), 0.25f);
    EXPECT_FLOAT_EQ(slider->value, 0.25f);
    EXPECT_EQ(engine::quality_level(), 1);
    EXPECT_EQ(shown(graphics), 1);
    EXPECT_EQ(shown(accel), 1);
    EXPECT_EQ(shown(controls), 2);
    EXPECT_EQ(shown(sounds), 1);
    EXPECT_TRUE(graphics.left->interactable && graphics.right->interactable);
    EXPECT_TRUE(accel.left->interactable);
    // Acceleration has only two values, so 1 is already the top. Graphics at 1 of 0 to 2 is in the
    // middle and has both arrows live.
    EXPECT_FALSE(accel.right->interactable);
    // Acceleration and controls are only stored in the menu: nothing drives a car here.
    EXPECT_EQ(kits::vehicle::control_mode(), kits::vehicle::mode_buttons);
    // Creation shows the sound choice without applying it.
    EXPECT_FALSE(background->mute);
    EXPECT_EQ(Live_Env::checks, 0);
}

// Out-of-range numbers go to the nearer bound: 9 becomes 2, the last graphics choice, and -4
// becomes 0. The warning quotes the stored number, not the corrected one.
TEST_F(SettingsWorld, ADamagedStoredValueIsShownInRangeWithAWarningNamingTheKey) {
    store().set_int(keys::SelectedGraphics, 9);
    store().set_int(keys::Sounds, -4);
    make("Main Menu");
    EXPECT_EQ(shown(graphics), 2);
    EXPECT_EQ(shown(sounds), 0);
    // Taken once, so both searches look through the same lines.
    const auto log = lines();
    EXPECT_TRUE(mentions(log, "\"SelectedGraphics\" is 9"));
    EXPECT_TRUE(mentions(log, "\"Sounds\" is -4"));
}

// ---- stepping -----------------------------------------------------------------------------------

struct StepCase {
    const char* name;
    const char* scene;
    const char* setting;  // the arrow's parameter
    bool right;           // Right, else Left
    int from;             // stored before the panel is made
    int to;               // shown and stored after the step
    // Whether each arrow can be pressed after the step. With choices 0 to 2, landing on 1 gives
    // true and true, landing on 2 gives true and false.
    bool left_live, right_live;
};
// GoogleTest finds this overload through the argument's namespace and prints the case's name in a
// failure instead of its raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class Steps : public SettingsWorld, public ::testing::WithParamInterface<StepCase> {
protected:
    // Any name not listed falls through to the sounds row, and key() below does the same, so a new
    // setting must be added to both.
    const RowParts& parts(const std::string& setting) {
        if (setting == "Graphics") return graphics;
        if (setting == "Accel") return accel;
        if (setting == "Controls") return controls;
        return sounds;
    }
    static std::string_view key(const std::string& setting) {
        if (setting == "Graphics") return keys::SelectedGraphics;
        if (setting == "Accel") return keys::auto_;
        if (setting == "Controls") return keys::controls;
        return keys::Sounds;
    }
};

TEST_P(Steps, AStepShowsWritesAndRefreshesTheArrows) {
    const StepCase c = GetParam();
    // Stored before the panel is made, because creation reads the starting choice from the store.
    store().set_int(key(c.setting), c.from);
    make(c.scene);
    const RowParts& r = parts(c.setting);
    // Hidden arrows show which ones the refresh brings back: only the live one at a bound.
    r.left->object()->set_active(false);
    r.right->object()->set_active(false);
    if (c.right)
        panel->Right(c.setting);
    else
        panel->Left(c.setting);
    EXPECT_EQ(shown(r), c.to);
    EXPECT_EQ(store().get_int(key(c.setting)), c.to);
    EXPECT_EQ(r.left->interactable, c.left_live);
    EXPECT_EQ(r.right->interactable, c.right_live);
    // An arrow comes back only when the opposite one is dead. At the top, left is live and right
    // is dead, so left is shown again and right stays hidden. In the middle both are live and
    // neither is brought back.
    EXPECT_EQ(r.left->object()->active_self(), !c.right_live);
    EXPECT_EQ(r.right->object()->active_self(), !c.left_live);
    if (std::string(c.setting) == "Graphics") {
        // Graphics is the one choice that also sets the engine's quality level, and it does so in
        // both scenes.
        EXPECT_EQ(engine::quality_level(), c.to);
    }
}

// The numbers in a case are the stored start and the expected end, followed by the left and right
// arrow states. The name also becomes part of the test's name, so it must be unique and hold no
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Choices, Steps,
    ::testing::Values(
        StepCase{"GraphicsUpToTheTop", "Main Menu", "Graphics", true, 1, 2, true, false},
        StepCase{"GraphicsDownToZero", "Game Play", "Graphics", false, 1, 0, false, true},
        StepCase{"GraphicsIntoTheMiddle", "Main Menu", "Graphics", true, 0, 1, true, true},
        StepCase{"AccelOneStepReachesTheTop", "Main Menu", "Accel", true, 0, 1, true, false},
        StepCase{"AccelBackDown", "Game Play", "Accel", false, 1, 0, false, true},
        StepCase{"ControlsDown", "Game Play", "Controls", false, 2, 1, true, true},
        StepCase{"ControlsUpToTheWheel", "Main Menu", "Controls", true, 1, 2, true, false},
        StepCase{"SoundsUp", "Main Menu", "Sounds", true, 0, 1, true, true},
        StepCase{"SoundsDownFromTheTop", "Game Play", "Sounds", false, 2, 1, true, true},
        // Only a direct call reaches a dead arrow; the value stays at the bound.
        StepCase{"GraphicsPastZeroStays", "Main Menu", "Graphics", false, 0, 0, false, true},
        StepCase{"AccelPastTheTopStays", "Main Menu", "Accel", true, 1, 1, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsWorld, AnUnknownArrowParameterChangesNothing) {
    store().set_int(keys::SelectedGraphics, 1);
    make("Main Menu");
    // Taken after the panel is made, so only lines written by the calls in the loop are counted.
    const std::uint64_t cursor = engine::Logger::get().next_sequence();
    // Names match exactly: "graphics" differs from "Graphics" in case, and the parameter for
    // acceleration is "Accel", not the full word.
    for (const char* name : {"Volume", "graphics", "Acceleration", ""}) {
        panel->Right(name);
        panel->Left(name);
    }
    EXPECT_EQ(store().get_int(keys::SelectedGraphics), 1);
    EXPECT_EQ(store().get_int(keys::auto_), 0);
    EXPECT_EQ(shown(graphics), 1);
    std::uint64_t c = cursor;
    EXPECT_TRUE(engine::Logger::get().since(c).empty());
}

TEST_F(SettingsWorld, TheArrowsBindByName) {
    make("Main Menu");
    // Component and operation are given as text, as a scene file gives them, and the argument is
    // wrapped in a Value that arrives as Right's parameter.
    graphics.right->on_click.push_back(engine::Binding{panel->object(), "My_Game_Settings", "Right",
                                                       engine::Value(std::string("Graphics"))});
    ASSERT_TRUE(graphics.right->click());
    EXPECT_EQ(store().get_int(keys::SelectedGraphics), 1);
    EXPECT_EQ(engine::quality_level(), 1);
}

// ---- applied in "Game Play" through the director -----------------------------------------------

TEST_F(SettingsWorld, InPlayCreationAppliesTheStoredControlsAndAcceleration) {
    // Both choices differ from their defaults, so the wheel mode and the pressed pedal can only
    // come from the stored values.
    store().set_int(keys::controls, 2);
    store().set_int(keys::auto_, 1);
    make("Game Play");
    EXPECT_EQ(kits::vehicle::control_mode(), kits::vehicle::mode_wheel);
    EXPECT_TRUE(pedal->pressed);
    EXPECT_TRUE(director->autoyes->active_self());
    EXPECT_FALSE(director->autono->active_self());
}

// A panel created ahead of the director in scene order finds it before it is published.
TEST_F(SettingsWorld, InPlayCreationReachesADirectorNotYetPublished) {
    store().set_int(keys::controls, 1);
    // Must be set before make, which builds the scene with the director.
    publish_director = false;
    make("Game Play");
    // Confirms the setup: the instance is still empty, so the tilt mode below shows that the panel
    // reached the director some other way.
    ASSERT_FALSE(GameManager::instance);
    EXPECT_EQ(kits::vehicle::control_mode(), kits::vehicle::mode_tilt);
    expect_quiet();
}

TEST_F(SettingsWorld, InPlayEachStepChangesTheRunningCar) {
    make("Game Play");
    // The pedal has to start released, or the pressed state after the step would prove nothing.
    ASSERT_FALSE(pedal->pressed);
    panel->Right("Accel");
    EXPECT_TRUE(pedal->pressed);
    EXPECT_TRUE(director->Simulation_auto->active_self());
    // Each step moves the mode by one: 0 is buttons, 1 is tilt, 2 is the wheel.
    panel->Right("Controls");
    EXPECT_EQ(kits::vehicle::control_mode(), kits::vehicle::mode_tilt);
    panel->Right("Controls");
    EXPECT_EQ(kits::vehicle::control_mode(), kits::vehicle::mode_wheel);
    panel->Left("Accel");
    EXPECT_FALSE(pedal->pressed);
    expect_quiet();
}

TEST_F(SettingsWorld, InTheMenuAccelerationAndControlsAreOnlyStored) {
    make("Main Menu");
    panel->Right("Controls");
    panel->Right("Accel");
    EXPECT_EQ(store().get_int(keys::controls), 1);
    EXPECT_EQ(store().get_int(keys::auto_), 1);
    // The store has moved on to 1, yet the mode is still the buttons one, so nothing was applied
    // to a vehicle.
    EXPECT_EQ(kits::vehicle::control_mode(), kits::vehicle::mode_buttons);
    EXPECT_FALSE(kits::GasPedal::any_pressed());
}

// The change starts at the director instead of an arrow. The panel's row, its index and its arrows
// must follow, and the vehicle mode must change as well.
TEST_F(SettingsWorld, TheDirectorsControlSwitchRefreshesTheRowAndAppliesIt) {
    make("Game Play");
    director->Set_ControlsGP();  // 0 -> 1, then asks the panel by name
    EXPECT_EQ(shown(controls), 1);
    EXPECT_EQ(panel->Selected_Control_Index, 1);
    EXPECT_TRUE(controls.left->interactable && controls.right->interactable);
    EXPECT_EQ(kits::vehicle::control_mode(), kits::vehicle::mode_tilt);
    director->Set_ControlsGP();  // 1 -> 2
    EXPECT_EQ(shown(controls), 2);
    EXPECT_FALSE(controls.right->interactable);
    EXPECT_EQ(kits::vehicle::control_mode(), kits::vehicle::mode_wheel);
}

TEST_F(SettingsWorld, WithoutADirectorInPlayTheStepIsStoredAndReported) {
    // Builds the scene by hand with a panel alone, so that there is no director for the step to
    // find.
    engine.enter_scene("Game Play");
    engine.begin_build();
    panel = make_panel("settings");
    engine.end_build();
    // Moves past anything logged while building, so the message looked for below comes from the
    // step itself.
    log_cursor = engine::Logger::get().next_sequence();
    panel->Right("Controls");
    // The choice is stored even though it could not be applied, so the player's setting is not
    // lost.
    EXPECT_EQ(store().get_int(keys::controls), 1);
    EXPECT_TRUE(mentions(lines(), "no GameManager"));
}

// ---- sounds
// ---------------------------------------------------------------------------------------

struct SoundCase {
    const char* name;
    const char* scene;
    int value;
    // Value 1 silences the vehicles and leaves the background on; value 2 mutes the background and
    // leaves the vehicles on.
    bool background_muted;
    bool vehicles_on;
};
void PrintTo(const SoundCase& c, std::ostream* os) {
    *os << c.name;
}

class Sounds : public SettingsWorld, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(Sounds, TheChoiceSwitchesTheBackgroundAndTheVehicles) {
    const SoundCase c = GetParam();
    store().set_int(keys::mode, 3);  // sniper: the director switches the helicopter's sounds
    // Starts one below the wanted value, so the step right lands on it: a case for 2 starts from
    // 1.
    store().set_int(keys::Sounds, c.value == 0 ? 1 : c.value - 1);
    make(c.scene);
    // Clears the counters after the panel is made, so a check counted below belongs to the step.
    Live_Env::reset();
    panel->Right("Sounds");
    ASSERT_EQ(store().get_int(keys::Sounds), c.value);
    EXPECT_EQ(background->mute, c.background_muted);
    if (std::string(c.scene) == "Game Play") {
        // In play the director switches the helicopter's sounds directly, and Live_Env is not
        // asked at all.
        EXPECT_EQ(rotor->enabled(), c.vehicles_on);
        EXPECT_EQ(ambient->enabled(), c.vehicles_on);
        EXPECT_EQ(Live_Env::checks, 0);
    } else {
        // In the menu the choice goes to Live_Env instead, once and with the new value. The case's
        // vehicles_on is not compared here.
        EXPECT_EQ(Live_Env::checks, 1);
        EXPECT_EQ(Live_Env::last_sounds, c.value);
    }
}

// Value 0 has no case, since a step to the right cannot arrive at it.
INSTANTIATE_TEST_SUITE_P(
    Values, Sounds,
    ::testing::Values(SoundCase{"MenuVehiclesOff", "Main Menu", 1, false, false},
                      SoundCase{"MenuBackgroundOff", "Main Menu", 2, true, true},
                      SoundCase{"PlayVehiclesOff", "Game Play", 1, false, false},
                      SoundCase{"PlayBackgroundOff", "Game Play", 2, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsWorld, PlayStartAppliesTheStoredSoundsAndTheMenuDoesNot) {
    store().set_int(keys::mode, 3);
    store().set_int(keys::Sounds, 1);
    make("Game Play");
    EXPECT_FALSE(rotor->enabled());
    EXPECT_FALSE(background->mute);

    // Written behind the panel's back while its own index still says 1. The sounds change below
    // only if the call reads the store again.
    store().set_int(keys::Sounds, 2);
    panel->gamePlayStartSoundCheck();
    EXPECT_TRUE(background->mute);
    EXPECT_TRUE(rotor->enabled());
}

TEST_F(SettingsWorld, ThePlayStartSoundCheckDoesNothingInTheMenu) {
    // In play this value would mute the background, so finding it unmuted shows that the call did
    // nothing.
    store().set_int(keys::Sounds, 2);
    make("Main Menu");
    panel->gamePlayStartSoundCheck();
    EXPECT_FALSE(background->mute);
    EXPECT_EQ(Live_Env::checks, 0);
}

// ---- volume
// ----------------------------------------------------------------------------------------

TEST_F(SettingsWorld, MovingTheSliderStoresTheVolumeAndALaterPanelRestoresIt) {
    make("Main Menu");
    ASSERT_TRUE(slider->slide(0.4f));
    EXPECT_FLOAT_EQ(store().get_float(keys::volume), 0.4f);
    // The first panel has already marked the first run, so this one restores 0.4 instead of
    // writing 1.0. It also takes over as the published instance.
    My_Game_Settings* reopened = make_panel("settings_again");
    engine.frame(engine::Engine::fixed_step);
    EXPECT_EQ(My_Game_Settings::instance.get(), reopened);
    EXPECT_FLOAT_EQ(slider->value, 0.4f);
    EXPECT_FLOAT_EQ(store().get_float(keys::volume), 0.4f);
}

// ---- reset
// -----------------------------------------------------------------------------------------

class Reset : public SettingsWorld, public ::testing::WithParamInterface<const char*> {};

TEST_P(Reset, WritesTheFiveDefaultsAndShowsThem) {
    const std::string scene = GetParam();
    // Each setting starts away from its default, so a default found afterwards must have been
    // written by the reset.
    store().set_int(keys::volumeFIRST, 1);
    store().set_float(keys::volume, 0.2f);
    store().set_int(keys::SelectedGraphics, 2);
    store().set_int(keys::auto_, 1);
    store().set_int(keys::controls, 2);
    store().set_int(keys::Sounds, 2);
    // These three are bystanders that must survive. keys::sound is a different key from
    // keys::Sounds, which the reset does set to 0.
    store().set_int(keys::TotalCash, 777);
    store().set_int(keys::Siren, 1);
    store().set_int(keys::sound, 1);
    make(scene);
    // Read after the panel is made, when play has already applied the stored wheel mode and the
    // menu has applied none.
    const int mode_before = kits::vehicle::control_mode();
    Live_Env::reset();

    panel->Default_Settings();

    EXPECT_FLOAT_EQ(store().get_float(keys::volume), 1.0f);
    EXPECT_EQ(store().get_int(keys::SelectedGraphics), 0);
    EXPECT_EQ(store().get_int(keys::auto_), 0);
    EXPECT_EQ(store().get_int(keys::controls), 0);
    EXPECT_EQ(store().get_int(keys::Sounds), 0);
    // Nothing else is touched.
    EXPECT_EQ(store().get_int(keys::volumeFIRST), 1);
    EXPECT_EQ(store().get_int(keys::TotalCash), 777);
    EXPECT_EQ(store().get_int(keys::Siren), 1);
    EXPECT_EQ(store().get_int(keys::sound), 1);

    for (const RowParts* r : {&graphics, &accel, &controls, &sounds}) {
        EXPECT_EQ(shown(*r), 0);
        EXPECT_FALSE(r->left->interactable);
        EXPECT_TRUE(r->right->interactable);
    }
    EXPECT_FLOAT_EQ(slider->value, 1.0f);
    EXPECT_EQ(engine::quality_level(), 0);
    EXPECT_FALSE(background->mute);  // sounds are applied too
    if (scene == "Game Play") {
        // Proves that the wheel was in force before the reset, so the buttons mode on the next
        // line is a real change.
        EXPECT_EQ(mode_before, kits::vehicle::mode_wheel);
        EXPECT_EQ(kits::vehicle::control_mode(), kits::vehicle::mode_buttons);
        EXPECT_FALSE(pedal->pressed);
    } else {
        // In the menu the reset leaves the vehicle mode alone, while the sound choice still
        // reaches Live_Env exactly once.
        EXPECT_EQ(kits::vehicle::control_mode(), mode_before);
        EXPECT_EQ(Live_Env::checks, 1);
    }
    expect_quiet();
}

INSTANTIATE_TEST_SUITE_P(Scenes, Reset, ::testing::Values("Main Menu", "Game Play"),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the space in each scene's name has to go.
                             return std::string(info.param) == "Main Menu" ? "MainMenu"
                                                                           : "GamePlay";
                         });

// ---- per frame
// ------------------------------------------------------------------------------------

TEST_F(SettingsWorld, EachFrameBringsTheShownValuesBackIntoRange) {
    make("Main Menu");
    // Set directly, past the bounds checks that a step makes. One frame brings 7 to 2, 5 to 1, -3
    // to 0 and 3 to 2, each to its row's nearer bound.
    panel->Selected_Graphic_Index = 7;
    panel->Selected_Accel_Index = 5;
    panel->Selected_Control_Index = -3;
    panel->Selected_Sound_Index = 3;
    engine.frame(engine::Engine::fixed_step);
    EXPECT_EQ(panel->Selected_Graphic_Index, 2);
    EXPECT_EQ(panel->Selected_Accel_Index, 1);
    EXPECT_EQ(panel->Selected_Control_Index, 0);
    EXPECT_EQ(panel->Selected_Sound_Index, 2);
}

}  // namespace
}  // namespace settings_test
