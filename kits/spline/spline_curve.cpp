#include "kits/spline/spline_curve.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace kits {

namespace {
constexpr float kSamePoint = 1e-5f;

// Knot step of the centripetal parametrisation; kept above zero for safety.
float knot_step(glm::vec3 a, glm::vec3 b) {
    return std::max(std::sqrt(glm::length(b - a)), 1e-4f);
}
}  // namespace

void SplineCurve::build(const std::vector<glm::vec3>& points, bool closed) {
    points_.clear();
    for (glm::vec3 p : points) {
        if (points_.empty() || glm::length(p - points_.back()) > kSamePoint) points_.push_back(p);
    }
    if (closed && points_.size() > 2 &&
        glm::length(points_.back() - points_.front()) <= kSamePoint) {
        points_.pop_back();  // a closed route authored with its start repeated at the end
    }
    closed_ = closed && points_.size() > 1;

    segments_.clear();
    lengths_.clear();
    last_sample_ = 0;
    const std::size_t segments = segment_count();
    if (segments == 0) return;
    segments_.reserve(segments);
    for (std::size_t seg = 0; seg < segments; ++seg) {
        const long i = static_cast<long>(seg);
        Segment s{control(i - 1), control(i), control(i + 1), control(i + 2), 0.0f, 0.0f, 0.0f};
        s.t1 = knot_step(s.p0, s.p1);
        s.t2 = s.t1 + knot_step(s.p1, s.p2);
        s.t3 = s.t2 + knot_step(s.p2, s.p3);
        segments_.push_back(s);
    }
    const std::size_t samples = segments * samples_per_segment;
    lengths_.reserve(samples + 1);
    lengths_.push_back(0.0f);
    glm::vec3 previous = evaluate(0.0f);
    for (std::size_t j = 1; j <= samples; ++j) {
        const glm::vec3 p = evaluate(static_cast<float>(j) / samples_per_segment);
        lengths_.push_back(lengths_.back() + glm::length(p - previous));
        previous = p;
    }
}

std::size_t SplineCurve::segment_count() const {
    if (points_.size() < 2) return 0;
    return closed_ ? points_.size() : points_.size() - 1;
}

glm::vec3 SplineCurve::control(long index) const {
    const long n = static_cast<long>(points_.size());
    if (closed_) return points_[static_cast<std::size_t>(((index % n) + n) % n)];
    if (index < 0) return 2.0f * points_[0] - points_[1];
    if (index >= n) return 2.0f * points_[n - 1] - points_[n - 2];
    return points_[static_cast<std::size_t>(index)];
}

glm::vec3 SplineCurve::evaluate(float global) const {
    const std::size_t segments = segment_count();
    if (segments == 0) return points_.empty() ? glm::vec3(0.0f) : points_.front();
    global = std::clamp(global, 0.0f, static_cast<float>(segments));
    const std::size_t seg = std::min(static_cast<std::size_t>(global), segments - 1);
    const float u = global - static_cast<float>(seg);

    const Segment& s = segments_[seg];
    const glm::vec3 p0 = s.p0, p1 = s.p1, p2 = s.p2, p3 = s.p3;
    const float t0 = 0.0f, t1 = s.t1, t2 = s.t2, t3 = s.t3;
    const float t = t1 + u * (t2 - t1);

    // Barry-Goldman pyramid: three linear blends, then two, then one.
    const glm::vec3 a1 = ((t1 - t) * p0 + (t - t0) * p1) / (t1 - t0);
    const glm::vec3 a2 = ((t2 - t) * p1 + (t - t1) * p2) / (t2 - t1);
    const glm::vec3 a3 = ((t3 - t) * p2 + (t - t2) * p3) / (t3 - t2);
    const glm::vec3 b1 = ((t2 - t) * a1 + (t - t0) * a2) / (t2 - t0);
    const glm::vec3 b2 = ((t3 - t) * a2 + (t - t1) * a3) / (t3 - t1);
    return ((t2 - t) * b1 + (t - t1) * b2) / (t2 - t1);
}

std::size_t SplineCurve::sample_at(float distance) const {
    // Wanted: the first entry above the distance (the table is sorted, so "above" is false
    // up to it and true from it on). Gallop from last time's entry towards it in steps of
    // 1, 2, 4, ... until it is bracketed, then binary-search the bracket [lo, hi).
    const std::size_t size = lengths_.size();
    const auto above = [&](std::size_t i) { return distance < lengths_[i]; };
    const std::size_t from = std::min(last_sample_, size - 1);
    std::size_t lo = 0, hi = size;
    if (above(from)) {
        hi = from;
        for (std::size_t step = 1; step <= from; step *= 2) {
            if (!above(from - step)) {
                lo = from - step + 1;
                break;
            }
            hi = from - step;
        }
    } else {
        lo = from + 1;
        for (std::size_t step = 1; from + step < size; step *= 2) {
            if (above(from + step)) {
                hi = from + step;
                break;
            }
            lo = from + step + 1;
        }
    }
    const auto first = lengths_.begin();
    const auto it = std::upper_bound(first + static_cast<long>(lo), first + static_cast<long>(hi),
                                     distance);
    const std::size_t j = it == first ? 0 : static_cast<std::size_t>(it - first) - 1;
    last_sample_ = j;
    return j;
}

float SplineCurve::global_at(float distance) const {
    if (lengths_.size() < 2) return 0.0f;
    distance = std::clamp(distance, 0.0f, lengths_.back());
    const std::size_t j = std::min(sample_at(distance), lengths_.size() - 2);
    const float span = lengths_[j + 1] - lengths_[j];
    const float f = span > 0.0f ? (distance - lengths_[j]) / span : 0.0f;
    return (static_cast<float>(j) + std::clamp(f, 0.0f, 1.0f)) / samples_per_segment;
}

glm::vec3 SplineCurve::point_at(float distance) const {
    return evaluate(global_at(distance));
}

namespace {
// The direction through two curve points on either side of a parameter.
glm::vec3 direction(glm::vec3 ahead, glm::vec3 behind) {
    const glm::vec3 d = ahead - behind;
    const float len = glm::length(d);
    return len > 0.0f ? d / len : glm::vec3(0.0f);
}
}  // namespace

glm::vec3 SplineCurve::tangent_at(float distance) const {
    glm::vec3 t;
    point_and_tangent_at(distance, t);
    return t;
}

glm::vec3 SplineCurve::point_and_tangent_at(float distance, glm::vec3& tangent) const {
    const float g = global_at(distance);
    if (length() <= 0.0f) {
        tangent = glm::vec3(0.0f);
        return evaluate(g);
    }
    const float h = 0.25f / samples_per_segment;
    const float end = static_cast<float>(segment_count());
    tangent = direction(evaluate(std::min(g + h, end)), evaluate(std::max(g - h, 0.0f)));
    return evaluate(g);
}

}  // namespace kits
