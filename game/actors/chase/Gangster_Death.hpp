#pragma once
// The crash handler of the biker tagged "bike1": plays the rider's crash, counts the catch with the
// mission director and removes the biker a moment later. Arrests come from the police car, fatal
// shots from the biker's hit surface and from the damage component.
//
// A biker is brought down once. A second ram or shot while it is crashing does nothing, so
// one biker can never count as two catches (which used to let a mission be won with a
// biker still loose).
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

class Gangster_Death : public engine::Component {
public:
    // The handler created most recently; callers reach the biker only through it.
    static engine::ComponentRef<Gangster_Death> instance;

    std::string Crash;  // name of the rider's crash clip

    bool brought_down() const { return brought_down_; }

    void on_create() override;

    void crash_bike();               // rammed by the police car
    void crash_bike_after_Bullet();  // a fatal shot
    void Bike_Destroy();             // run only through the scheduler
    void Bike_Destroy_after_Bullet();

    static void reset_statics();
    static void describe(engine::Describe<Gangster_Death>& d);

private:
    bool brought_down_ = false;
};
