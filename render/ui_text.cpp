/*
 * Lays out UTF-8 text and draws it as textured quads through a Painter. open() has to find a font
 * first; then draw(), width() and fit() split the string into code points, take the Face of the
 * size and get each character from glyph(), which rasterises it into that size's atlas on first
 * use. Measuring therefore fills the same atlas as drawing and may enlarge it. An outgrown texture
 * waits in retired_ until end_frame(), so the painter must be flushed before that call.
 */
#include "render/ui_text.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace render {

namespace {

// Sides of an atlas in pixels; grow() doubles from the first until glyph() stops at the largest.
constexpr int first_side = 256, largest_side = 4096;

struct Span {
    std::size_t from, to;  // code points [from, to) of one drawn line
};

}  // namespace

std::vector<char32_t> code_points(const std::string& text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The leading bits of the first byte tell how many bytes follow; -1 marks a byte that
        // cannot start a character, such as a stray continuation byte.
        const int extra = b < 0x80         ? 0
                          : (b >> 5) == 6  ? 1
                          : (b >> 4) == 14 ? 2
                          : (b >> 3) == 30 ? 3
                                           : -1;
        // A sequence that would run past the end of the text counts as broken, which keeps the
        // loop below inside the string.
        if (extra < 0 || (extra > 0 && i + static_cast<std::size_t>(extra) >= text.size())) {
            out.push_back(U'?');
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the first byte: 5, 4 or 3 of them for 1, 2 or 3
        // further bytes. C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
        char32_t c = extra == 0 ? b : (b & (0x3f >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            ok = ok && (n >> 6) == 2;
            c = (c << 6) | (n & 0x3f);
        }
        out.push_back(ok ? c : U'?');
        // After a broken sequence only its first byte is skipped, so C3 41 reads as '?' followed
        // by 'A'.
        i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
    }
    return out;
}

// Closing fonts needs SDL_ttf still running, so this object has to go before it is shut down.
// Sizes that failed to open hold a null font.
Fonts::~Fonts() {
    for (auto& [size, f] : faces_)
        if (f->font) TTF_CloseFont(f->font);
}

// Takes the first path that is a regular file and opens nothing yet; a file that is no font shows
// up later, when face() returns null.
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

Fonts::Face* Fonts::face(int size) {
    // Sizes outside 6 to 200 share the face at the limit; atlas() clamps the same way to find the
    // same entry.
    size = std::clamp(size, 6, 200);
    if (auto it = faces_.find(size); it != faces_.end())
        return it->second->font ? it->second.get() : nullptr;
    auto f = std::make_unique<Face>();
    f->font = TTF_OpenFont(path_.c_str(), size);
    if (f->font) f->line_skip = TTF_FontLineSkip(f->font);
    Face* raw = f.get();
    // Stored even when the font did not open, so a failing size is not tried again at each text.
    faces_[size] = std::move(f);
    return raw->font ? raw : nullptr;
}

GLuint Fonts::atlas(int size) const {
    auto it = faces_.find(std::clamp(size, 6, 200));
    return it == faces_.end() ? 0 : it->second->texture.id();
}

void Fonts::grow(Face& f) {
    const int old = f.side;
    f.side = old == 0 ? first_side : old * 2;
    // White with zero alpha rather than black, so filtering at a glyph's rim fades its alpha
    // without darkening its colour.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(f.side) * f.side, 0x00ffffffu);
    for (int y = 0; y < old; ++y)
        std::memcpy(&pixels[static_cast<std::size_t>(y) * f.side],
                    &f.pixels[static_cast<std::size_t>(y) * old],
                    static_cast<std::size_t>(old) * 4);
    f.pixels = std::move(pixels);
    // Texts queued before this still point into the old texture; it goes at the frame's end.
    if (f.texture) retired_.push_back(std::move(f.texture));
    f.texture = gl::make_rgba_texture(f.side, f.side, f.pixels.data());
    // Glyphs keep their pixel places; new ones go below the old square.
    if (old > 0) {
        // After going from 256 to 512 the next glyph lands at (0, 256), clear of all that was
        // copied.
        f.shelf_x = 0;
        f.shelf_y = old;
        f.shelf_h = 0;
    }
}

const Fonts::Glyph* Fonts::glyph(Face& f, char32_t c) {
    if (auto it = f.glyphs.find(c); it != f.glyphs.end()) return &it->second;
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(f.font, c, &minx, &maxx, &miny, &maxy, &advance) != 0) {
        if (c == U'?') return nullptr;
        // A character without metrics borrows '?', and the copy is stored under its own code so
        // the lookup is not repeated. If '?' fails too the result is null and callers skip the
        // character.
        const Glyph* q = glyph(f, U'?');
        return q ? &(f.glyphs[c] = *q) : nullptr;
    }
    g.advance = advance;
    // A glyph reaching 2 pixels left of the pen has minx -2 and is drawn that much further left; a
    // positive minx adds no shift.
    g.left = std::min(0, minx);
    char utf8[5] = {};
    if (c < 0x80) {
        utf8[0] = static_cast<char>(c);
    } else if (c < 0x800) {
        utf8[0] = static_cast<char>(0xc0 | (c >> 6)),
        utf8[1] = static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        utf8[0] = static_cast<char>(0xe0 | (c >> 12));
        utf8[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        utf8[2] = static_cast<char>(0x80 | (c & 0x3f));
    } else {
        utf8[0] = static_cast<char>(0xf0 | (c >> 18));
        utf8[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        utf8[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        utf8[3] = static_cast<char>(0x80 | (c & 0x3f));
    }
    // Drawn in white so the tint alone decides the colour. A space has no picture; its size stays
    // 0 and it only moves the pen.
    SDL_Surface* drawn =
        c == U' ' ? nullptr : TTF_RenderUTF8_Blended(f.font, utf8, {255, 255, 255, 255});
    SDL_Surface* s = drawn ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (drawn) SDL_FreeSurface(drawn);
    if (s) {
        g.w = s->w, g.h = s->h;
        // Shelves, one pixel apart so linear filtering never reads a neighbour.
        while (true) {
            if (f.side == 0) grow(f);
            // No room left in this row: start a new shelf below the tallest glyph of the current
            // one.
            if (f.shelf_x + g.w + 1 > f.side) {
                f.shelf_x = 0;
                f.shelf_y += f.shelf_h + 1;
                f.shelf_h = 0;
            }
            if (f.shelf_y + g.h + 1 <= f.side && g.w + 1 <= f.side) break;
            // At the largest side growing stops, and the test after the loop decides whether the
            // glyph still fits.
            if (f.side >= largest_side) break;
            grow(f);
        }
        if (f.shelf_y + g.h + 1 <= f.side) {
            g.x = f.shelf_x, g.y = f.shelf_y;
            // The surface's rows may be padded, so they are packed tightly for the upload. The
            // same rows go into f.pixels, because grow() builds the next texture from that copy.
            std::vector<std::uint32_t> block(static_cast<std::size_t>(g.w) * g.h);
            for (int y = 0; y < g.h; ++y) {
                const auto* row = static_cast<const std::uint32_t*>(s->pixels) +
                                  static_cast<std::size_t>(y) * (s->pitch / 4);
                std::memcpy(&block[static_cast<std::size_t>(y) * g.w], row,
                            static_cast<std::size_t>(g.w) * 4);
                std::memcpy(&f.pixels[static_cast<std::size_t>(g.y + y) * f.side + g.x], row,
                            static_cast<std::size_t>(g.w) * 4);
            }
            glBindTexture(GL_TEXTURE_2D, f.texture.id());
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            glTexSubImage2D(GL_TEXTURE_2D, 0, g.x, g.y, g.w, g.h, GL_RGBA, GL_UNSIGNED_BYTE,
                            block.data());
            f.shelf_x += g.w + 1;
            f.shelf_h = std::max(f.shelf_h, g.h);
        } else {
            g.w = g.h = 0;  // no room even at the largest atlas: drawn as a gap
        }
        SDL_FreeSurface(s);
    }
    return &(f.glyphs[c] = g);
}

// Adds up the same advances draw() moves the pen by, so measured and drawn widths agree.
float Fonts::measure(Face& f, const std::vector<char32_t>& text, std::size_t from, std::size_t to) {
    float w = 0;
    for (std::size_t i = from; i < to; ++i)
        if (const Glyph* g = glyph(f, text[i])) w += static_cast<float>(g->advance);
    return w;
}

float Fonts::width(const std::string& text, int size) {
    Face* f = ready() ? face(size) : nullptr;
    if (!f) return 0.0f;
    const std::vector<char32_t> t = code_points(text);
    return measure(*f, t, 0, t.size());
}

void Fonts::draw(Painter& p, const std::string& text, int size, Colour colour, const Box& box,
                 Align align) {
    if (text.empty() || !ready() || colour.a == 0) return;
    Face* f = face(size);
    if (!f) return;
    const std::vector<char32_t> t = code_points(text);
    // Lines: broken at new lines, and wrapped between words at the box's width.
    std::vector<Span> lines;
    // A box without width still wraps at one pixel, which puts each word on its own line.
    const float wrap = std::max(1.0f, box.w);
    std::size_t start = 0;
    // The equal case lets a text ending in a new line have an empty last line: "a" and a new line
    // give [0,1) and [2,2).
    while (start <= t.size()) {
        std::size_t end = start, last_fit = start;
        bool broke = false;
        while (end < t.size() && t[end] != U'\n') {
            std::size_t word_end = end;
            while (word_end < t.size() && t[word_end] != U' ' && t[word_end] != U'\n') ++word_end;
            // The first word of a line is taken unmeasured, so a word wider than the box overflows
            // instead of stopping progress. Later words are measured together with all of the line
            // before them.
            if (last_fit > start && measure(*f, t, start, word_end) > wrap) {
                broke = true;
                break;
            }
            last_fit = word_end;
            end = word_end;
            if (end < t.size() && t[end] == U' ') ++end;
        }
        if (broke) {
            // The line ends after the last word that fitted, while the next starts past the space:
            // "ab cd" broken after "ab" gives [0,2) and goes on from 3.
            lines.push_back({start, last_fit});
            start = end;
            continue;
        }
        lines.push_back({start, end});
        if (end >= t.size()) break;
        start = end + 1;  // past the new line
    }
    const float line_h = static_cast<float>(f->line_skip);
    // Centres the whole block: three lines of 20 in a box 100 high start 20 down. A taller block
    // sticks out equally at both ends. Rounding keeps glyph texels on whole pixels.
    float y = std::round(box.y + (box.h - line_h * static_cast<float>(lines.size())) * 0.5f);
    for (const Span& line : lines) {
        std::size_t to = line.to;
        while (to > line.from && t[to - 1] == U' ') --to;  // trailing spaces take no room
        const float w = measure(*f, t, line.from, to);
        float x = box.x + (box.w - w) * 0.5f;
        if (align == Align::left) x = box.x;
        if (align == Align::right) x = box.x + box.w - w;
        x = std::round(x);
        for (std::size_t i = line.from; i < to; ++i) {
            const Glyph* g = glyph(*f, t[i]);
            if (!g) continue;
            if (g->w > 0) {
                // Read after glyph(), which may have grown the atlas. A glyph at x 64 lies at u
                // 0.25 in a side of 256 and at 0.125 after doubling; quads queued earlier keep
                // their old coordinates and old texture.
                const float side = static_cast<float>(f->side);
                p.sprite(f->texture.id(),
                         {x + static_cast<float>(g->left), y, static_cast<float>(g->w),
                          static_cast<float>(g->h)},
                         {static_cast<float>(g->x) / side, static_cast<float>(g->y) / side},
                         {static_cast<float>(g->x + g->w) / side,
                          static_cast<float>(g->y + g->h) / side},
                         colour);
            }
            x += static_cast<float>(g->advance);
        }
        y += line_h;
    }
}

int Fonts::fit(const std::string& text, int size, float width) {
    if (!ready()) return size;
    // The separator keeps text and size apart: without it "lap 1" at 12 and "lap " at 112 would
    // share a key.
    const std::string key =
        text + '\x1f' + std::to_string(size) + '/' + std::to_string(static_cast<int>(width));
    if (auto it = fitted_.find(key); it != fitted_.end()) return it->second;
    // Keeps texts that change all the time from filling memory; dropped answers are worked out
    // again.
    if (fitted_.size() > 4096) fitted_.clear();
    const std::vector<char32_t> t = code_points(text);
    int answer = size;
    // Tries one size after another downwards. 8 is returned untested when nothing larger fits, and
    // a starting size of 8 or less comes back as it is.
    for (; answer > 8; --answer) {
        Face* f = face(answer);
        if (!f) break;
        bool fits = true;
        std::size_t from = 0;
        // Words are measured one by one, since draw() can wrap between them; the first one too
        // wide ends the try at this size.
        while (fits && from <= t.size()) {
            std::size_t to = from;
            while (to < t.size() && t[to] != U' ') ++to;
            fits = measure(*f, t, from, to) <= width;
            from = to + 1;
        }
        if (fits) break;
    }
    fitted_[key] = answer;
    return answer;
}

}  // namespace render
