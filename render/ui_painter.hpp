#pragma once
// Flat shapes, pictures and glyphs in window pixels (origin top-left, y down), gathered into
// one vertex list and drawn with one small shader in as few draw calls as the textures allow:
// flat shapes sample a white texel, so they join a run of text or of one picture. A run ends
// when the texture or the clip changes, or at flush(). Everything blends by its alpha. It
// draws into the framebuffer bound at the time, and sets every piece of GL state it needs at
// each flush, so the 3D scene may draw between its runs.
//
// Fills: pies go clockwise from 12 o'clock, as a radial fill does; a picture can be filled
// the same way, or from the left or the bottom, cut to the fraction shown.
#include <GLES3/gl3.h>

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

#include "render/gl.hpp"

namespace render {

struct Colour {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};
Colour mix(Colour a, Colour b, float t);  // t = 0 gives a
Colour shade(Colour c, float factor);     // brighter above 1, darker below

// A box in window pixels: the top-left corner and the size.
struct Box {
    float x = 0, y = 0, w = 0, h = 0;
};

enum class Fill { none, radial, horizontal, vertical };

// A texture to draw from; `flipped` for one whose first row is its bottom (a render target).
struct TextureView {
    GLuint id = 0;
    bool flipped = false;
    explicit operator bool() const { return id != 0; }
};

class Painter {
public:
    // Needs a current GL context; false from ready() with the shader's error when it fails.
    Painter();
    bool ready() const { return static_cast<bool>(program_); }
    const std::string& error() const { return error_; }

    // Starts a picture of `screen` pixels: the viewport and the projection.
    void begin(glm::vec2 screen);

    void triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, Colour colour);
    void quad(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, Colour colour);  // in order round
    void rect(glm::vec2 min, glm::vec2 size, Colour colour);                       // screen aligned
    void frame(glm::vec2 min, glm::vec2 size, float width, Colour colour);         // outline
    void circle(glm::vec2 centre, float radius, Colour colour, int segments = 20);
    void ring(glm::vec2 centre, float inner, float outer, Colour colour, int segments = 48);
    // A pie from 12 o'clock clockwise over `fraction` of the turn: a radial fill.
    void pie(glm::vec2 centre, float radius, float fraction, Colour colour, int segments = 48);
    void line(glm::vec2 a, glm::vec2 b, float width, Colour colour);

    // A texture over the box, multiplied by the tint, the part `fraction` of `fill` shows.
    void picture(TextureView texture, const Box& box, Colour tint, Fill fill = Fill::none,
                 float fraction = 1.0f);
    // A piece of a texture (uv from its top-left corner) over the box: glyphs.
    void sprite(GLuint texture, const Box& box, glm::vec2 uv_min, glm::vec2 uv_max, Colour tint);

    // What is drawn from now on stays inside the box (window pixels); nullopt lifts it.
    void clip(std::optional<Box> box);
    void flush();

    // Triangles and draw calls handed to GL since the counters were last taken.
    std::size_t take_count() {
        const std::size_t n = flushed_;
        flushed_ = 0;
        return n;
    }
    std::size_t take_draw_calls() {
        const std::size_t n = draw_calls_;
        draw_calls_ = 0;
        return n;
    }
    glm::vec2 screen() const { return screen_; }

private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };
    void use(GLuint texture);
    void vertex(glm::vec2 p, glm::vec2 uv, Colour c);

    std::string error_;
    gl::Program program_;
    gl::VertexArray vao_;
    gl::Buffer vbo_;
    gl::Texture white_;
    GLint screen_uniform_ = -1;
    glm::vec2 screen_{1.0f};
    GLuint texture_ = 0;  // of the run gathered
    std::optional<Box> clip_;
    std::vector<Vertex> vertices_;
    std::size_t flushed_ = 0, draw_calls_ = 0;
};

}  // namespace render
