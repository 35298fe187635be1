#pragma once
// Flat shapes in window pixels, gathered into triangle lists and handed to SDL in few calls:
// a city frame is a few thousand triangles. Runs of opaque triangles go without blending,
// which is most of the screen and what the software renderer fills fastest; translucent
// ones (shadows, lights, panels) blend. Anything drawn another way (text, pictures) must
// flush() first to keep the order.
#include <SDL.h>

#include <glm/vec2.hpp>
#include <vector>

namespace host {

struct Colour {
    Uint8 r = 255, g = 255, b = 255, a = 255;
};
Colour mix(Colour a, Colour b, float t);  // t = 0 gives a
Colour shade(Colour c, float factor);     // brighter above 1, darker below

class Painter {
public:
    explicit Painter(SDL_Renderer* renderer) : renderer_(renderer) {}

    void triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, Colour colour);
    void quad(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, Colour colour);  // in order round
    void rect(glm::vec2 min, glm::vec2 size, Colour colour);                       // screen aligned
    void frame(glm::vec2 min, glm::vec2 size, float width, Colour colour);         // outline
    void circle(glm::vec2 centre, float radius, Colour colour, int segments = 20);
    void ring(glm::vec2 centre, float inner, float outer, Colour colour, int segments = 48);
    // A pie from 12 o'clock clockwise over `fraction` of the turn: a radial fill.
    void pie(glm::vec2 centre, float radius, float fraction, Colour colour, int segments = 48);
    void line(glm::vec2 a, glm::vec2 b, float width, Colour colour);

    void flush();
    // Triangles handed to SDL since the counter was last taken.
    std::size_t take_count() {
        const std::size_t n = flushed_;
        flushed_ = 0;
        return n;
    }
    SDL_Renderer* renderer() const { return renderer_; }

private:
    void vertex(glm::vec2 p, Colour c);
    void submit();
    SDL_Renderer* renderer_;
    bool opaque_run_ = false;  // the triangles gathered are all opaque
    std::vector<SDL_Vertex> vertices_;
    std::size_t flushed_ = 0;
};

}  // namespace host
