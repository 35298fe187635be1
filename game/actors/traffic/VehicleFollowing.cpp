/*
 * Moves an object along its path by steering. on_start takes the point count and the starting
 * velocity, which the later frames build on. Each frame, route_ok decides whether there is
 * anything to follow, the index advances if the current point is near enough, and Steer returns a
 * correction that is added to the velocity before the object is moved and turned.
 */
#include "game/actors/traffic/VehicleFollowing.hpp"

#include <glm/geometric.hpp>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"

void VehicleFollowing::on_start() {
    pathLength = path ? static_cast<float>(path->Length()) : 0.0f;
    curPathIndex = 0;
    velocity = object()->forward();
}

bool VehicleFollowing::route_ok() {
    // Steer divides by mass, so zero, negative and NaN values all have to stop here.
    if (path && path->has_point(curPathIndex) && mass > 0.0f) return true;
    if (!reported_) {
        reported_ = true;
        // The order of the cases matters: with a path set and a good mass, a missing point is the
        // only reason left.
        const std::string what =
            !path         ? "has no path"
            : mass > 0.0f ? "path \"" + path->object()->name() + "\" has no point " +
                                std::to_string(curPathIndex)
                          : "has mass " + std::to_string(mass) + ", which must be above 0";
        engine::log_error("VehicleFollowing on \"" + object()->name() + "\" " + what +
                          "; it stays where it is");
    }
    return false;
}

void VehicleFollowing::on_frame() {
    curSpeed = speed * static_cast<float>(engine::world().delta_time());
    if (!route_ok()) return;
    targetPoint = path->GetPoint(curPathIndex);

    engine::SceneObject* self = object();
    if (glm::distance(self->position(), targetPoint) < path->Radius) {
        if (static_cast<float>(curPathIndex) < pathLength - 1.0f) {
            ++curPathIndex;
        } else if (isLooping) {
            curPathIndex = 0;
        } else {
            return;  // parked on the last point
        }
    }
    if (pathLength <= static_cast<float>(curPathIndex)) return;

    // The index counts from 0: with 5 points, index 4 is the last, and it is final only when the
    // path does not loop.
    const bool bFinalPoint = static_cast<float>(curPathIndex) >= pathLength - 1.0f && !isLooping;
    velocity += Steer(targetPoint, bFinalPoint);
    self->set_position(self->position() + velocity);
    // look_at keeps world up and leaves the facing alone for a zero velocity.
    self->look_at(self->position() + velocity);
}

glm::vec3 VehicleFollowing::Steer(glm::vec3 target, bool bFinalPoint) const {
    glm::vec3 desired = target - object()->position();
    const float dist = glm::length(desired);
    // Standing exactly on the target leaves a zero vector, which must not be divided by its
    // length.
    if (dist > 0.0f) desired /= dist;
    float s = curSpeed;
    if (dist < kArrivalDistance && bFinalPoint) s = (dist / kArrivalDistance) * curSpeed;
    desired *= s;
    // Closes 1/mass of the gap between wanted and present velocity per call: with mass 5, a fifth
    // of it.
    return (desired - velocity) / mass;
}
