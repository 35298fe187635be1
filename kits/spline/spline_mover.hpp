#pragma once
// Moves its object along an authored route in an authored time, and places it at any
// point of that time on request. Bikers drive the position themselves every frame; traffic
// and the briefing officer let it play and pause it when something blocks them.
//
// Playback position is in seconds, 0 .. total_duration(). A position inside pass k
// (k = 0 .. loops - 1) stands at (position - k * loop_duration) / loop_duration of the route,
// measured by distance so the pace is even. Placing the object also turns it to face along
// the route towards increasing position (yaw and pitch from the tangent, roll 0). Placing
// again where nothing has changed (the same spot, and nothing has moved the object or its
// parents since) is skipped, as is setting a rotation that the same angles already made.
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/component.hpp"
#include "kits/spline/spline_curve.hpp"

namespace kits {

class SplineMover : public engine::Component {
public:
    std::vector<glm::vec3> points;  // world positions the route passes through, in order
    float loop_duration = 10.0f;    // seconds of one pass along the route
    int loops = 1;                  // passes; 0 or less plays on without end (see total_duration)
    bool closed = false;            // the route runs on from the last point back to the first
    bool play_on_start = false;     // start() on the component's first frame

    // Begins playing from the start of the route; clears any pause.
    void start();
    // Holds play. 0 (or less) holds until resume(); more resumes by itself after that many
    // seconds of scaled time.
    void pause(float seconds);
    void resume();

    // loop_duration x loops. An endless route reports one pass, and its position wraps
    // around within [0, loop_duration).
    float total_duration() const;
    float playback_position() const { return static_cast<float>(position_); }
    // Clamped to [0, total_duration()] (wrapped, for an endless route); places the object now.
    void set_playback_position(float seconds);

    bool playing() const { return running_ && !paused_; }  // moving along the route by itself
    bool paused() const { return paused_; }
    bool endless() const { return loops <= 0; }

    // The route as built from `points`; rebuilt when they change.
    const SplineCurve& curve();

    void on_start() override;
    void on_frame() override;

    static void describe(engine::Describe<SplineMover>& d) {
        d.field("points", &SplineMover::points)
            .field("loop_duration", &SplineMover::loop_duration)
            .field("loops", &SplineMover::loops)
            .field("closed", &SplineMover::closed)
            .field("play_on_start", &SplineMover::play_on_start)
            .property("playing", &SplineMover::playing)
            .property("position", &SplineMover::playback_position,
                      &SplineMover::set_playback_position)
            .property("duration", &SplineMover::total_duration)
            .operation("start", &SplineMover::start)
            .operation("pause", &SplineMover::pause)
            .operation("resume", &SplineMover::resume)
            .operation("set_playback_position", &SplineMover::set_playback_position);
    }

private:
    void advance(double seconds);
    void place();
    bool check_route();  // warns once per problem; false when nothing can be placed

    double position_ = 0.0;  // double: an endless or long route keeps its precision
    bool running_ = false;
    bool paused_ = false;
    double pause_left_ = 0.0;  // > 0: a timed pause counting down

    SplineCurve curve_;
    std::vector<glm::vec3> built_points_;
    bool built_closed_ = false;
    bool built_ = false;
    bool warned_route_ = false;
    bool warned_duration_ = false;

    // The last placement, to skip repeating it. placed_stamp_ is the object's transform stamp
    // right after it; faced_ says the object still has the rotation faced_pitch_/yaw_ made.
    bool placed_ = false;
    float placed_distance_ = 0.0f;
    std::uint64_t placed_stamp_ = 0;
    bool faced_ = false;
    float faced_pitch_ = 0.0f;
    float faced_yaw_ = 0.0f;
};

}  // namespace kits
