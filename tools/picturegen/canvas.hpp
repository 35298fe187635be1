#pragma once
// A small RGBA canvas the icons are painted on: shapes are tests of a point, sampled 4x4
// times a pixel for smooth edges, and laid over what is there by their coverage. Pixels are
// addressed from the top-left corner; colours are straight (not premultiplied) RGBA.
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <vector>

namespace picturegen {

struct Rgba {
    float r, g, b, a;  // 0 to 1
};

using Shape = std::function<bool(glm::vec2)>;

Shape circle(glm::vec2 centre, float radius);
Shape ring(glm::vec2 centre, float inner, float outer);
Shape rounded_rect(glm::vec2 min, glm::vec2 max, float radius);
Shape polygon(std::vector<glm::vec2> points);  // any winding, no holes
// A stroke of the width from a to b with round ends.
Shape segment(glm::vec2 a, glm::vec2 b, float width);
// A stroke along the circle from angle `from` to `to` (degrees clockwise from 12 o'clock).
Shape arc(glm::vec2 centre, float radius, float width, float from, float to);
Shape minus(Shape a, Shape b);

class Canvas {
public:
    Canvas(int width, int height);
    int width() const { return w_; }
    int height() const { return h_; }
    // Lays the shape over the canvas; only pixels in [lo, hi) are tried, when given.
    void fill(const Shape& shape, Rgba colour, glm::vec2 lo = glm::vec2(0.0f),
              glm::vec2 hi = glm::vec2(1e9f));
    // Fills every pixel, top row `top` down to bottom row `bottom`, replacing what was there.
    void gradient(Rgba top, Rgba bottom);
    // 8 bits a channel, rows from the top.
    std::vector<std::uint8_t> rgba8() const;

private:
    int w_, h_;
    std::vector<Rgba> pixels_;
};

}  // namespace picturegen
