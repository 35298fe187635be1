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

    lengths_.clear();
    const std::size_t segments = segment_count();
    if (segments == 0) return;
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

    const long i = static_cast<long>(seg);
    const glm::vec3 p0 = control(i - 1), p1 = control(i), p2 = control(i + 1), p3 = control(i + 2);
    const float t0 = 0.0f;
    const float t1 = t0 + knot_step(p0, p1);
    const float t2 = t1 + knot_step(p1, p2);
    const float t3 = t2 + knot_step(p2, p3);
    const float t = t1 + u * (t2 - t1);

    // Barry-Goldman pyramid: three linear blends, then two, then one.
    const glm::vec3 a1 = ((t1 - t) * p0 + (t - t0) * p1) / (t1 - t0);
    const glm::vec3 a2 = ((t2 - t) * p1 + (t - t1) * p2) / (t2 - t1);
    const glm::vec3 a3 = ((t3 - t) * p2 + (t - t2) * p3) / (t3 - t2);
    const glm::vec3 b1 = ((t2 - t) * a1 + (t - t0) * a2) / (t2 - t0);
    const glm::vec3 b2 = ((t3 - t) * a2 + (t - t1) * a3) / (t3 - t1);
    return ((t2 - t) * b1 + (t - t1) * b2) / (t2 - t1);
}

float SplineCurve::global_at(float distance) const {
    if (lengths_.size() < 2) return 0.0f;
    distance = std::clamp(distance, 0.0f, lengths_.back());
    auto it = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
    std::size_t j =
        it == lengths_.begin() ? 0 : static_cast<std::size_t>(it - lengths_.begin()) - 1;
    j = std::min(j, lengths_.size() - 2);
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
