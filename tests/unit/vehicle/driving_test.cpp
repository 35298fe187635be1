// The police car on a flat floor: the pedal drives it, the brake stops it, steering turns it,
// gears pick the way it goes (and the engine's pitch follows them), the control mode picks the
// steering source, and a wall holds it.
#include <glm/geometric.hpp>

#include "engine/media/audio_source.hpp"
#include "engine/physics/collider.hpp"
#include "kits/touch/touch_input.hpp"
#include "vehicle_fixture.hpp"

using kits::CarController;
using kits::vehicle::Button;
using namespace vehicle_test;

namespace {

// Puts a car from the fixture through simulated time and judges it by where it ends up, which way
// it faces and how fast it goes. A test sets the process-wide inputs (pedal, buttons, control
// mode, tilt, wheel), lets run() advance the engine, then reads CarController and its Rigidbody.
// Inputs reach just the current player vehicle, which is the car activated last. Loops over cases
// share one engine, so a pass destroys its car and runs one 0.02 s step before the next car is
// built in the same place.
class Driving : public VehicleTest {};

TEST_F(Driving, PressedPedalAloneDrivesForwardAlongTheHeading) {
    struct Case {
        float heading;
        glm::vec3 way;
    };
    const float s = std::sqrt(0.5f);
    // A heading h points along (sin h, 0, cos h): 90 gives (1, 0, 0) and -135 gives (-0.707, 0,
    // -0.707). The vectors must have unit length, because the dot product below is read as metres.
    const Case cases[] = {{0, {0, 0, 1}}, {90, {1, 0, 0}}, {-135, {-s, 0, -s}}};
    for (const Case& c : cases) {
        CarController* p = car("car", {0, 0, 0}, c.heading);
        const glm::vec3 start = p->object()->position();
        pedal->pressed = true;  // automatic acceleration: no finger, no button
        run(1.0);
        const glm::vec3 moved = p->object()->position() - start;
        // Splits the movement in two: the metres covered along the heading, and the remainder,
        // which is sideways or vertical drift and has to stay under 5 cm.
        const float along = glm::dot(moved, c.way);
        EXPECT_GT(along, 2.0f) << "heading " << c.heading;
        // At a constant 8 m/s² one second from rest covers 8 · 1² / 2 = 4 m, so the range of 2 to
        // 8 m leaves room on both sides.
        EXPECT_LT(along, 8.0f) << "heading " << c.heading << ": no more than 8 m/s² from rest";
        EXPECT_NEAR(glm::length(moved - c.way * along), 0.0f, 0.05f) << "heading " << c.heading;
        EXPECT_NEAR(p->object()->position().y, 0.0f, 0.05f) << "stays on the floor";
        EXPECT_NEAR(heading_of(*p), c.heading, 0.5f);
        EXPECT_GT(p->speed(), 4.0f);
        // The pedal outlives the car, so left pressed it would drive the next case's car too.
        pedal->pressed = false;
        engine.destroy(p->object());
        run(0.02);
    }
}

TEST_F(Driving, TopSpeedHoldsAndCoastingSlowsDown) {
    CarController* p = car();
    p->max_speed = 12.0f;
    kits::vehicle::set_button(Button::gas, true);
    run(6.0);
    EXPECT_NEAR(p->speed(), 12.0f, 0.1f);
    // speed() runs along the heading while the body's velocity has all three axes; equal lengths
    // show that no speed is hidden in sliding or bouncing.
    EXPECT_NEAR(glm::length(p->get_component<engine::Rigidbody>()->velocity()), 12.0f, 0.1f);
    kits::vehicle::set_button(Button::gas, false);
    run(1.0);
    EXPECT_LT(p->speed(), 11.0f);
    EXPECT_GT(p->speed(), 9.0f) << "coasting is gentle";
}

TEST_F(Driving, BrakeStopsTheCarSoonerThanCoasting) {
    // Indexed by the brake flag: 0 holds the coasting distance, 1 the braking distance. They are
    // compared after the loop, when both are known.
    float stopped_after[2] = {};
    for (const bool brake : {false, true}) {
        CarController* p = car("car", {0, 0, 0});
        p->set_semi_automatic(true);  // no automatic reverse under a held brake
        pedal->pressed = true;
        run(2.0);
        pedal->pressed = false;
        kits::vehicle::set_button(Button::brake, brake);
        const float from = p->object()->position().z;
        int steps = 0;
        // The cap of 1000 steps, 20 simulated seconds, turns a car that never comes to rest into a
        // failed check instead of an endless loop.
        while (p->speed() > 0.01f && steps < 1000) {
            run(0.02);
            ++steps;
        }
        EXPECT_LT(steps, 1000) << "brake " << brake << ": the car comes to rest";
        stopped_after[brake] = p->object()->position().z - from;
        const float z = p->object()->position().z;
        // One more second with the brake as it was: a car that creeps, or reverses under the held
        // brake, moves away from z.
        run(1.0);
        EXPECT_NEAR(p->object()->position().z, z, 0.02f) << "brake " << brake << ": and stays";
        kits::vehicle::set_button(Button::brake, false);
        engine.destroy(p->object());
        run(0.02);
    }
    // The stopping distance is v² / 2a: 13² / (2 · 18) is about 4.7 m. Coasting then has to take
    // more than four times the measured distance.
    EXPECT_LT(stopped_after[true], 5.0f) << "about 13 m/s at 18 m/s² takes under 5 m";
    EXPECT_GT(stopped_after[false], 4 * stopped_after[true]);
}

TEST_F(Driving, SteeringTurnsTheHeadingOnlyWhileMoving) {
    struct Case {
        Button button;
        float sign;  // right turns the heading up, towards +x from +z
    };
    for (const Case c : {Case{Button::right, 1.0f}, Case{Button::left, -1.0f}}) {
        CarController* p = car("car");
        kits::vehicle::set_button(c.button, true);
        run(1.0);
        EXPECT_NEAR(heading_of(*p), 0.0f, 0.1f)
            << "standing still, the wheels turn but not the car";
        pedal->pressed = true;
        run(1.5);
        // Multiplying by the sign lets one set of limits serve both directions: a left turn to -40
        // becomes 40.
        const float turned = c.sign * heading_of(*p);
        EXPECT_GT(turned, 20.0f);
        // 150 degrees in 1.5 s is an average of 100 degrees a second.
        EXPECT_LT(turned, 150.0f) << "capped by max_turn_rate over 1.5 s";
        EXPECT_GT(c.sign * p->object()->position().x, 0.5f) << "and it goes that way";
        const glm::vec3 v = p->get_component<engine::Rigidbody>()->velocity();
        // The dot product with right() is the sideways part of the velocity. A quarter of the
        // speed is a slip angle of about 14 degrees.
        EXPECT_LT(std::abs(glm::dot(v, p->object()->right())), 0.25f * glm::length(v))
            << "grip keeps it from sliding sideways";
        kits::vehicle::set_button(c.button, false);
        pedal->pressed = false;
        engine.destroy(p->object());
        run(0.02);
    }
}

TEST_F(Driving, ReverseGearDrivesBackwardsUpToTheReverseTopSpeed) {
    CarController* p = car();
    p->set_semi_automatic(true);
    p->change_gear(-1);
    // No time has run since change_gear(), so the shift has to be under way from the call itself.
    EXPECT_TRUE(p->shifting());
    pedal->pressed = true;
    run(1.0);
    EXPECT_LT(p->object()->position().z, -1.5f);
    // The same pedal drives both ways and the gear picks the direction; speed() is signed,
    // negative when rolling backwards.
    EXPECT_LT(p->speed(), 0.0f);
    run(4.0);
    // max_reverse_speed is a positive size, hence the minus.
    EXPECT_NEAR(p->speed(), -p->max_reverse_speed, 0.1f);

    // Back into the first gear while rolling backwards: the drive brakes it, then pulls forward.
    p->change_gear(0);
    run(3.0);
    EXPECT_GT(p->speed(), 2.0f);
}

TEST_F(Driving, NeutralGivesNoDriveButTheBrakeStillWorks) {
    CarController* p = car();
    p->set_semi_automatic(true);
    p->set_neutral(true);
    pedal->pressed = true;
    run(1.0);
    EXPECT_NEAR(p->object()->position().z, 0.0f, 0.02f);
    // The pedal has been down all along, so clearing neutral is the one change that sets the car
    // moving.
    p->set_neutral(false);
    run(1.0);
    EXPECT_GT(p->object()->position().z, 2.0f);
    p->set_neutral(true);
    // The pedal is still down as well. Neutral must keep it from working against the brake, and
    // semi-automatic mode keeps the held brake from leading into reverse.
    kits::vehicle::set_button(Button::brake, true);
    run(1.0);
    EXPECT_NEAR(p->speed(), 0.0f, 0.01f);
}

TEST_F(Driving, AutomaticBoxReversesUnderAHeldBrakeAtAStandstill) {
    CarController* p = car();
    kits::vehicle::set_button(Button::brake, true);
    run(1.0);
    // engaged_gear() is what the box is using, gear() what was asked for; the automatic box
    // changes the first and leaves the second at 0.
    EXPECT_EQ(p->engaged_gear(), -1);
    EXPECT_LT(p->object()->position().z, -1.0f);
    EXPECT_EQ(p->gear(), 0) << "the gear asked for is unchanged";
    kits::vehicle::set_button(Button::brake, false);
    kits::vehicle::set_button(Button::gas, true);
    run(2.0);
    // The car is still rolling backwards when the gas goes down. The check accepts any forward
    // gear, since the box may already have changed up within the two seconds.
    EXPECT_GE(p->engaged_gear(), 0);
    EXPECT_GT(p->speed(), 3.0f);
}

TEST_F(Driving, ControlModePicksTheSteeringSource) {
    struct Case {
        int mode;
        float tilt, wheel;
        bool right_button;
        float sign;  // expected turn: 1 right, -1 left, 0 straight
    };
    // Rows set the sources against each other so that the wrong one shows: in the second the wheel
    // is full left while the right button is held, and the car must go right.
    const Case cases[] = {
        {0, 1.0f, 0.0f, false, 0.0f},    // buttons: tilt is ignored
        {0, 0.0f, -1.0f, true, 1.0f},    // buttons: the wheel too
        {1, 1.0f, 0.0f, false, 1.0f},    // tilt steers
        {1, -0.8f, 0.0f, true, -1.0f},   // ... and the buttons do not
        {2, 0.0f, -1.0f, false, -1.0f},  // the wheel steers
        {2, 1.0f, 0.0f, true, 0.0f},
    };
    for (const Case& c : cases) {
        const std::string what = "mode " + std::to_string(c.mode) + " tilt " +
                                 std::to_string(c.tilt) + " wheel " + std::to_string(c.wheel);
        // All four inputs are set for each row because they are process-wide and would otherwise
        // carry over from the row before.
        kits::vehicle::set_control_mode(c.mode);
        kits::touch::set_tilt(c.tilt);
        kits::vehicle::set_wheel(c.wheel);
        kits::vehicle::set_button(Button::right, c.right_button);
        CarController* p = car("car");
        pedal->pressed = true;
        run(1.5);
        const float h = heading_of(*p);
        if (c.sign == 0.0f)
            EXPECT_NEAR(h, 0.0f, 0.5f) << what;
        else
            EXPECT_GT(c.sign * h, 10.0f) << what;
        engine.destroy(p->object());
        run(0.02);
    }
}

TEST_F(Driving, StaticWallStopsTheCarWithoutLettingItThrough) {
    struct Case {
        float top_speed, acceleration;
        float thickness;  // of the wall, metres
    };
    // The fast case covers 0.8 m a step, four times the wall's depth.
    const Case cases[] = {{14.0f, 8.0f, 1.0f}, {40.0f, 40.0f, 0.2f}};
    for (const Case& c : cases) {
        const std::string what = "at " + std::to_string(c.top_speed) + " m/s";
        CarController* p = car("car");
        p->max_speed = c.top_speed;
        p->acceleration = c.acceleration;
        // The centre sits half a thickness beyond 60, so the near face is at z = 60 for both
        // walls: the 0.2 m one is centred at 60.1 and spans 60.0 to 60.2.
        engine::SceneObject* w = wall("wall", {0, 1, 60 + c.thickness / 2}, {20, 2, c.thickness});
        pedal->pressed = true;
        float furthest = 0.0f, fastest = 0.0f;
        // 400 steps are 8 s. At constant acceleration the slow car reaches 14 m/s after 1.75 s and
        // the wall after a little over 5 s, which leaves time to press against it.
        for (int i = 0; i < 400; ++i) {
            run(0.02);
            // Peaks are taken each step, as a reading at the end would miss a car that went in and
            // was pushed back out.
            furthest = std::max(furthest, p->object()->position().z);
            fastest = std::max(fastest, p->speed());
        }
        EXPECT_GT(fastest, 0.9f * c.top_speed) << what;
        // The position is taken as the middle of the car, so half its length is added to find the
        // nose.
        EXPECT_LT(furthest + kHalfLength, 60.03f) << what << ": the nose never enters the wall";
        EXPECT_GT(furthest + kHalfLength, 59.9f) << what << ": it got there";
        EXPECT_NEAR(p->speed(), 0.0f, 0.3f) << what << ": pressed against it, going nowhere";
        EXPECT_NEAR(heading_of(*p), 0.0f, 1.0f) << what;
        EXPECT_NEAR(p->object()->up().y, 1.0f, 0.01f) << what << ": still upright";
        pedal->pressed = false;
        engine.destroy(p->object());
        engine.destroy(w);
        run(0.02);
    }
}

TEST_F(Driving, KinematicCarIsHeldAndDrivesOnWhenReleased) {
    CarController* p = car();
    auto* body = p->get_component<engine::Rigidbody>();
    pedal->pressed = true;
    run(1.0);
    body->set_is_kinematic(true);  // an arrest freezes the car
    const glm::vec3 held = p->object()->position();
    run(1.0);
    // The pedal stays pressed during the freeze, so being kinematic has to win over the drive.
    EXPECT_NEAR(glm::length(p->object()->position() - held), 0.0f, 1e-4f);
    body->set_is_kinematic(false);
    run(1.0);
    EXPECT_GT(p->object()->position().z - held.z, 2.0f);
}

TEST_F(Driving, OnlyThePlayerVehicleHearsTheInputs) {
    // Ten metres apart, so the driven car cannot push the other one and blur the result.
    CarController* first = car("first", {-5, 0, 0});
    CarController* second = car("second", {5, 0, 0});
    // An ASSERT, because the checks below mean nothing if the other car is the player.
    ASSERT_EQ(kits::vehicle::player(), second);
    pedal->pressed = true;
    run(1.0);
    EXPECT_NEAR(first->object()->position().z, 0.0f, 0.02f);
    EXPECT_GT(second->object()->position().z, 2.0f);
}

}  // namespace

TEST_F(Driving, OverturnedCarRollsBackOntoItsWheelsAndDrivesAgain) {
    for (const glm::vec3 euler :
         {glm::vec3(0, 30, 180), glm::vec3(0, 0, 90), glm::vec3(-90, 0, 0)}) {
        CarController* p = car("car", {0, 1.5f, 0});
        p->object()->set_euler_angles(euler);
        run(4.0);
        // up().y is the cosine of the lean, so 0.95 allows about 18 degrees.
        EXPECT_GT(p->object()->up().y, 0.95f)
            << "from " << euler.x << "," << euler.y << "," << euler.z;
        EXPECT_TRUE(p->grounded());
        pedal->pressed = true;
        const glm::vec3 start = p->object()->position();
        run(1.0);
        // The distance is measured in any direction, because the heading after the roll is not
        // fixed.
        EXPECT_GT(glm::length(p->object()->position() - start), 2.0f) << "it drives again";
        pedal->pressed = false;
        engine.destroy(p->object());
        run(0.02);
    }
}

namespace {

TEST_F(Driving, TheEngineSoundClimbsWithSpeedAndDropsAtAChangeUp) {
    CarController* p = car();
    auto* sound = p->object()->add_component<engine::AudioSource>();
    run(0.1);
    EXPECT_FLOAT_EQ(sound->pitch, 1.0f) << "idle";
    pedal->pressed = true;
    float top = 0.0f, biggest_drop = 0.0f, before = sound->pitch;
    for (int frame = 0; frame < 400; ++frame) {
        run(engine::Engine::fixed_step);
        top = std::max(top, sound->pitch);
        // The difference is positive just when the pitch falls between two frames: 2.1 to 1.4
        // gives 0.7. A slow fall spread over many frames does not add up, so 0.5 needs a sudden
        // drop.
        biggest_drop = std::max(biggest_drop, before - sound->pitch);
        before = sound->pitch;
    }
    EXPECT_GT(top, 2.0f);
    EXPECT_GT(biggest_drop, 0.5f) << "no change up heard";
    EXPECT_GT(p->engaged_gear(), 0);
}

}  // namespace
