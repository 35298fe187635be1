/*
 * Draws flat 2D shapes through an SDL renderer, gathering triangles into batches. Round and
 * slanted shapes end up in triangle(), while upright rectangles flush the batch and use SDL's
 * fill, which keeps the drawing order. A batch is either opaque or translucent throughout, as
 * opaque_run_ records. The last batch reaches the renderer only through flush(), and flushed_
 * counts the triangles sent, two for a rectangle.
 */
#include "host/painter.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace host {

namespace {
Uint8 channel(float v) {
    // Clamps before the cast, since converting a float outside the byte's range is undefined;
    // adding 0.5 rounds, so 127.6 becomes 128 and 255 stays 255.
    return static_cast<Uint8>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}
}  // namespace

Colour mix(Colour a, Colour b, float t) {
    // The bytes are promoted to int, so the difference may be negative: from 200 to 100 at t 0.25
    // gives 175.
    const auto m = [t](Uint8 x, Uint8 y) { return channel(x + (y - x) * t); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

Colour shade(Colour c, float f) {
    return {channel(c.r * f), channel(c.g * f), channel(c.b * f), c.a};
}

void Painter::vertex(glm::vec2 p, Colour c) {
    SDL_Vertex v;
    v.position = {p.x, p.y};
    v.color = {c.r, c.g, c.b, c.a};
    v.tex_coord = {0.0f, 0.0f};
    vertices_.push_back(v);
}

void Painter::triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, Colour colour) {
    const bool opaque = colour.a == 255;
    // A change between opaque and translucent sends the batch first, while opaque_run_ still
    // describes it. Without this the earlier triangles would be drawn with the wrong blend mode.
    if (opaque != opaque_run_ && !vertices_.empty()) submit();
    opaque_run_ = opaque;
    vertex(a, colour);
    vertex(b, colour);
    vertex(c, colour);
}

// The corners must go round the outline in order, as the two triangles share the diagonal from a
// to c.
void Painter::quad(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, Colour colour) {
    triangle(a, b, c, colour);
    triangle(a, c, d, colour);
}

void Painter::rect(glm::vec2 min, glm::vec2 size, Colour colour) {
    // Straight rectangles take SDL's own fill, many times faster than two triangles in software.
    if (size.x <= 0.0f || size.y <= 0.0f || colour.a == 0) return;
    flush();
    SDL_SetRenderDrawBlendMode(renderer_,
                               colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
    const SDL_FRect r{min.x, min.y, size.x, size.y};
    SDL_RenderFillRectF(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    flushed_ += 2;
}

void Painter::frame(glm::vec2 min, glm::vec2 size, float w, Colour colour) {
    rect(min, {size.x, w}, colour);
    rect({min.x, min.y + size.y - w}, {size.x, w}, colour);
    // The sides start below the top strip and stop above the bottom one, so a translucent colour
    // is not laid twice at the corners. A 50 pixel high frame of width 3 has sides of 44.
    rect({min.x, min.y + w}, {w, size.y - 2 * w}, colour);
    rect({min.x + size.x - w, min.y + w}, {w, size.y - 2 * w}, colour);
}

void Painter::circle(glm::vec2 centre, float radius, Colour colour, int segments) {
    pie(centre, radius, 1.0f, colour, segments);
}

void Painter::pie(glm::vec2 centre, float radius, float fraction, Colour colour, int segments) {
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    // Steps shrink with the fraction to keep the curve equally smooth: 24 segments at a half give
    // 12 steps. A fraction of 0 still makes one triangle, without area.
    const int steps = std::max(1, static_cast<int>(std::ceil(segments * fraction)));
    const float sweep = fraction * 2.0f * std::numbers::pi_v<float>;
    // 12 o'clock is -y on the screen; clockwise on the screen is increasing angle here.
    const auto at = [&](int i) {
        const float a = sweep * static_cast<float>(i) / static_cast<float>(steps);
        return centre + glm::vec2(std::sin(a), -std::cos(a)) * radius;
    };
    for (int i = 0; i < steps; ++i) triangle(centre, at(i), at(i + 1), colour);
}

void Painter::ring(glm::vec2 centre, float inner, float outer, Colour colour, int segments) {
    for (int i = 0; i < segments; ++i) {
        const float a0 =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i + 1) /
                         static_cast<float>(segments);
        const glm::vec2 d0{std::sin(a0), -std::cos(a0)}, d1{std::sin(a1), -std::cos(a1)};
        quad(centre + d0 * inner, centre + d0 * outer, centre + d1 * outer, centre + d1 * inner,
             colour);
    }
}

void Painter::line(glm::vec2 a, glm::vec2 b, float width, Colour colour) {
    glm::vec2 d = b - a;
    const float len = glm::length(d);
    // Guards the division by the length below. The offset n is half the width, square to the line,
    // so the stroke lies evenly on both sides and ends flat at a and b.
    if (len < 1e-4f) return;
    const glm::vec2 n = glm::vec2(-d.y, d.x) / len * (width * 0.5f);
    quad(a + n, b + n, b - n, a - n, colour);
}

void Painter::submit() {
    flushed_ += vertices_.size() / 3;
    SDL_SetRenderDrawBlendMode(renderer_, opaque_run_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       nullptr, 0);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    vertices_.clear();
}

void Painter::flush() {
    if (!vertices_.empty()) submit();
}

}  // namespace host
