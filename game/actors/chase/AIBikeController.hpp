#pragma once
// A fleeing biker. It never leaves its authored route; it only chooses the direction of
// travel and the rate at which the route is played, and it reacts to nothing but the
// police car (the object tagged "Player").
//
// How it works
// - First frame: the spline mover is started and paused for good, so from then on the
//   biker's place is whatever playback position this component writes every frame.
// - Every frame: the position moves by speedMultiplier / 10 route seconds per second of
//   game time, forward or backward, clamped to the route and written to the mover (which
//   also faces the biker along increasing position). Going forward past the route end of
//   the biker's tag starts the route over; reversing onto the start jumps to that end.
//   Reversing, the biker is then turned 180 degrees so it faces the way it travels.
// - Every physics step (FixedRaycasts): ten horizontal rays from the sensor origin near
//   mainPoint. Four front rays that see the police car each toggle the direction (an even
//   number of sightings cancels out); six side and rear rays that see it set the spurt rate
//   90, and each of those that sees nothing at all schedules the fall-back to 60 (2 s for
//   the right side ray, 6 s for the rest). A ray counts only its nearest hit: a trigger
//   volume or a part of the biker there hides whatever is behind it.
// - Physics steps run before the frame update and due fall-backs after it, so a spurt set
//   in a step is ridden in that frame even when a fall-back lands right after.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "kits/spline/spline_mover.hpp"

class AIBikeController : public engine::Component {
public:
    int wideRayLength = 20;   // the ±35° front rays, and the ±145° rear rays as cast
    int tightRayLength = 20;  // the ±15° front rays, and the ±165° rear rays as cast
    int sideRayLength = 3;    // the ±90° side rays
    // Lengths for drawing the ±145° and ±165° rays in a ray view; never cast (the rear rays
    // reach as far as the front ones). Kept so scenes can author them.
    int wideRayBackLength = 20;
    int tightRayBackLength = 20;
    int obstacleLayers = -1;      // layer mask of every ray; all bits: all layers
    engine::ObjectRef mainPoint;  // sensor anchor, a child towards the bike's front
    float speedbikefff = 0.0f;    // route position, in seconds of the route's playback time
    engine::ComponentRef<kits::SplineMover> move;  // taken from this object on the first frame
    float speedMultiplier = 10.0f;                 // route seconds per second, times 10
    bool forwardMove = true;
    bool reverseMove = false;

    // The sensing and reaction step, run every physics step.
    void FixedRaycasts();
    // The fall-back of the rate; only ever run by the scheduler.
    void reducespeedbiker();

    void on_start() override;
    void on_frame() override;
    void on_physics_step() override;

    // Where the route of a biker with this tag starts over; none for other tags.
    static std::optional<float> route_end_position(std::string_view tag);

    static void describe(engine::Describe<AIBikeController>& d) {
        d.field("wideRayLength", &AIBikeController::wideRayLength)
            .field("tightRayLength", &AIBikeController::tightRayLength)
            .field("sideRayLength", &AIBikeController::sideRayLength)
            .field("wideRayBackLength", &AIBikeController::wideRayBackLength)
            .field("tightRayBackLength", &AIBikeController::tightRayBackLength)
            .field("obstacleLayers", &AIBikeController::obstacleLayers)
            .field("mainPoint", &AIBikeController::mainPoint)
            .field("speedbikefff", &AIBikeController::speedbikefff)
            .field("move", &AIBikeController::move)
            .field("speedMultiplier", &AIBikeController::speedMultiplier)
            .field("forwardMove", &AIBikeController::forwardMove)
            .field("reverseMove", &AIBikeController::reverseMove)
            .operation("FixedRaycasts", &AIBikeController::FixedRaycasts)
            .operation("reducespeedbiker", &AIBikeController::reducespeedbiker);
    }

private:
    void toggle_direction();
    void schedule_fallback(int which);

    // Game time each fall-back delay was last scheduled for: the rays and steps of one frame
    // all ask for the same due time, and one call does what all of them would.
    double fallback_due_[2] = {-1.0, -1.0};
    bool warned_sensor_ = false;
    bool warned_route_ = false;
};
