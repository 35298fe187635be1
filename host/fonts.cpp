/*
 * Renders strings with SDL_ttf and keeps each result as a texture, so a text that is drawn again
 * in the next frame costs only a copy. open() picks the font file, font() opens it per size on
 * demand, and draw() finds or builds the texture and marks it used. end_frame() destroys the
 * textures that went unused since its previous call, so it belongs once after a frame's last
 * draw().
 */
#include "host/fonts.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace host {

// The textures belong to the renderer that made them, so this has to run before that renderer is
// destroyed and before SDL_ttf shuts down.
Fonts::~Fonts() {
    for (auto& [key, line] : lines_) SDL_DestroyTexture(line.texture);
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
}

bool Fonts::open(std::string& error) {
    std::array<std::filesystem::path, 3> places = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/local/share/fonts/DejaVuSans.ttf",
    };
    if (const char* own = std::getenv("POLICE_CHASE_FONT"); own && *own) places[2] = own;
    for (const auto& p : places) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) {
            path_ = p;
            return true;
        }
    }
    error =
        "no DejaVu Sans font in /usr/share/fonts/truetype/dejavu (Debian's fonts-dejavu-core); "
        "texts are not drawn";
    return false;
}

TTF_Font* Fonts::font(int size) {
    size = std::clamp(size, 6, 200);
    if (auto it = fonts_.find(size); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path_.c_str(), size);
    // A failed open is stored too, as null, so the file is not tried again for that size at the
    // next draw.
    fonts_[size] = f;
    return f;
}

void Fonts::draw(SDL_Renderer* renderer, const std::string& text, int size, Colour colour,
                 const SDL_FRect& box, Align align) {
    if (text.empty() || !ready() || colour.a == 0) return;
    const int wrap = std::max(1, static_cast<int>(box.w));
    std::string key = text;
    // The key holds what changes the pixels. Alpha stays out because it is applied at copy time,
    // so a fading text reuses one texture.
    key += '\x1f' + std::to_string(size) + '/' + std::to_string(colour.r) + ',' +
           std::to_string(colour.g) + ',' + std::to_string(colour.b) + '/' + std::to_string(wrap) +
           '/' + std::to_string(static_cast<int>(align));
    auto it = lines_.find(key);
    if (it == lines_.end()) {
        TTF_Font* f = font(size);
        if (!f) return;
        TTF_SetFontWrappedAlign(f, align == Align::left    ? TTF_WRAPPED_ALIGN_LEFT
                                   : align == Align::right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_CENTER);
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(
            f, text.c_str(), {colour.r, colour.g, colour.b, 255}, static_cast<Uint32>(wrap));
        if (!s) return;
        Line line;
        line.texture = SDL_CreateTextureFromSurface(renderer, s);
        line.w = s->w, line.h = s->h;
        SDL_FreeSurface(s);
        it = lines_.emplace(key, line).first;
    }
    Line& line = it->second;
    line.used = true;
    if (!line.texture) return;
    SDL_SetTextureAlphaMod(line.texture, colour.a);
    const float w = static_cast<float>(line.w), h = static_cast<float>(line.h);
    float x = box.x + (box.w - w) * 0.5f;
    if (align == Align::left) x = box.x;
    if (align == Align::right) x = box.x + box.w - w;
    const SDL_FRect to{x, box.y + (box.h - h) * 0.5f, w, h};
    SDL_RenderCopyF(renderer, line.texture, nullptr, &to);
}

// Returns the first size, counting down from the given one, at which each word between spaces is
// no wider than width; 8 is the floor and is not measured. Height is not considered.
int Fonts::fit(const std::string& text, int size, float width) {
    if (!ready()) return size;
    const std::string key =
        text + '\x1f' + std::to_string(size) + '/' + std::to_string(static_cast<int>(width));
    if (auto it = fitted_.find(key); it != fitted_.end()) return it->second;
    if (fitted_.size() > 4096) fitted_.clear();
    int& answer = fitted_[key];
    for (; size > 8; --size) {
        TTF_Font* f = font(size);
        if (!f) return size;
        bool fits = true;
        std::size_t start = 0;
        while (fits && start <= text.size()) {
            // For the last word find() gives npos, which min() turns into the text's end; start
            // then passes the size and the loop stops.
            const std::size_t end = std::min(text.find(' ', start), text.size());
            int w = 0, h = 0;
            TTF_SizeUTF8(f, text.substr(start, end - start).c_str(), &w, &h);
            fits = static_cast<float>(w) <= width;
            start = end + 1;
        }
        if (fits) break;
    }
    answer = size;
    return size;
}

void Fonts::end_frame() {
    for (auto it = lines_.begin(); it != lines_.end();) {
        if (!it->second.used) {
            SDL_DestroyTexture(it->second.texture);
            it = lines_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace host
