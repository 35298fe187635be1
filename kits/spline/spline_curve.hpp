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
// it and interpolated to a curve parameter, which is then evaluated exactly. Tangents are
// central differences of that parameter.
//
// Movers ask every frame for a distance a little past the last one, so the look-up starts
// from the table entry found last time and steps a few entries either way before falling
// back to a binary search; the entry it settles on is the one the search would find, so
// the answer never depends on what was asked before. Each segment's four control points and
// knots are worked out once at build time, since every evaluation of it needs the same ones.
// A point and the two that give its tangent almost always share a segment (as do four
// consecutive table samples), so they are evaluated together, four parameters side by side
// through the same blends: the same operations on each, so the same bits as one at a time.
#include <cstddef>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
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
    // What evaluating one segment needs: its controls and the knots t1 < t2 < t3 (t0 = 0).
    // The controls carry a fourth component of 0 so that a lone point blends x, y, z in one go.
    struct Segment {
        glm::vec4 p0, p1, p2, p3;
        float t1, t2, t3;
    };

    std::size_t segment_count() const;
    glm::vec3 control(long index) const;     // a point, a phantom end, or a wrapped neighbour
    glm::vec3 evaluate(float global) const;  // global = segment index + parameter in it
    // Four at once, the same points evaluate() gives; fastest when they share a segment.
    void evaluate_four(const float (&globals)[4], glm::vec3 (&out)[4]) const;
    float global_at(float distance) const;
    std::size_t sample_at(float distance) const;  // last j with lengths_[j] <= distance

    std::vector<glm::vec3> points_;
    bool closed_ = false;
    std::vector<Segment> segments_;
    std::vector<float> lengths_;  // cumulative length at sample j (global = j / samples)
    // Where the last look-up ended: only a starting guess, the result never depends on it.
    mutable std::size_t last_sample_ = 0;
};

}  // namespace kits
