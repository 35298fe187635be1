#pragma once
// A state machine stand-in: named bool and int parameters that the game sets and reads,
// triggers it records, the current state, and optional transform tracks.
//
// A track belongs to a state. While the animator is enabled (and its object active) and the
// current state has a track, the state's clock runs on scaled game time and every frame the
// object's local position and rotation follow the track's keys, interpolated linearly
// between the two keys around the clock (Euler angles, degrees). Before the first key the
// object holds the first key's pose; after the last, the last one's, unless the track loops,
// in which case the clock wraps at the last key's time. Disabling holds the clock, so an
// enabled-again animator continues from where it stopped; play() restarts it at 0.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/component.hpp"

namespace engine {

struct AnimatorBool {
    std::string name;
    bool value = false;
    static void describe(Describe<AnimatorBool>& d) {
        d.field("name", &AnimatorBool::name).field("value", &AnimatorBool::value);
    }
};

struct AnimatorInt {
    std::string name;
    int value = 0;
    static void describe(Describe<AnimatorInt>& d) {
        d.field("name", &AnimatorInt::name).field("value", &AnimatorInt::value);
    }
};

struct AnimatorKey {
    float time = 0.0f;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};  // Euler degrees
    static void describe(Describe<AnimatorKey>& d) {
        d.field("time", &AnimatorKey::time)
            .field("position", &AnimatorKey::position)
            .field("rotation", &AnimatorKey::rotation);
    }
};

struct AnimatorTrack {
    std::string state;
    bool loop = false;
    std::vector<AnimatorKey> keys;  // in time order
    static void describe(Describe<AnimatorTrack>& d) {
        d.field("state", &AnimatorTrack::state)
            .field("loop", &AnimatorTrack::loop)
            .field("keys", &AnimatorTrack::keys);
    }
    // The pose at `time` seconds into the state; false when the track has no keys.
    bool sample(float time, glm::vec3& position, glm::vec3& rotation) const;
};

class Animator : public Component {
public:
    std::string controller;           // name of the authored state machine, for the host
    std::string current_state;        // the scene's value is the state it starts in
    std::vector<AnimatorBool> bools;  // also the run-time values
    std::vector<AnimatorInt> ints;
    std::vector<AnimatorTrack> tracks;
    std::vector<std::string> triggers;  // set and not yet reset, in the order set

    // Unknown names read false / 0; setting one creates it.
    void set_bool(const std::string& name, bool value);
    bool get_bool(const std::string& name) const;
    void set_integer(const std::string& name, int value);
    int get_integer(const std::string& name) const;
    bool has_bool(const std::string& name) const;
    bool has_integer(const std::string& name) const;
    std::vector<std::string> bool_parameter_names() const;
    std::vector<std::string> int_parameter_names() const;

    void set_trigger(const std::string& name);  // recorded once until reset
    void reset_trigger(const std::string& name);
    bool is_trigger_set(const std::string& name) const;

    void play(const std::string& state);  // enters the state with its clock at 0
    float state_time() const;             // seconds into the current state
    const AnimatorTrack* current_track() const;

    void on_create() override;
    void on_enable() override;
    void on_disable() override;
    void on_frame() override;

    static void describe(Describe<Animator>& d);

private:
    void catch_up();  // adds the game time since the clock was last read
    void apply_pose() const;
    double clock_ = 0.0;  // state time up to last_read_
    double last_read_ = 0.0;
    bool running_ = false;  // between on_enable and on_disable
};

}  // namespace engine
