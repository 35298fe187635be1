// The kit's process-wide state and what reaches it: gears and their flags, the active player
// vehicle as cars come and go, the control mode, the siren, the pedal and buttons, the reset,
// and the console's vehicle.PROP root.
#include <cmath>
#include <sstream>
#include <vector>

#include "engine/console/console.hpp"
#include "engine/media/audio_source.hpp"
#include "kits/vehicle/control_button.hpp"
#include "kits/vehicle/siren.hpp"
#include "vehicle_fixture.hpp"

using kits::CarController;
using kits::vehicle::Button;
using namespace vehicle_test;

namespace {

// Checks the vehicle kit's shared state through its C++ calls, and then the same state through
// console commands. Tests on this fixture change a gear, mode, button or car and mostly read the
// result back at once, running the engine just where a component needs a step to notice. Refusals
// are judged twice, by the value that stays and by the line logged. ConsoleRoot, further down, has
// its own setup because there the console builds the engine.
class State : public VehicleTest {
protected:
    // Whether a console line was written since `cursor`, containing `text`.
    bool logged(std::uint64_t& cursor, const std::string& text) {
        // The caller takes next_sequence() just before the action under test, so lines from
        // earlier steps cannot match.
        for (const std::string& line : engine::Logger::get().since(cursor))
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(State, GearChangesKeepTheGearAskedForAndRefuseUnknownGears) {
    CarController* p = car();
    EXPECT_EQ(p->gear(), 0);
    EXPECT_FALSE(p->semi_automatic());
    EXPECT_FALSE(p->neutral());

    struct Case {
        int ask;
        int gear_after;
        bool refused;
    };
    // The rows run in order on one car, so a refused row expects the gear of the row before: 5 and
    // -2 both leave it at 4. Accepted gears run from -1 to 4.
    const Case cases[] = {{-1, -1, false}, {0, 0, false}, {4, 4, false},
                          {5, 4, true},    {-2, 4, true}, {-1, -1, false}};
    for (const Case& c : cases) {
        std::uint64_t cursor = engine::Logger::get().next_sequence();
        p->change_gear(c.ask);
        EXPECT_EQ(p->gear(), c.gear_after) << "asked " << c.ask;
        // Compared with the flag in both directions: a refused gear has to be logged and an
        // accepted one must not be.
        EXPECT_EQ(logged(cursor, "no gear " + std::to_string(c.ask)), c.refused)
            << "asked " << c.ask;
    }
    // No time has run, yet the engaged gear already follows the last request.
    EXPECT_EQ(p->engaged_gear(), -1);

    // The flags are independent of each other and of the gear.
    p->set_semi_automatic(true);
    p->set_neutral(true);
    EXPECT_TRUE(p->semi_automatic());
    EXPECT_TRUE(p->neutral());
    EXPECT_EQ(p->gear(), -1);
    p->change_gear(0);
    EXPECT_TRUE(p->neutral()) << "a gear change leaves neutral to the caller";
    p->set_neutral(false);
    EXPECT_FALSE(p->neutral());
    EXPECT_TRUE(p->semi_automatic());
}

TEST_F(State, NewlyActivatedCarBecomesThePlayerVehicleAtOnce) {
    EXPECT_EQ(kits::vehicle::player(), nullptr);
    CarController* stored = car("stored");
    EXPECT_EQ(kits::vehicle::player(), stored);
    EXPECT_TRUE(stored->is_player());

    CarController* lent = car("lent", {0, 0, 10}, 0.0f, /*active=*/false);
    // Being created last is not enough to take over; the car has to be active.
    EXPECT_EQ(kits::vehicle::player(), stored) << "an inactive car is not driven";
    lent->object()->set_active(true);
    EXPECT_EQ(kits::vehicle::player(), lent) << "the lent car takes over in the same frame";
    EXPECT_FALSE(stored->is_player());

    // Switching off a car that is not the player must leave the player alone.
    stored->object()->set_active(false);
    EXPECT_EQ(kits::vehicle::player(), lent);
    // Disabling the component counts like hiding its object. With the stored car hidden too, no
    // candidate is left and player() is null.
    lent->set_enabled(false);
    EXPECT_EQ(kits::vehicle::player(), nullptr) << "no other car is active";
    // The stored car comes back first and the lent one second, so the lent one ends up as player,
    // being the latest to become active.
    stored->object()->set_active(true);
    lent->set_enabled(true);
    EXPECT_EQ(kits::vehicle::player(), lent);
    engine.destroy(lent->object());
    // Read before any step runs: the handover happens in destroy() itself, so the player does not
    // point to a car on its way out. The check after run() shows that the step does not change it
    // again.
    EXPECT_EQ(kits::vehicle::player(), stored) << "the car still active takes over";
    run(0.02);
    EXPECT_EQ(kits::vehicle::player(), stored);
}

TEST_F(State, AuthoredValuesOutOfRangeAreNamedAndReplacedByDefaults) {
    std::uint64_t cursor = engine::Logger::get().next_sequence();
    // Inside the build the fields can be set before the controller checks them; the checks have
    // been made by the time end_build() returns.
    engine.begin_build();  // fields authored before the car is created, as a scene sets them
    CarController* p = car("Car_3");
    p->max_speed = -3.0f;
    // NaN compares false with every number, so a plain below-zero test would let it through.
    p->grip = std::nanf("");
    p->shift_time = 0.0f;  // allowed: instant gear changes
    p->forward_gears = 0;
    engine.end_build();
    // A freshly constructed controller supplies the expected defaults, so the test keeps working
    // when they are tuned.
    EXPECT_EQ(p->max_speed, CarController().max_speed);
    EXPECT_EQ(p->grip, CarController().grip);
    EXPECT_EQ(p->shift_time, 0.0f);
    EXPECT_EQ(p->forward_gears, CarController().forward_gears);
    const std::vector<std::string> lines = engine::Logger::get().since(cursor);
    // Three lines for four fields, since a shift_time of 0 is valid. The order matters to the
    // checks below: max_speed, grip, forward_gears.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("CarController on \"Car_3\": max_speed -3"), std::string::npos);
    EXPECT_NE(lines[1].find("grip"), std::string::npos);
    EXPECT_NE(lines[2].find("forward_gears"), std::string::npos);
}

TEST_F(State, ControlModeTakesOnlyTheThreeModes) {
    // Ends on 2 and not 0, so that the refusals below can tell a mode that was kept from one that
    // fell back to the default.
    for (const int mode : {2, 1, 0, 2}) {
        kits::vehicle::set_control_mode(mode);
        EXPECT_EQ(kits::vehicle::control_mode(), mode);
    }
    for (const int bad : {3, -1, 99}) {
        std::uint64_t cursor = engine::Logger::get().next_sequence();
        kits::vehicle::set_control_mode(bad);
        EXPECT_EQ(kits::vehicle::control_mode(), 2) << bad;
        EXPECT_TRUE(logged(cursor, "control mode " + std::to_string(bad))) << bad;
    }
}

TEST_F(State, GasIsAnyPressedPedalOrTheHeldButton) {
    EXPECT_FALSE(kits::vehicle::gas_pressed());
    kits::GasPedal* other = engine.create_object("Gasbtn2")->add_component<kits::GasPedal>();
    other->object()->set_active(false);
    other->press();
    EXPECT_TRUE(kits::vehicle::gas_pressed()) << "a hidden pedal still counts";
    // Each source is released before the next is tried, so a true result can come from one source
    // alone.
    other->release();
    EXPECT_FALSE(kits::vehicle::gas_pressed());
    kits::vehicle::set_button(Button::gas, true);
    EXPECT_TRUE(kits::vehicle::gas_pressed());
    kits::vehicle::set_button(Button::gas, false);
    pedal->set_pressed(true);
    EXPECT_TRUE(kits::vehicle::gas_pressed());
    // The pedal is still pressed when it is destroyed, and no step runs before the check, so it
    // has to stop counting at once.
    engine.destroy(pedal->object());
    EXPECT_FALSE(kits::vehicle::gas_pressed()) << "a pedal being destroyed no longer counts";
}

TEST_F(State, ControlButtonsHoldTheirInputWhilePressed) {
    auto* brake = engine.create_object("Brake")->add_component<kits::ControlButton>();
    brake->button = "brake";
    brake->press();
    EXPECT_TRUE(kits::vehicle::button(Button::brake));
    // The button is hidden without a release, as happens when a screen closes under a finger;
    // without letting go here the brake would stay held.
    brake->object()->set_active(false);
    EXPECT_FALSE(kits::vehicle::button(Button::brake)) << "hiding the button lets go";

    auto* bad = engine.create_object("Horn")->add_component<kits::ControlButton>();
    // The input is chosen by its name as text, so a wrong name shows up at the press: nothing is
    // held and the log names the object and the text.
    bad->button = "horn";
    std::uint64_t cursor = engine::Logger::get().next_sequence();
    bad->press();
    EXPECT_FALSE(bad->held());
    EXPECT_TRUE(logged(cursor, "ControlButton on \"Horn\": button \"horn\""));
}

TEST_F(State, SirenLightsAndSoundFollowTheSwitch) {
    engine.begin_build();  // as a scene is built: fields are set before anything comes to life
    engine::SceneObject* o = engine.create_object("PoliceCar");
    engine::SceneObject* lights = engine.create_object("Beacons", o);
    auto* sound = o->add_component<engine::AudioSource>();
    o->add_component<kits::Siren>()->lights = lights;
    engine.end_build();
    // With the siren off, ending the build is enough to put out the lights and the sound; no step
    // has run yet.
    EXPECT_FALSE(lights->active_self());
    EXPECT_FALSE(sound->enabled());
    kits::vehicle::set_siren(true);
    run(0.02);
    EXPECT_TRUE(lights->active_self());
    EXPECT_TRUE(sound->enabled());
    sound->set_enabled(false);  // the game's own switching in between is left alone
    // Several steps pass with the switch unchanged. Siren acts on a change of the switch, and
    // forcing its state each step would turn the sound back on.
    run(0.1);
    EXPECT_FALSE(sound->enabled());
    kits::vehicle::set_siren(false);
    run(0.02);
    EXPECT_FALSE(lights->active_self());
}

TEST_F(State, ResetReturnsToAFreshProcess) {
    // The car is made so that player() is not null before the reset; the values below likewise
    // differ from their defaults, or the checks would pass without a reset.
    car();
    kits::vehicle::set_control_mode(2);
    kits::vehicle::set_siren(true);
    kits::vehicle::set_wheel(0.5f);
    for (Button b : {Button::gas, Button::brake, Button::left, Button::right, Button::handbrake})
        kits::vehicle::set_button(b, true);
    engine::reset_process();
    EXPECT_EQ(kits::vehicle::control_mode(), 0);
    EXPECT_FALSE(kits::vehicle::siren());
    EXPECT_EQ(kits::vehicle::wheel(), 0.0f);
    for (Button b : {Button::gas, Button::brake, Button::left, Button::right, Button::handbrake})
        EXPECT_FALSE(kits::vehicle::button(b));
    EXPECT_EQ(kits::vehicle::player(), nullptr);
}

// Runs command lines against an engine that the console makes from a factory, with the output
// caught in a string stream. The registration in SetUp comes before the console exists, and
// TearDown clears the process-wide state so that the next test starts clean.
class ConsoleRoot : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Logger::get().set_echo(false);
        kits::register_vehicle_types();
        console = std::make_unique<engine::Console>(
            [] { return std::make_unique<engine::Engine>(); }, out);
        console->reset();
    }
    void TearDown() override {
        engine::reset_process();
        engine::Logger::get().set_echo(true);
    }
    engine::Outcome line(const std::string& text) { return console->run_line(text, 1); }
    std::string get(const std::string& ref) {
        // Empties the stream first, so the returned text is the answer to this one command.
        out.str("");
        EXPECT_EQ(line("get " + ref).kind, engine::Outcome::Kind::ok) << ref;
        return out.str();
    }
    std::string error_of(const std::string& text) {
        const engine::Outcome o = line(text);
        // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(o.kind, engine::Outcome::Kind::error) << text;
        return o.message;
    }

    // Declared before the console, which writes to it: members are destroyed in reverse order, so
    // the stream outlives its user.
    std::ostringstream out;
    std::unique_ptr<engine::Console> console;
};

TEST_F(ConsoleRoot, VehiclePropertiesReadAndWriteThePlayerVehicle) {
    // Without a car, reading gives null and still succeeds, while writing the gear is an error.
    EXPECT_EQ(get("vehicle.player"), "vehicle.player = null\n");
    EXPECT_EQ(get("vehicle.gear"), "vehicle.gear = null\n");
    EXPECT_NE(error_of("set vehicle.gear 0").find("no player vehicle"), std::string::npos);

    engine::SceneObject* o = console->engine().create_object("PoliceCar");
    auto* p = o->add_component<CarController>();
    EXPECT_EQ(get("vehicle.player"), "vehicle.player = @PoliceCar\n");

    struct Case {
        const char* set;
        const char* ref;
        const char* reads;
    };
    const Case cases[] = {
        {"set vehicle.gear -1", "vehicle.gear", "-1"},
        {"set vehicle.semiAuto true", "vehicle.semiAuto", "true"},
        {"set vehicle.neutral true", "vehicle.neutral", "true"},
        {"set vehicle.controlMode 2", "vehicle.controlMode", "2"},
        {"set vehicle.siren true", "vehicle.siren", "true"},
        {"set vehicle.gasPressed true", "vehicle.gasPressed", "true"},
    };
    // The settings build up on the same car, and the state after the last row is what the checks
    // below read.
    for (const Case& c : cases) {
        EXPECT_EQ(line(c.set).kind, engine::Outcome::Kind::ok) << c.set;
        EXPECT_EQ(get(c.ref), std::string(c.ref) + " = " + c.reads + "\n");
    }
    // The same values read through the C++ calls, which shows that the commands reached the car
    // and the kit and were not just echoed back.
    EXPECT_EQ(p->gear(), -1);
    EXPECT_TRUE(p->semi_automatic() && p->neutral());
    // Setting gasPressed holds the gas button, so the gas stays on until something releases it.
    EXPECT_TRUE(kits::vehicle::button(Button::gas));

    EXPECT_NE(error_of("set vehicle.controlMode 3").find("control modes are 0"), std::string::npos);
    EXPECT_NE(error_of("set vehicle.gear 9").find("gears are -1"), std::string::npos);
    // The number 1 is not taken as true.
    EXPECT_NE(error_of("set vehicle.siren 1").find("expected true or false"), std::string::npos);
    EXPECT_NE(error_of("set vehicle.player null").find("read-only"), std::string::npos);
    // The refused commands left the earlier values in place: mode 2 and gear -1.
    EXPECT_EQ(kits::vehicle::control_mode(), 2);
    EXPECT_EQ(p->gear(), -1);

    // From here on p must not be used: the reset leaves no player vehicle, so the checks go
    // through the console alone.
    EXPECT_EQ(line("reset").kind, engine::Outcome::Kind::ok);
    EXPECT_EQ(get("vehicle.siren"), "vehicle.siren = false\n");
    EXPECT_EQ(get("vehicle.controlMode"), "vehicle.controlMode = 0\n");
    EXPECT_EQ(get("vehicle.player"), "vehicle.player = null\n");
}

}  // namespace
