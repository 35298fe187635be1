#pragma once
// The countdown of a timed mission. It sits on the director's `timer` object, whose three
// children carry the alarm's animators and whose own AudioSource is the alarm's sound.
// The limit comes from the level's entry of Simulation_Time (chase) or Shooting_Time
// (sniper) on the object's first frame after it first becomes active; from then on every
// frame at time scale exactly 1 counts down, so pause (time scale 0) holds it, and a win
// (GameManager::levelisComplete) stops it. Time-out asks the director for the loss once.
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/describe.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/text.hpp"

class Game_Timer : public engine::Component {
public:
    engine::ComponentRef<engine::Text> minutes;  // whole minutes left, "00" format
    engine::ComponentRef<engine::Text> seconds;  // seconds within the minute, "00" format
    float time = 0.0f;                           // seconds left; also the property Timer
    std::vector<float> Simulation_Time;          // limit of each chase level
    std::vector<float> Shooting_Time;            // limit of each sniper level

    // Some countdown has started; until then the step does nothing. Never cleared in play.
    static bool isGameStarted;
    // The last-minute alarm is on.
    static bool alert;

    float Timer() const { return time; }
    void set_Timer(float value) { time = value; }

    void on_start() override;
    void on_frame() override;

    static void reset_statics();
    static void describe(engine::Describe<Game_Timer>& d);

private:
    void load_limit();
    void show(float left);
    void sound_alarm(bool on);
};
