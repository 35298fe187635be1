// modelgen_preview: draws generated models into one PNG contact sheet, for judging them by eye
// without a game window. A plain software rasteriser: each triangle is projected orthographically
// from a three-quarter view, filled with a depth test, and lit by one sun and some sky.
//
//   modelgen_preview sheet.png                  every model, in catalogue order
//   modelgen_preview sheet.png police bike      only models whose names contain a word
//   modelgen_preview sheet.png --yaw 200 bike   seen from another side
//   modelgen_preview sheet.png --night building   glowing parts lit, dimmer sun
//   modelgen_preview sheet.png --assembled heli  with wheels, rotors and rider where the
//                                                scene puts them
// It prints the names in the order of the cells, row by row.
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/modelgen/catalogue.hpp"

namespace {

// Side of a model's square cell in pixels.
constexpr int kCell = 300;
// The widest a row gets; a sheet with fewer models than this has fewer columns.
constexpr int kColumns = 6;
constexpr glm::vec3 kSeat{0.0f, 0.855f, -0.25f};  // bike_rider's place on the bike

// One sheet shared by all the cells, stored row by row from the top. Pixel (x, y) has its depth at
// y * width + x and its three colour bytes from three times that index, so both vectors must be
// sized before draw runs.
struct Canvas {
    int width, height;
    std::vector<unsigned char> rgb;
    std::vector<float> depth;
};

// Turns a linear value back into sRGB, the reverse of palette's srgb. The clamp comes first
// because lit and glowing colours can exceed 1, and an emissive 2.0 must end at 255 and not
// overflow its byte.
float to_srgb(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

// Copies another model's parts into `into`, moved by `m`.
void attach(modelgen::Model& into, const modelgen::Model& piece, const glm::mat4& m) {
    // Normals need the inverse transpose to stay at right angles to their faces when m scales
    // unevenly. It requires an m that can be inverted.
    const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(m)));
    // Each part is copied, so the piece itself stays unchanged and can be attached again, as the
    // wheel is four times. Parts are appended whole, which keeps their indices valid, and without
    // Builder::use, so names may repeat. `piece` must not be `into`, whose part list grows during
    // the loop.
    for (modelgen::Part part : piece.parts) {
        for (glm::vec3& v : part.positions) v = glm::vec3(m * glm::vec4(v, 1));
        for (glm::vec3& n : part.normals) n = glm::normalize(turn * n);
        into.parts.push_back(std::move(part));
    }
}

// Where the scene puts a model's separate pieces: the same places the families document.
void assemble(modelgen::Model& m, const std::vector<modelgen::Model>& all) {
    // Returns a reference into `all` to avoid copying a model at each lookup. An unknown name
    // throws, as there is no model to refer to.
    auto find = [&](const std::string& name) -> const modelgen::Model& {
        for (const modelgen::Model& x : all)
            if (x.name == name) return x;
        throw std::runtime_error("no model " + name);
    };
    // Places four wheels at plus and minus x, at the front and rear z, with their origins 0.35 up.
    // A police car gets them at x = ±0.8 and z = ±1.3.
    auto wheels = [&](float x, float front, float rear) {
        for (const float side : {-x, x})
            for (const float z : {front, rear})
                attach(m, find("wheel"), glm::translate(glm::mat4(1.0f), {side, 0.35f, z}));
    };
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix.
    const auto starts = [&](const char* prefix) { return m.name.rfind(prefix, 0) == 0; };
    if (starts("police_car") || starts("traffic_car")) wheels(0.8f, 1.3f, -1.3f);
    if (m.name == "bus") wheels(1.05f, 3.4f, -3.1f);
    if (starts("truck_")) wheels(1.05f, 2.4f, -2.3f);
    if (m.name == "heli_body") {
        attach(m, find("heli_main_rotor"), glm::translate(glm::mat4(1.0f), {0, 2, 0}));
        attach(m, find("heli_tail_rotor"), glm::translate(glm::mat4(1.0f), {0.3f, 1.6f, -6.5f}));
    }
    if (m.name == "bike") attach(m, find("bike_rider"), glm::translate(glm::mat4(1.0f), kSeat));
}

// Draws one model into the cell whose top left pixel is (cx, cy). Triangles can come in any order,
// since the depth buffer decides which one stays visible.
void draw(Canvas& canvas, const modelgen::Model& model, int cx, int cy, float yaw, float pitch,
          float glow) {
    const glm::vec3 lo = model.min(), hi = model.max();
    const glm::vec3 centre = (lo + hi) / 2.0f;
    // Half the box's diagonal, the farthest any vertex can be from the centre. The floor keeps the
    // scale finite for an empty model, whose box is zero.
    const float radius = std::max(glm::length(hi - lo) / 2.0f, 1e-3f);
    // Applied from right to left: the model is centred, turned by yaw, then tipped by pitch. A
    // positive pitch brings the top towards the eye, so the model is seen from above.
    const glm::mat4 view = glm::rotate(glm::mat4(1.0f), glm::radians(pitch), {1, 0, 0}) *
                           glm::rotate(glm::mat4(1.0f), glm::radians(yaw), {0, 1, 0}) *
                           glm::translate(glm::mat4(1.0f), -centre);
    // The radius maps to 300 * 0.48 = 144 pixels of the cell's half width of 150. Rotation doesn't
    // change distances from the centre, so the model fits at any yaw and pitch.
    const float scale = kCell * 0.48f / radius;
    const glm::vec3 sun = glm::normalize(glm::vec3(0.4f, 0.8f, 0.5f));
    for (const modelgen::Part& part : model.parts) {
        const glm::vec3 base(part.material.colour);
        for (std::size_t t = 0; t + 2 < part.indices.size(); t += 3) {
            glm::vec3 s[3];
            for (int k = 0; k < 3; ++k) {
                const glm::vec3 v =
                    glm::vec3(view * glm::vec4(part.positions[part.indices[t + k]], 1));
                // Image rows run downwards, hence the minus on y. z stays in model units because
                // it is only ever compared with other depths.
                s[k] = {cx + kCell / 2.0f + v.x * scale, cy + kCell / 2.0f - v.y * scale, v.z};
            }
            // Builder gives all the corners of a face the same normal, so the first one is enough.
            // It isn't turned by the view: the sun is fixed to the model, and another yaw shows
            // its darker side.
            const glm::vec3 n = part.normals[part.indices[t]];
            // Sky light grows with n.y and sunlight is added on top. A face looking straight up
            // gets 0.35 + 0.15 + 0.6 * 0.78 = 0.97, one looking straight down 0.20. Night scales
            // both by 0.35.
            const float light = (0.35f + 0.15f * n.y + 0.6f * std::max(0.0f, glm::dot(n, sun))) *
                                (glow > 0.0f ? 0.35f : 1.0f);
            const glm::vec3 c = base * light + part.material.emissive * glow;
            const unsigned char r = static_cast<unsigned char>(to_srgb(c.r) * 255);
            const unsigned char g = static_cast<unsigned char>(to_srgb(c.g) * 255);
            const unsigned char b = static_cast<unsigned char>(to_srgb(c.b) * 255);
            // The triangle's bounds are cut to the cell, which keeps a model off its neighbours
            // and the pixel index inside the canvas.
            const int x0 =
                std::max(cx, static_cast<int>(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
            const int x1 = std::min(
                cx + kCell - 1, static_cast<int>(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
            const int y0 =
                std::max(cy, static_cast<int>(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
            const int y1 = std::min(
                cy + kCell - 1, static_cast<int>(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
            // Twice the signed area. The sign is kept because dividing by it makes the weights
            // positive inside the triangle for either winding, so back faces are drawn too and
            // left to the depth test. A triangle seen edge-on is skipped before it can cause a
            // division by nearly zero.
            const float area =
                (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
            if (std::abs(area) < 1e-6f) continue;
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    const float px = x + 0.5f, py = y + 0.5f;
                    // The weight of corner 0 is the share of the area spanned by the pixel's
                    // centre and the other two corners. The three weights sum to 1, and a negative
                    // one means the centre lies outside.
                    const float w0 =
                        ((s[1].x - px) * (s[2].y - py) - (s[2].x - px) * (s[1].y - py)) / area;
                    const float w1 =
                        ((s[2].x - px) * (s[0].y - py) - (s[0].x - px) * (s[2].y - py)) / area;
                    const float w2 = 1 - w0 - w1;
                    if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                    // Plain interpolation is exact here, because an orthographic view has no
                    // perspective to correct for.
                    const float z = w0 * s[0].z + w1 * s[1].z + w2 * s[2].z;
                    const std::size_t i = static_cast<std::size_t>(y) * canvas.width + x;
                    if (z <= canvas.depth[i]) continue;  // nearer is larger z (towards the eye)
                    canvas.depth[i] = z;
                    canvas.rgb[i * 3] = r;
                    canvas.rgb[i * 3 + 1] = g;
                    canvas.rgb[i * 3 + 2] = b;
                }
            }
        }
    }
}

}  // namespace

// Reads the options, picks the models, lays out the sheet, draws it and writes it. Returns 2 for
// bad arguments, and 1 when no model matches or the file can't be written.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr
            << "usage: modelgen_preview OUT.png [--assembled] [--night] [--yaw DEG] [--pitch DEG] "
               "[WORD...]\n";
        return 2;
    }
    float yaw = -35.0f, pitch = 25.0f;
    bool assembled = false;
    float glow = 0.0f;  // by day glowing parts show only their base colour
    std::vector<std::string> words;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--assembled") {
            assembled = true;
        } else if (a == "--night") {
            glow = 1.0f;
        } else if ((a == "--yaw" || a == "--pitch") && i + 1 < argc) {
            // std::stof throws when the text doesn't begin with a number or the number is out of
            // range. The index has already moved on by then, so argv[i] in the message is the
            // rejected value and `a` still the option.
            try {
                (a == "--yaw" ? yaw : pitch) = std::stof(argv[++i]);
            } catch (const std::exception&) {
                std::cerr << "modelgen_preview: " << a << " wants degrees, not " << argv[i] << "\n";
                return 2;
            }
        } else {
            words.push_back(a);
        }
    }
    // Kept complete and unchanged, because assemble looks up pieces that the words may have
    // filtered out. The chosen models are copies, so attaching to them leaves this list alone.
    const std::vector<modelgen::Model> all = modelgen::all_models();
    std::vector<modelgen::Model> models;
    for (const modelgen::Model& m : all) {
        bool wanted = words.empty();
        // One matching word is enough, and it may sit anywhere in the name.
        for (const std::string& w : words) wanted = wanted || m.name.find(w) != std::string::npos;
        if (!wanted) continue;
        models.push_back(m);
        if (assembled) assemble(models.back(), all);
    }
    if (models.empty()) {
        std::cerr << "modelgen_preview: no model matches\n";
        return 1;
    }
    // The check above guarantees at least one model, so columns is never zero. Rows round up: 8
    // models give 6 columns and (8 + 5) / 6 = 2 rows.
    const int columns = std::min<int>(kColumns, static_cast<int>(models.size()));
    const int rows = (static_cast<int>(models.size()) + columns - 1) / columns;
    Canvas canvas{columns * kCell, rows * kCell, {}, {}};
    canvas.rgb.assign(static_cast<std::size_t>(canvas.width) * canvas.height * 3, 0);
    // Starts far behind any model, so the first triangle to cover a pixel passes the depth test.
    canvas.depth.assign(static_cast<std::size_t>(canvas.width) * canvas.height, -1e30f);
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            // Neighbouring cells get alternating greys, which shows where one ends and the next
            // begins.
            const bool odd = ((x / kCell) + (y / kCell)) % 2;
            const std::size_t i = (static_cast<std::size_t>(y) * canvas.width + x) * 3;
            canvas.rgb[i] = canvas.rgb[i + 1] = canvas.rgb[i + 2] = odd ? 150 : 170;
        }
    for (std::size_t k = 0; k < models.size(); ++k) {
        const int col = static_cast<int>(k) % columns, row = static_cast<int>(k) / columns;
        draw(canvas, models[k], col * kCell, row * kCell, yaw, pitch, glow);
        // The count is taken after assembly, so with --assembled it includes the attached pieces.
        std::cout << models[k].name << " (" << models[k].triangle_count() << ")"
                  << (col == columns - 1 ? "\n" : "  ");
    }
    std::cout << "\n";
    // The last argument is the length of a row in bytes; rows are packed without padding. A result
    // of zero means the write failed.
    if (!stbi_write_png(argv[1], canvas.width, canvas.height, 3, canvas.rgb.data(),
                        canvas.width * 3)) {
        std::cerr << "modelgen_preview: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
