/*
 * Answers waypoint lookups from the live positions of the point objects, with has_point deciding
 * whether an index can be read.
 */
#include "game/actors/traffic/Path2.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"

bool Path2::has_point(int index) const {
    // The range is tested first, so a negative or too large index never reaches the vector.
    return index >= 0 && index < Length() && pointA[static_cast<std::size_t>(index)];
}

glm::vec3 Path2::GetPoint(int index) const {
    if (!has_point(index)) {
        engine::log_error("Path2 on \"" + object()->name() + "\": no point " +
                          std::to_string(index) + " (the path has " + std::to_string(Length()) +
                          (index >= 0 && index < Length() ? ", that one is gone)" : ")"));
        return object()->position();
    }
    return pointA[static_cast<std::size_t>(index)]->position();
}
