#pragma once
// Texts in DejaVu Sans. Each size has one atlas texture its glyphs are rasterised into
// (white, the alpha their coverage) the first time they are drawn; a line of text is then
// one textured quad a glyph, tinted, in the painter's run. An atlas that fills up doubles
// its sides and keeps what it held, so a size never needs two textures at once.
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "render/gl.hpp"
#include "render/ui_painter.hpp"

namespace render {

enum class Align { left, centre, right };

// The code points of UTF-8 text; a broken byte reads as '?'.
std::vector<char32_t> code_points(const std::string& text);

class Fonts {
public:
    Fonts() = default;
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // Finds the font in the usual places (or POLICE_CHASE_FONT); false, and texts drawn as
    // nothing, without it. SDL_ttf must be started.
    bool open(std::string& error);
    bool ready() const { return !path_.empty(); }
    const std::filesystem::path& path() const { return path_; }

    // Draws the text wrapped to the box's width, centred on it vertically.
    void draw(Painter& p, const std::string& text, int size, Colour colour, const Box& box,
              Align align);
    // The largest size up to `size` at which every word of the text fits `width` pixels.
    int fit(const std::string& text, int size, float width);
    // How wide a single line of the text is at the size, in pixels.
    float width(const std::string& text, int size);
    // Lets go of the atlas textures outgrown during the frame.
    void end_frame() { retired_.clear(); }
    // The atlas of a size, for looking at (0 before anything was drawn at it).
    GLuint atlas(int size) const;

private:
    struct Glyph {
        int x = 0, y = 0, w = 0, h = 0;  // in the atlas
        int left = 0;                    // from the pen to the picture's left edge
        int advance = 0;
    };
    struct Face {
        TTF_Font* font = nullptr;
        int line_skip = 0;
        int side = 0;                       // of the square atlas
        std::vector<std::uint32_t> pixels;  // its copy in memory, to grow from
        gl::Texture texture;
        int shelf_x = 0, shelf_y = 0, shelf_h = 0;  // where the next glyph goes
        std::map<char32_t, Glyph> glyphs;
    };
    Face* face(int size);
    const Glyph* glyph(Face& f, char32_t c);
    void grow(Face& f);
    float measure(Face& f, const std::vector<char32_t>& text, std::size_t from, std::size_t to);

    std::filesystem::path path_;
    std::map<int, std::unique_ptr<Face>> faces_;
    std::map<std::string, int> fitted_;
    std::vector<gl::Texture> retired_;  // what fit() found, by text, size and width
};

}  // namespace render
