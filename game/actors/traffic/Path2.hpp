#pragma once
// A route for path-following vehicles: an ordered list of point objects whose world
// positions are the waypoints. Moving a point object moves its waypoint.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

class Path2 : public engine::Component {
public:
    bool isDebug = true;                    // drawing switch for authoring; play ignores it
    float Radius = 2.0f;                    // a point is reached once a vehicle is closer than this
    std::vector<engine::ObjectRef> pointA;  // the waypoints, in order

    int Length() const { return static_cast<int>(pointA.size()); }
    // False for an index off the path or a point object that has been destroyed.
    bool has_point(int index) const;
    // World position of point `index`; a missing point is reported and reads as the
    // path's own position, so a bad route stalls a vehicle instead of crashing the game.
    glm::vec3 GetPoint(int index) const;

    static void describe(engine::Describe<Path2>& d) {
        d.field("isDebug", &Path2::isDebug)
            .field("Radius", &Path2::Radius)
            .field("pointA", &Path2::pointA)
            .property("Length", &Path2::Length);
    }
};
