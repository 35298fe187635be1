#pragma once
// A vehicle that steers itself along a Path2 without physics, writing its position and
// rotation directly.
//
// How it moves: `velocity` is a displacement per frame. Each frame it is bent towards the
// current point by a steering force (the wanted velocity minus the present one) divided by
// `mass`; the wanted velocity points at the target with length `speed` x frame time, so the
// vehicle settles at `speed` units per second whatever the frame rate. A point counts as
// reached inside the path's Radius, and the index moves on; the steering of that frame still
// aims at the point just reached. On a non-looping path the wanted speed falls linearly over
// the last 10 units, and once inside the Radius of the last point the vehicle stays put for
// good. The velocity starts as the forward direction (one unit per frame), hence the lurch
// of the first frames.
#include <glm/vec3.hpp>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/actors/traffic/Path2.hpp"

class VehicleFollowing : public engine::Component {
public:
    static constexpr float kArrivalDistance = 10.0f;  // the last point's slow-down begins here

    engine::ComponentRef<Path2> path;
    float speed = 20.0f;  // cruising speed, units per second
    float mass = 5.0f;    // divides the steering force: larger turns and brakes more slowly
    bool isLooping = true;
    float curSpeed = 0.0f;    // this frame's wanted displacement: speed x frame time
    int curPathIndex = 0;     // the point steered for
    float pathLength = 0.0f;  // point count, taken on the first frame
    glm::vec3 targetPoint{0.0f};
    glm::vec3 velocity{0.0f, 0.0f, 1.0f};

    // The acceleration towards `target`; `bFinalPoint` asks for the arrival slow-down.
    glm::vec3 Steer(glm::vec3 target, bool bFinalPoint) const;

    void on_start() override;
    void on_frame() override;

    static void describe(engine::Describe<VehicleFollowing>& d) {
        d.field("path", &VehicleFollowing::path)
            .field("speed", &VehicleFollowing::speed)
            .field("mass", &VehicleFollowing::mass)
            .field("isLooping", &VehicleFollowing::isLooping)
            .field("curSpeed", &VehicleFollowing::curSpeed)
            .field("curPathIndex", &VehicleFollowing::curPathIndex)
            .field("pathLength", &VehicleFollowing::pathLength)
            .field("targetPoint", &VehicleFollowing::targetPoint)
            .field("velocity", &VehicleFollowing::velocity);
    }

private:
    bool route_ok();  // reports a missing path or point, or a bad mass, once; holds the vehicle
    bool reported_ = false;
};
