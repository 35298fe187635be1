#pragma once
// The built-in player of chase missions. It plays as a person at the screen would: it taps
// the buttons the mission shows (the briefing's OK, the skip of the officer's walk, the OK of
// each after-catch panel, the gear buttons when the car's box is worked by hand) and drives
// the police car with the vehicle kit's driving inputs only. Contacts made by the car's own
// physics do the arresting; nothing is moved or reported by hand.
//
// How it plays
// - Between frames (`frame`): it reads the mission's screens and taps what is due, and while
//   the driving controls are on screen it picks a target and plans a route on the road grid.
//   The target is the delivery point (the active object tagged "finish") once it is shown,
//   else the biker it can reach soonest. A biker's way ahead is read off its route, at the
//   rate and in the direction it was seen moving since the last look; the player aims at the
//   first place along it the car can reach a little before the biker, and keeps to the
//   biker's lane on the sides of its loop so that the car meets it square on. Close behind
//   a biker, or meeting it head on, on a straight it stays on, the car goes straight at it
//   at full speed. Traffic the car would run into ahead caps its speed.
// - Every physics step (`physics_step`): the driver follows the route with the buttons.
// - Off, or with nothing to drive, it lets go of every input it holds.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "game/autoplay/driver.hpp"
#include "game/autoplay/road_grid.hpp"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace kits {
class CarController;
}

namespace game::autoplay {

class ChasePlayer {
public:
    // What the player is doing, for the console's status line and for tests.
    enum class Aim { nothing, biker, delivery };

    // Follows the mission of `world` and returns what the player has to say about it.
    std::string notice(engine::Engine& world);
    // Plays the mission of `world` up to the next frame; returns a line for the console, or "".
    std::string frame(engine::Engine& world);
    void physics_step(engine::Engine& world);
    // Lets go of every input and forgets the mission.
    void stop();

    Aim aim() const { return aim_; }
    engine::SceneObject* target() const { return target_.get(); }
    const Driver& driver() const { return driver_; }
    std::string status() const;

private:
    struct Biker {
        engine::ObjectRef object;
        double seen_at = -1.0;
        float seen_position = 0.0f;  // route seconds when last seen
        float rate = 0.0f;           // route seconds per second, signed, as last seen
    };

    // A vehicle of the traffic (cars and buses), as last seen.
    struct Vehicle {
        engine::ObjectRef object;
        glm::vec2 half{1.0f, 2.5f};  // half its width and length
        glm::vec2 seen{0.0f};
        double seen_at = -1.0;
        glm::vec2 velocity{0.0f};
    };

    void new_mission();
    float traffic_cap(const kits::CarController& car, double now);
    void apply(const Controls& controls, kits::CarController& car);
    void tap_buttons(engine::Engine& world);
    bool may_drive(engine::Engine& world) const;
    void look_around(engine::Engine& world);
    void plan(engine::Engine& world, kits::CarController& car);
    std::optional<std::vector<glm::vec2>> pounce(const Biker& biker,
                                                 const kits::CarController& car) const;
    std::optional<glm::vec2> intercept(Biker& biker, const RoadGrid::Spread& ways,
                                       const kits::CarController& car, float& eta);
    void release();

    engine::ComponentRef<engine::Component> mission_;  // the director of the mission played
    bool driving_ = false;  // the driving controls are on screen and the car is free
    double skip_seen_at_ = -1.0;

    RoadGrid grid_;
    double surveyed_at_ = -1.0;
    double looked_at_ = -1.0;
    double planned_at_ = -1.0;
    std::vector<Biker> bikers_;
    std::vector<Vehicle> traffic_;
    double held_since_ = -1.0;  // the traffic has kept the car standing since then
    engine::ObjectRef finish_;

    Aim aim_ = Aim::nothing;
    engine::ObjectRef target_;
    Driver driver_;
    bool holding_ = false;  // some input is held by the player
    int gear_wanted_ = 0;   // 0 none, 1 forward, -1 reverse: a gear button to tap
};

}  // namespace game::autoplay
