#pragma once
// A smooth curve through authored route points, addressed by distance along it.
//
// The curve is a centripetal Catmull-Rom spline (knot spacing = square root of the chord
// length), which passes through every point and, unlike the uniform kind, never loops or
// overshoots at sharp bends or uneven spacing. Each segment between two points uses its
// neighbours on either side; an open route's ends get a mirrored phantom neighbour so the
// curve leaves the first point heading for the second. Consecutive duplicate points are
// dropped, since a zero chord would make the knot spacing degenerate.
//
// Movers need an even pace, so the curve is sampled densely once when it is built and the
// cumulative chord lengths of the samples form an arc-length table: a distance is found in
// it by binary search and interpolated to a curve parameter, which is then evaluated
// exactly. Tangents are central differences of that parameter.
#include <cstddef>
#include <glm/vec3.hpp>
#include <vector>

namespace kits {

class SplineCurve {
public:
    // Samples per segment in the arc-length table; enough for sub-percent pace errors.
    static constexpr int samples_per_segment = 48;

    void build(const std::vector<glm::vec3>& points, bool closed);

    bool empty() const { return points_.empty(); }
    std::size_t point_count() const { return points_.size(); }  // after dropping duplicates
    float length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }

    // Distance is clamped to [0, length]. A route of one point is that point everywhere.
    glm::vec3 point_at(float distance) const;
    // Unit direction of travel at that distance; zero when the curve has no length.
    glm::vec3 tangent_at(float distance) const;
    // Both at once, for the price of one look-up along the curve.
    glm::vec3 point_and_tangent_at(float distance, glm::vec3& tangent) const;

private:
    std::size_t segment_count() const;
    glm::vec3 control(long index) const;     // a point, a phantom end, or a wrapped neighbour
    glm::vec3 evaluate(float global) const;  // global = segment index + parameter in it
    float global_at(float distance) const;

    std::vector<glm::vec3> points_;
    bool closed_ = false;
    std::vector<float> lengths_;  // cumulative length at sample j (global = j / samples)
};

}  // namespace kits
