/*
 * Collects triangles in window pixels and hands them to GL in runs that share one texture and one
 * clip. Every shape ends in vertex(), which appends to a list; use() and clip() flush that list
 * before changing the state its vertices were queued under, and flush() sets the GL state, uploads
 * and draws. begin() comes before a picture's shapes, since it sets the screen size the projection
 * divides by, and a final flush() is needed or the last run stays queued.
 */
#include "render/ui_painter.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/geometric.hpp>
#include <numbers>

namespace render {

namespace {

// Window pixels to clip space; the colour multiplies the texel (white for flat shapes).
constexpr const char* vertex_source = R"(#version 300 es
uniform vec2 screen;
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 colour;
out vec2 v_uv;
out vec4 v_colour;
void main() {
    v_uv = uv;
    v_colour = colour;
    gl_Position = vec4(position.x / screen.x * 2.0 - 1.0, 1.0 - position.y / screen.y * 2.0, 0.0, 1.0);
}
)";

// The painter sets no unit for the sampler; GL starts samplers at unit 0, the one flush() binds
// the run's texture to.
constexpr const char* fragment_source = R"(#version 300 es
precision mediump float;
uniform sampler2D picture;
in vec2 v_uv;
in vec4 v_colour;
out vec4 colour;
void main() { colour = texture(picture, v_uv) * v_colour; }
)";

// The centre of the single white texel, so neither filtering nor wrapping can change what flat
// shapes read.
constexpr glm::vec2 white_uv{0.5f, 0.5f};

// Rounds to the nearest byte: 127.5 becomes 128. Clamping comes first because converting an
// out-of-range float is undefined; 255 plus the half still truncates to 255.
std::uint8_t channel(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

// Where a ray from the middle of the box at angle `a` (clockwise from up) leaves it.
glm::vec2 edge_point(const Box& b, float a) {
    // The direction has length 1, so t is a distance in pixels and the nearer side wins. For a 100
    // by 50 box at 45 degrees the sides give 70.7 and 35.4; 35.4 is taken and the ray leaves
    // through the top at x = 75.
    const glm::vec2 d{std::sin(a), -std::cos(a)};
    const float hw = b.w * 0.5f, hh = b.h * 0.5f;
    float t = 1e9f;
    // A ray almost parallel to a side never meets it, and the test also avoids dividing by zero.
    // One component is always at least 0.7, so t never keeps its starting value.
    if (std::abs(d.x) > 1e-6f) t = std::min(t, hw / std::abs(d.x));
    if (std::abs(d.y) > 1e-6f) t = std::min(t, hh / std::abs(d.y));
    return glm::vec2(b.x + hw, b.y + hh) + d * t;
}

}  // namespace

// Blends all four channels, alpha included, in float because the difference may be negative: 200
// towards 100 at 0.25 gives 175. A t outside 0 to 1 extrapolates until channel() clamps it.
Colour mix(Colour a, Colour b, float t) {
    const auto m = [t](std::uint8_t x, std::uint8_t y) {
        return channel(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t);
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Alpha is kept; a channel of 200 at factor 1.5 stops at 255.
Colour shade(Colour c, float f) {
    return {channel(c.r * f), channel(c.g * f), channel(c.b * f), c.a};
}

Painter::Painter() {
    program_ = gl::build_program(vertex_source, fragment_source, error_);
    // Without a program no other GL object is made. Shapes may still be queued, and flush() then
    // throws them away.
    if (!program_) return;
    screen_uniform_ = glGetUniformLocation(program_.id(), "screen");
    vao_ = gl::make_vertex_array();
    vbo_ = gl::make_buffer();
    glBindVertexArray(vao_.id());
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.id());
    glEnableVertexAttribArray(0);
    // Locations 0, 1 and 2 must match the layout numbers in the vertex shader. The vertex array
    // remembers this buffer and these offsets, so flush() only refills the buffer.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales the bytes 0 to 255 to 0.0 to 1.0 for the shader.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
    const std::uint32_t white = 0xffffffffu;
    white_ = gl::make_rgba_texture(1, 1, &white);
}

void Painter::begin(glm::vec2 screen) {
    // Shapes left from before are drawn with the old size and clip, so this has to come before
    // both are replaced.
    flush();
    // At least one pixel each way, because the vertex shader divides by the size.
    screen_ = glm::max(screen, glm::vec2(1.0f));
    clip_.reset();
    texture_ = white_.id();
}

void Painter::use(GLuint texture) {
    // flush() binds texture_, so the old run must go out before the new name is stored.
    if (texture != texture_ && !vertices_.empty()) flush();
    texture_ = texture;
}

// The vertex belongs to whatever texture_ is now, so callers run use() first.
void Painter::vertex(glm::vec2 p, glm::vec2 uv, Colour c) {
    vertices_.push_back({p.x, p.y, uv.x, uv.y, c.r, c.g, c.b, c.a});
}

// Corners may go round either way, since flush() turns culling off. Fully transparent shapes are
// dropped before they can end a run.
void Painter::triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, Colour colour) {
    if (colour.a == 0) return;
    use(white_.id());
    vertex(a, white_uv, colour);
    vertex(b, white_uv, colour);
    vertex(c, white_uv, colour);
}

// Split along the diagonal from a to c, which has to lie inside the shape, as it does in any
// convex one.
void Painter::quad(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, Colour colour) {
    triangle(a, b, c, colour);
    triangle(a, c, d, colour);
}

void Painter::rect(glm::vec2 min, glm::vec2 size, Colour colour) {
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    quad(min, {min.x + size.x, min.y}, min + size, {min.x, min.y + size.y}, colour);
}

// The upright sides stop short of the top and bottom bars, so a translucent colour is not blended
// twice at the corners: a 100 by 40 frame of width 2 has sides 36 high.
void Painter::frame(glm::vec2 min, glm::vec2 size, float w, Colour colour) {
    rect(min, {size.x, w}, colour);
    rect({min.x, min.y + size.y - w}, {size.x, w}, colour);
    rect({min.x, min.y + w}, {w, size.y - 2 * w}, colour);
    rect({min.x + size.x - w, min.y + w}, {w, size.y - 2 * w}, colour);
}

void Painter::circle(glm::vec2 centre, float radius, Colour colour, int segments) {
    pie(centre, radius, 1.0f, colour, segments);
}

void Painter::pie(glm::vec2 centre, float radius, float fraction, Colour colour, int segments) {
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    if (fraction <= 0.0f) return;
    // The steps shrink with the fraction to keep the arc equally smooth: 48 segments at a quarter
    // give 12 triangles, and a sliver still gets one.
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
        // The end of one step is computed just as the start of the next, so neighbouring quads
        // share their edge.
        const glm::vec2 d0{std::sin(a0), -std::cos(a0)}, d1{std::sin(a1), -std::cos(a1)};
        quad(centre + d0 * inner, centre + d0 * outer, centre + d1 * outer, centre + d1 * inner,
             colour);
    }
}

void Painter::line(glm::vec2 a, glm::vec2 b, float width, Colour colour) {
    glm::vec2 d = b - a;
    const float len = glm::length(d);
    // Too short to have a direction; dividing by the length below would blow up.
    if (len < 1e-4f) return;
    // The normal scaled to half the width: from (0,0) to (10,0) at width 4 it is (0,2). The ends
    // are cut square at a and b.
    const glm::vec2 n = glm::vec2(-d.y, d.x) / len * (width * 0.5f);
    quad(a + n, b + n, b - n, a - n, colour);
}

void Painter::sprite(GLuint texture, const Box& b, glm::vec2 uv0, glm::vec2 uv1, Colour tint) {
    if (!texture || tint.a == 0 || b.w <= 0 || b.h <= 0) return;
    use(texture);
    const glm::vec2 p0{b.x, b.y}, p1{b.x + b.w, b.y + b.h};
    vertex(p0, uv0, tint);
    vertex({p1.x, p0.y}, {uv1.x, uv0.y}, tint);
    vertex(p1, uv1, tint);
    vertex(p0, uv0, tint);
    vertex(p1, uv1, tint);
    vertex({p0.x, p1.y}, {uv0.x, uv1.y}, tint);
}

void Painter::picture(TextureView t, const Box& b, Colour tint, Fill fill, float fraction) {
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    if (!t || tint.a == 0 || b.w <= 0 || b.h <= 0 || fraction <= 0.0f) return;
    // A point of the box and where it falls on the texture.
    const auto uv_of = [&](glm::vec2 p) {
        // Measured against the whole box, not the part drawn, so a partial fill cuts the picture
        // instead of squeezing it. In a box at x 10, 100 wide, a quarter fill ends at x 35 and so
        // at u 0.25.
        glm::vec2 uv{(p.x - b.x) / b.w, (p.y - b.y) / b.h};
        if (t.flipped) uv.y = 1.0f - uv.y;
        return uv;
    };
    const auto corner = [&](glm::vec2 p) { vertex(p, uv_of(p), tint); };
    const auto part = [&](Box s) {
        use(t.id);
        const glm::vec2 p0{s.x, s.y}, p1{s.x + s.w, s.y + s.h};
        corner(p0), corner({p1.x, p0.y}), corner(p1);
        corner(p0), corner(p1), corner({p0.x, p1.y});
    };
    // A full picture needs no cut, so even a radial one becomes two triangles.
    switch (fraction >= 1.0f ? Fill::none : fill) {
        case Fill::none:
            part(b);
            break;
        case Fill::horizontal:
            part({b.x, b.y, b.w * fraction, b.h});
            break;
        case Fill::vertical:
            // y grows downwards, so filling from the bottom moves the top edge: a box 100 high at
            // 0.3 starts 70 down and is 30 high.
            part({b.x, b.y + b.h * (1 - fraction), b.w, b.h * fraction});
            break;
        case Fill::radial: {
            // A fan from the middle to the box's edge, so the picture's corners fill too.
            use(t.id);
            const glm::vec2 mid{b.x + b.w * 0.5f, b.y + b.h * 0.5f};
            const int steps = std::max(1, static_cast<int>(std::ceil(64 * fraction)));
            const float sweep = fraction * 2.0f * std::numbers::pi_v<float>;
            for (int i = 0; i < steps; ++i) {
                const float a0 = sweep * static_cast<float>(i) / static_cast<float>(steps);
                const float a1 = sweep * static_cast<float>(i + 1) / static_cast<float>(steps);
                corner(mid), corner(edge_point(b, a0)), corner(edge_point(b, a1));
            }
            break;
        }
    }
}

void Painter::clip(std::optional<Box> box) {
    // The queued shapes belong to the old clip and must be drawn under it.
    flush();
    clip_ = box;
}

void Painter::flush() {
    if (vertices_.empty() || !program_) {
        vertices_.clear();
        return;
    }
    // All the state a draw needs is set here, so whatever drew before (the world) may leave
    // GL as it likes.
    glViewport(0, 0, static_cast<GLsizei>(screen_.x), static_cast<GLsizei>(screen_.y));
    if (clip_) {
        // GL counts rows from the bottom.
        const Box& b = *clip_;
        glEnable(GL_SCISSOR_TEST);
        // A box at y 10, 50 high, on a 600 pixel screen starts at row 540. Negative sizes are
        // raised to 0 because GL refuses them.
        glScissor(static_cast<int>(std::floor(b.x)),
                  static_cast<int>(std::floor(screen_.y - b.y - b.h)),
                  std::max(0, static_cast<int>(std::ceil(b.w))),
                  std::max(0, static_cast<int>(std::ceil(b.h))));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glUseProgram(program_.id());
    glUniform2f(screen_uniform_, screen_.x, screen_.y);
    glEnable(GL_BLEND);
    // Alpha adds up as coverage: 0.5 over 0.5 leaves 0.75, where the colour's factors would leave
    // 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_.id());
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.id());
    // A fresh store each time: the driver need not wait for the last draw to finish with it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    flushed_ += vertices_.size() / 3;
    ++draw_calls_;
    vertices_.clear();
}

}  // namespace render
