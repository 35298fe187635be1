#include "kits/spline/spline_curve.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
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
        const glm::vec3 p0 = control(i - 1), p1 = control(i), p2 = control(i + 1),
                        p3 = control(i + 2);
        Segment s{};
        s.p0 = glm::vec4(p0, 0.0f);
        s.p1 = glm::vec4(p1, 0.0f);
        s.p2 = glm::vec4(p2, 0.0f);
        s.p3 = glm::vec4(p3, 0.0f);
        s.t1 = knot_step(p0, p1);
        s.t2 = s.t1 + knot_step(p1, p2);
        s.t3 = s.t2 + knot_step(p2, p3);
        segments_.push_back(s);
    }
    const std::size_t samples = segments * samples_per_segment;
    lengths_.reserve(samples + 1);
    lengths_.push_back(0.0f);
    glm::vec3 previous(0.0f);
    for (std::size_t j = 0; j <= samples; j += 4) {  // four samples at a time, the last alone
        float globals[4];
        for (std::size_t k = 0; k < 4; ++k)
            globals[k] = static_cast<float>(std::min(j + k, samples)) / samples_per_segment;
        glm::vec3 at[4];
        evaluate_four(globals, at);
        for (std::size_t k = 0; k < 4 && j + k <= samples; ++k) {
            if (j + k > 0) lengths_.push_back(lengths_.back() + glm::length(at[k] - previous));
            previous = at[k];
        }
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

namespace {
// Four floats processed side by side.
using Lanes = float __attribute__((vector_size(16)));

Lanes lanes_of(glm::vec4 v) {
    Lanes l;
    std::memcpy(&l, &v, sizeof l);
    return l;
}

// The Barry-Goldman pyramid for one segment with knots 0 < t1 < t2 < t3: three linear blends,
// then two, then one. Written once for two uses: t one parameter and p the x, y, z (and an
// idle fourth) of the controls, or t four parameters and p one coordinate of the controls,
// which evaluates four points at once. Every lane meets the same operations in the same
// order either way, so both give the same bits as one coordinate at a time would.
template <class T, class P>
[[gnu::always_inline]] inline auto pyramid(T t, P p0, P p1, P p2, P p3, float t1, float t2,
                                           float t3) {
    const float t0 = 0.0f;
    const auto a1 = ((t1 - t) * p0 + (t - t0) * p1) / (t1 - t0);
    const auto a2 = ((t2 - t) * p1 + (t - t1) * p2) / (t2 - t1);
    const auto a3 = ((t3 - t) * p2 + (t - t2) * p3) / (t3 - t2);
    const auto b1 = ((t2 - t) * a1 + (t - t0) * a2) / (t2 - t0);
    const auto b2 = ((t3 - t) * a2 + (t - t1) * a3) / (t3 - t1);
    return ((t2 - t) * b1 + (t - t1) * b2) / (t2 - t1);
}

// The segment a global parameter falls in, and the parameter u in [0, 1] within it. The very
// end (and a NaN) belongs to the last segment. Signed conversions: one instruction each.
struct Spot {
    long seg;
    float u;
};
[[gnu::always_inline]] inline Spot locate(float global, std::size_t segments) {
    const long last = static_cast<long>(segments) - 1;
    global = std::clamp(global, 0.0f, static_cast<float>(segments));
    const long seg = global < static_cast<float>(segments) ? static_cast<long>(global) : last;
    return {seg, global - static_cast<float>(seg)};
}
}  // namespace

glm::vec3 SplineCurve::evaluate(float global) const {
    const std::size_t segments = segment_count();
    if (segments == 0) return points_.empty() ? glm::vec3(0.0f) : points_.front();
    const Spot at = locate(global, segments);
    const Segment& s = segments_[static_cast<std::size_t>(at.seg)];
    const float t = s.t1 + at.u * (s.t2 - s.t1);
    const Lanes c = pyramid(t, lanes_of(s.p0), lanes_of(s.p1), lanes_of(s.p2), lanes_of(s.p3), s.t1,
                            s.t2, s.t3);
    return {c[0], c[1], c[2]};
}

void SplineCurve::evaluate_four(const float (&globals)[4], glm::vec3 (&out)[4]) const {
    const std::size_t segments = segment_count();
    if (segments == 0) {
        for (int k = 0; k < 4; ++k) out[k] = evaluate(globals[k]);
        return;
    }
    const Spot a = locate(globals[0], segments), b = locate(globals[1], segments),
               c = locate(globals[2], segments), d = locate(globals[3], segments);
    if (a.seg != b.seg || a.seg != c.seg || a.seg != d.seg) {
        for (int k = 0; k < 4; ++k) out[k] = evaluate(globals[k]);
        return;
    }
    const Segment& s = segments_[static_cast<std::size_t>(a.seg)];
    const Lanes u = {a.u, b.u, c.u, d.u};
    const Lanes t = s.t1 + u * (s.t2 - s.t1);
    const Lanes x = pyramid(t, s.p0.x, s.p1.x, s.p2.x, s.p3.x, s.t1, s.t2, s.t3);
    const Lanes y = pyramid(t, s.p0.y, s.p1.y, s.p2.y, s.p3.y, s.t1, s.t2, s.t3);
    const Lanes z = pyramid(t, s.p0.z, s.p1.z, s.p2.z, s.p3.z, s.t1, s.t2, s.t3);
    for (int k = 0; k < 4; ++k) out[k] = {x[k], y[k], z[k]};
}

std::size_t SplineCurve::sample_at(float distance) const {
    // Wanted: the last entry at or below the distance (0 if there is none). Walk to it from
    // last time's entry; a mover is a few entries on, so only a jump needs the search.
    constexpr int kWalk = 8;
    const std::size_t size = lengths_.size();
    const auto above = [&](std::size_t i) { return distance < lengths_[i]; };
    std::size_t j = std::min(last_sample_, size - 1);
    for (int step = 0;; ++step) {
        if (step == kWalk) {
            const auto it = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
            j = it == lengths_.begin() ? 0 : static_cast<std::size_t>(it - lengths_.begin()) - 1;
            break;
        }
        if (above(j)) {
            if (j == 0) break;
            --j;
        } else if (j + 1 < size && !above(j + 1)) {
            ++j;
        } else {
            break;
        }
    }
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
    const float globals[4] = {std::min(g + h, end), std::max(g - h, 0.0f), g, g};
    glm::vec3 at[4];
    evaluate_four(globals, at);
    tangent = direction(at[0], at[1]);
    return at[2];
}

}  // namespace kits
