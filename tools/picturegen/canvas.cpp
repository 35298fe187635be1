/*
 * Paints shapes into a grid of RGBA pixels and converts the grid to bytes. A shape is a function
 * telling whether a point lies inside it; the factories copy or move their parameters into that
 * function, so it can outlive the call, and minus combines two of them. Canvas::fill samples such
 * a function inside a box given by the caller and blends the colour over what is already there, so
 * later fills lie on top. Canvas::gradient overwrites every pixel and therefore belongs before the
 * fills. Coordinates are in pixels, with y growing downward.
 */
#include "tools/picturegen/canvas.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace picturegen {

namespace {

float distance_to_segment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Clamping the projection to the segment makes points beyond an end measure to that end: for a
    // = (0, 0), b = (10, 0) and p = (13, 4), t goes from 1.3 to 1 and the distance is 5. When a
    // equals b, t stays 0 and the distance is to that point.
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

}  // namespace

Shape circle(glm::vec2 c, float r) {
    return [=](glm::vec2 p) { return glm::length(p - c) <= r; };
}

Shape ring(glm::vec2 c, float inner, float outer) {
    return [=](glm::vec2 p) {
        const float d = glm::length(p - c);
        return d >= inner && d <= outer;
    };
}

Shape rounded_rect(glm::vec2 lo, glm::vec2 hi, float r) {
    return [=](glm::vec2 p) {
        // q is the nearest point of the rectangle shrunk by r, and p must lie within r of it,
        // which only bites in the corners. In a 10 by 10 rectangle at the origin with r = 2, the
        // point (0.5, 0.5) is 2.12 from (2, 2) and falls outside. r may be at most half the
        // shorter side, or the clamp limits cross.
        const glm::vec2 q = glm::clamp(p, lo + r, hi - r);
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && glm::length(p - q) <= r;
    };
}

Shape polygon(std::vector<glm::vec2> pts) {
    return [pts = std::move(pts)](glm::vec2 p) {
        bool in = false;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const glm::vec2 a = pts[i], b = pts[j];
            // Counts the edges crossed by a ray going right from p; an odd count means inside. The
            // two y comparisons differ only if the edge has height, so the division cannot be by
            // zero, and a corner shared by two edges is not counted twice.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                in = !in;
        }
        return in;
    };
}

Shape segment(glm::vec2 a, glm::vec2 b, float width) {
    // Measuring to the segment gives round ends of radius width / 2; equal end points give a disc.
    return [=](glm::vec2 p) { return distance_to_segment(p, a, b) <= width * 0.5f; };
}

Shape arc(glm::vec2 c, float radius, float width, float from, float to) {
    const float deg = 180.0f / std::numbers::pi_v<float>;
    const auto at = [&](float a) {
        // Angles are degrees clockwise from straight up, so 90 points right.
        return c + glm::vec2(std::sin(a / deg), -std::cos(a / deg)) * radius;
    };
    const glm::vec2 end0 = at(from), end1 = at(to);
    return [=](glm::vec2 p) {
        const glm::vec2 d = p - c;
        if (std::abs(glm::length(d) - radius) <= width * 0.5f) {
            // Brought into the 360 degrees starting at from, so one comparison with to is enough
            // even across the top. With from = 300 and to = 420, a point at 30 becomes 390 and is
            // inside.
            float a = std::atan2(d.x, -d.y) * deg;  // clockwise from up
            while (a < from) a += 360.0f;
            while (a >= from + 360.0f) a -= 360.0f;
            if (a <= to) return true;
        }
        // Round ends.
        return glm::length(p - end0) <= width * 0.5f || glm::length(p - end1) <= width * 0.5f;
    };
}

Shape minus(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](glm::vec2 p) { return a(p) && !b(p); };
}

Canvas::Canvas(int width, int height)
    : w_(width), h_(height), pixels_(static_cast<std::size_t>(width) * height, Rgba{0, 0, 0, 0}) {}

void Canvas::gradient(Rgba top, Rgba bottom) {
    for (int y = 0; y < h_; ++y) {
        // The last row reaches exactly the bottom colour; a single row takes the top colour
        // instead of dividing by zero.
        const float t = h_ > 1 ? static_cast<float>(y) / static_cast<float>(h_ - 1) : 0.0f;
        const Rgba c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                     top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
        for (int x = 0; x < w_; ++x) pixels_[static_cast<std::size_t>(y) * w_ + x] = c;
    }
}

void Canvas::fill(const Shape& shape, Rgba c, glm::vec2 lo, glm::vec2 hi) {
    constexpr int n = 4;
    // Rounding outward keeps partly covered border pixels, and clipping keeps the indices on the
    // canvas. The box must enclose the shape, as anything outside it is not drawn.
    const int x0 = std::max(0, static_cast<int>(std::floor(lo.x))),
              y0 = std::max(0, static_cast<int>(std::floor(lo.y)));
    // The limit is applied while still a float, so a very large hi is never converted to int.
    const int x1 = static_cast<int>(std::min(static_cast<float>(w_), std::ceil(hi.x))),
              y1 = static_cast<int>(std::min(static_cast<float>(h_), std::ceil(hi.y)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < n; ++sy)
                for (int sx = 0; sx < n; ++sx)
                    hits += shape({static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / n,
                                   static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / n})
                                ? 1
                                : 0;
            if (hits == 0) continue;
            // Coverage scales the alpha: 8 hits of the 16 samples with an opaque colour give 0.5.
            const float a = c.a * static_cast<float>(hits) / (n * n);
            Rgba& d = pixels_[static_cast<std::size_t>(y) * w_ + x];
            const float out = a + d.a * (1 - a);
            // A fully transparent colour over an empty pixel would otherwise divide zero by zero.
            if (out <= 0) continue;
            // Colours are stored without alpha multiplied in, hence the division: half-covered red
            // on an empty pixel stays full red with alpha 0.5. The old d.a is needed by all three
            // channels, so it is replaced last.
            d.r = (c.r * a + d.r * d.a * (1 - a)) / out;
            d.g = (c.g * a + d.g * d.a * (1 - a)) / out;
            d.b = (c.b * a + d.b * d.a * (1 - a)) / out;
            d.a = out;
        }
}

std::vector<std::uint8_t> Canvas::rgba8() const {
    std::vector<std::uint8_t> out;
    out.reserve(pixels_.size() * 4);
    const auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (const Rgba& p : pixels_) {
        // Fully transparent pixels are written as black, so a colour left by a gradient with zero
        // alpha does not reach the output.
        out.push_back(byte(p.a > 0 ? p.r : 0));
        out.push_back(byte(p.a > 0 ? p.g : 0));
        out.push_back(byte(p.a > 0 ? p.b : 0));
        out.push_back(byte(p.a));
    }
    return out;
}

}  // namespace picturegen
