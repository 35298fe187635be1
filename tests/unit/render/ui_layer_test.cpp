// The 2D layer in a real OpenGL ES 3.0 context: shapes, pictures (from a file and from a
// picture source, each the right way up) and text land where they are asked to, read back
// from the framebuffer. Without a display or an ES context the tests skip, saying why;
// CTest runs them under Xvfb.
#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "render/gl_context.hpp"
#include "render/ui_painter.hpp"
#include "render/ui_pictures.hpp"
#include "render/ui_text.hpp"

namespace {

using render::Colour;

constexpr int W = 240, H = 160;
constexpr Colour red{230, 20, 20, 255}, green{20, 220, 40, 255}, blue{30, 40, 230, 255},
    yellow{240, 230, 20, 255};

class UiLayer : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) {
            why_ = "no display (DISPLAY is not set); CTest runs this under xvfb-run";
            return;
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
            why_ = std::string("no video: ") + SDL_GetError();
            return;
        }
        gl_ = new render::GlWindow;
        if (!gl_->open("ui layer test", W, H, SDL_WINDOW_HIDDEN, why_)) {
            delete gl_;
            gl_ = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete gl_;
        gl_ = nullptr;
        if (TTF_WasInit()) TTF_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void SetUp() override {
        if (!gl_) GTEST_SKIP() << why_;
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        painter_.emplace();
        ASSERT_TRUE(painter_->ready()) << painter_->error();
        painter_->begin({W, H});
    }
    void TearDown() override { painter_.reset(); }

    // The pixel at window x, y (from the top-left) after everything is drawn.
    Colour at(int x, int y) {
        painter_->flush();
        std::array<std::uint8_t, 4> px{};
        glReadPixels(x, H - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return {px[0], px[1], px[2], px[3]};
    }
    static bool near(Colour a, Colour b) {
        return std::abs(a.r - b.r) < 16 && std::abs(a.g - b.g) < 16 && std::abs(a.b - b.b) < 16;
    }

    static inline render::GlWindow* gl_ = nullptr;
    static inline std::string why_;
    std::optional<render::Painter> painter_;
};

TEST_F(UiLayer, ShapesARadialFillAndAClipCoverWhatTheyAreAskedTo) {
    painter_->rect({10, 10}, {40, 20}, red);
    // A quarter pie from 12 o'clock clockwise: the top-right quarter only.
    painter_->pie({120, 60}, 40, 0.25f, green);
    // Half-transparent blue over the red blends.
    painter_->rect({30, 10}, {20, 20}, {0, 0, 255, 128});
    EXPECT_TRUE(near(at(15, 15), red));
    EXPECT_TRUE(near(at(9, 15), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(15, 31), {0, 0, 0, 255}));
    const Colour blend = at(40, 20);
    EXPECT_NEAR(blend.r, 115, 12);
    EXPECT_NEAR(blend.b, 128, 12);
    EXPECT_TRUE(near(at(135, 45), green));
    EXPECT_TRUE(near(at(105, 45), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(135, 75), {0, 0, 0, 255}));

    // A clip (the minimap's) keeps a large shape inside its box, rows counted from the top.
    painter_->clip(render::Box{180, 100, 40, 30});
    painter_->rect({0, 0}, {W, H}, yellow);
    painter_->clip(std::nullopt);
    EXPECT_TRUE(near(at(200, 115), yellow));
    EXPECT_TRUE(near(at(200, 95), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(200, 135), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(15, 15), red)) << "what was drawn before the clip stays";
}

TEST_F(UiLayer, PicturesFromFilesAndFromASourceAreDrawnTheRightWayUp) {
    // A 2x2 picture: red, green over blue, yellow.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "ui_layer_test";
    std::filesystem::create_directories(folder);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    const Colour quarters[4] = {red, green, blue, yellow};
    for (int i = 0; i < 4; ++i) {
        auto* p = static_cast<std::uint8_t*>(s->pixels) + (i / 2) * s->pitch + (i % 2) * 4;
        p[0] = quarters[i].r, p[1] = quarters[i].g, p[2] = quarters[i].b, p[3] = 255;
    }
    ASSERT_EQ(IMG_SavePNG(s, (folder / "quarters.png").c_str()), 0);
    SDL_FreeSurface(s);

    render::Pictures pictures(folder);
    const render::TextureView file = pictures.get("quarters");
    ASSERT_TRUE(file);
    EXPECT_EQ(pictures.size("quarters"), glm::vec2(2, 2));
    EXPECT_FALSE(pictures.get("no_such_picture"));
    painter_->picture(file, {20, 20, 80, 80}, {255, 255, 255, 255});
    EXPECT_TRUE(near(at(30, 30), red));
    EXPECT_TRUE(near(at(90, 30), green));
    EXPECT_TRUE(near(at(30, 90), blue));
    EXPECT_TRUE(near(at(90, 90), yellow));

    // A source's texture (a camera's target) has its first row at the bottom.
    render::gl::Texture target = render::gl::make_rgba_texture(1, 2, nullptr);
    const std::uint8_t rows[8] = {red.r,  red.g,  red.b,  255,   // the bottom row
                                  blue.r, blue.g, blue.b, 255};  // the top row
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 2, GL_RGBA, GL_UNSIGNED_BYTE, rows);
    pictures.set_picture_source(
        [&](const std::string& name) { return name == "feed" ? target.id() : 0u; });
    painter_->picture(pictures.get("feed"), {140, 20, 60, 100}, {255, 255, 255, 255});
    EXPECT_TRUE(near(at(170, 30), blue));
    EXPECT_TRUE(near(at(170, 110), red));
    EXPECT_TRUE(pictures.get("quarters")) << "names the source does not know come from files";
}

TEST_F(UiLayer, TextIsDrawnInsideItsBoxAndAlignedAsAsked) {
    render::Fonts fonts;
    std::string error;
    if (!fonts.open(error)) GTEST_SKIP() << error;
    const render::Box box{20, 40, 200, 60};
    fonts.draw(*painter_, "HHH", 32, {255, 255, 255, 255}, box, render::Align::left);
    painter_->flush();
    std::vector<std::uint8_t> px(static_cast<std::size_t>(W) * H * 4);
    glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    int inside = 0, outside = 0, right_half = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (px[(static_cast<std::size_t>(H - 1 - y) * W + x) * 4] < 128) continue;
            const bool in = x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
            (in ? inside : outside) += 1;
            right_half += x >= box.x + box.w / 2 ? 1 : 0;
        }
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(right_half, 0) << "left aligned, three letters stay in the box's left half";
    EXPECT_NE(fonts.atlas(32), 0u);
    // Wider words fit at a smaller size.
    EXPECT_LT(fonts.fit("handbrake", 40, 60), 40);
    EXPECT_EQ(fonts.fit("a", 20, 60), 20);
}

// Texts reach the glyph atlas as code points: what a broken byte or a cut-off sequence
// becomes decides whether a label shows a '?' or loses its next letters.
TEST(CodePoints, Utf8DecodesAndBrokenBytesReadAsQuestionMarks) {
    const struct {
        const char* text;
        std::u32string points;
    } cases[] = {
        {"Lv.1", U"Lv.1"},
        {"caf\xc3\xa9 \xe2\x82\xac"
         "5",
         U"caf\u00e9 \u20ac5"},
        {"\xf0\x9f\x9a\x93!", U"\U0001F693!"},
        {"a\xff"
         "b",
         U"a?b"},               // a byte no sequence starts with
        {"a\xc3", U"a?"},       // cut off at the end
        {"\xe2\x82z", U"??z"},  // a lead byte whose follower is no follower
    };
    for (const auto& c : cases) {
        const std::vector<char32_t> got = render::code_points(c.text);
        EXPECT_EQ(std::u32string(got.begin(), got.end()), c.points) << c.text;
    }
}

}  // namespace
