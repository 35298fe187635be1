#pragma once
// Texts in DejaVu Sans, drawn through SDL_ttf. A rendered line is kept as a texture and
// reused while the same text, size and colour keep being drawn; textures not drawn for a
// while are let go, so a changing timer does not pile them up.
#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>

#include "host/painter.hpp"

namespace host {

enum class Align { left, centre, right };

class Fonts {
public:
    Fonts() = default;
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // Finds the font in the usual places; false (and the text drawn as nothing) without it.
    bool open(std::string& error);
    bool ready() const { return !path_.empty(); }
    const std::filesystem::path& path() const { return path_; }

    // Draws the text wrapped to the box's width, centred on it vertically.
    void draw(SDL_Renderer* renderer, const std::string& text, int size, Colour colour,
              const SDL_FRect& box, Align align);
    // The largest size up to `size` at which every word of the text fits `width` pixels.
    int fit(const std::string& text, int size, float width);
    // Forgets the textures not drawn since the last call.
    void end_frame();

private:
    struct Line {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        bool used = true;
    };
    TTF_Font* font(int size);
    std::filesystem::path path_;
    std::map<int, TTF_Font*> fonts_;
    std::map<std::string, Line> lines_;
    std::map<std::string, int> fitted_;  // what fit() found, by text, size and width
};

}  // namespace host
