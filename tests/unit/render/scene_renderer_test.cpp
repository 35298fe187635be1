// The scene renderer drawing small hand-built scenes into an off-screen GLES 3 context, read
// back pixel by pixel: where things land, what a narrower lens does, day against night, the
// sun's shadow by quality, glowing parts, static batches and a broken model's stand-in. Skipped,
// with the reason, where no GLES 3 context can be made.
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/media/camera.hpp"
#include "engine/media/light.hpp"
#include "engine/media/model_renderer.hpp"
#include "engine/media/particle_emitter.hpp"
#include "render/frame.hpp"
#include "render/glb_writer.hpp"
#include "render/offscreen_context.hpp"
#include "render/scene_renderer.hpp"

namespace fs = std::filesystem;

namespace {

// Draws each scene at this size and judges it by the pixels read back and by the renderer's own
// counts, which show culling and batching that pixels cannot. The context and the folder of model
// files are shared by the suite, while each test gets a fresh world and renderer. Helpers fill the
// world, draw renders it, and pixel and red_pixels read whatever framebuffer is bound, so they
// belong after a draw. on_screen tells a test which pixel a world point should land on.
constexpr int W = 160, H = 120;

struct Rgb {
    float r, g, b;
    float brightness() const { return (r + g + b) / 3.0f; }
};

class SceneRendering : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        context_ = new render::OffscreenContext(W, H);
        // The process id keeps test processes running side by side from overwriting or removing
        // each other's models.
        content_ = fs::temp_directory_path() / ("render_test_" + std::to_string(::getpid()));
        fs::create_directories(content_ / "models");
        // A red 1 m box on the ground, and a dark lamp whose top half is the glowing material.
        render::write_glb(
            (content_ / "models" / "red_box.glb").string(),
            {render::box_part({-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}, "paint", {1, 0, 0, 1})});
        render::write_glb((content_ / "models" / "lamp.glb").string(),
                          {render::box_part({-0.5f, 0, -0.5f}, {0.5f, 0.5f, 0.5f}, "metal",
                                            {0.1f, 0.1f, 0.1f, 1}),
                           render::box_part({-0.5f, 0.5f, -0.5f}, {0.5f, 1, 0.5f}, "emissive",
                                            {0.1f, 0.1f, 0.1f, 1})});
        std::ofstream(content_ / "models" / "broken.glb") << "this is not a model";
    }
    // Runs after the last test's TearDown, so no renderer is left when the context goes.
    static void TearDownTestSuite() {
        delete context_;
        context_ = nullptr;
        fs::remove_all(content_);
    }
    void SetUp() override {
        // A skip returns from SetUp and the test body is not run, but TearDown still is; it then
        // resets two null pointers, which does nothing.
        if (!context_->ok()) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << context_->why();
        engine::Logger::get().set_echo(false);
        engine::reset_process();
        world_ = std::make_unique<engine::Engine>();
        renderer_ = std::make_unique<render::SceneRenderer>(content_);
        ASSERT_TRUE(renderer_->ready());
    }
    void TearDown() override {
        // The renderer goes first, in reverse order of creation, while the shared context still
        // exists.
        renderer_.reset();
        world_.reset();
        engine::Logger::get().set_echo(true);
    }

    // The field of view is vertical, in degrees. The far clip of 300 leaves room for the model
    // placed 150 m away.
    engine::Camera* camera(glm::vec3 at, glm::vec3 looking_at, float fov = 60.0f) {
        engine::SceneObject* o = world_->create_object("eye");
        o->set_position(at);
        o->look_at(looking_at);
        auto* c = o->add_component<engine::Camera>();
        c->field_of_view = fov;
        c->far_clip = 300.0f;
        return c;
    }
    // The name serves both the object and its model file, models/<name>.glb. The written boxes
    // stand on y 0 and are centred in x and z, so at is the middle of the base and scale grows a
    // model upwards: a scale of 2 at y -0.5 reaches y 1.5.
    engine::ModelRenderer* model(const std::string& name, glm::vec3 at,
                                 glm::vec3 scale = glm::vec3(1)) {
        engine::SceneObject* o = world_->create_object(name);
        o->set_position(at);
        o->set_local_scale(scale);
        auto* m = o->add_component<engine::ModelRenderer>();
        m->model = name;
        return m;
    }
    engine::Light* sun(glm::vec3 shining_along) {
        engine::SceneObject* o = world_->create_object("sun");
        o->look_at(shining_along);  // from the origin
        auto* l = o->add_component<engine::Light>();
        l->kind = engine::LightKind::directional;
        l->intensity = 1.0f;
        l->casts_shadows = true;
        return l;
    }
    void draw(int quality, bool night = false) {
        renderer_->draw(*world_, W, H, render::FrameInfo{world_->time(), night, quality});
    }
    // GL counts rows from the bottom, so y grows upwards here, as it does in on_screen.
    static Rgb pixel(int x, int y) {
        unsigned char p[4];
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    }
    // Compares channels rather than asking for full red, since shading dims a face: (0.3, 0.1,
    // 0.05) passes because 0.3 > 0.25, while any grey fails. The 0.1 floor keeps out near-black
    // pixels, where the ratio means little.
    static bool red(Rgb c) { return c.r > 0.1f && c.r > 2.5f * std::max(c.g, c.b); }
    static int red_pixels() {
        // Four bytes a pixel make each row a multiple of GL's default pack alignment, so the rows
        // follow each other without padding.
        std::vector<unsigned char> p(W * H * 4);
        glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        int n = 0;
        for (int i = 0; i < W * H; ++i)
            n += red({p[i * 4] / 255.0f, p[i * 4 + 1] / 255.0f, p[i * 4 + 2] / 255.0f});
        return n;
    }
    // Where a world point shows, with the camera's own lens.
    glm::ivec2 on_screen(const engine::Camera& c, glm::vec3 p) const {
        const glm::mat4 vp =
            glm::perspective(glm::radians(c.field_of_view), float(W) / H, c.near_clip, c.far_clip) *
            render::view_matrix(c.object()->position(), c.object()->rotation());
        const glm::vec4 clip = vp * glm::vec4(p, 1);
        // The divide by w gives -1 to 1 across the picture, and 0 maps to the centre, (80, 60).
        // The point must lie in front of the camera, and the result assumes a viewport covering
        // the whole picture.
        return {int((clip.x / clip.w * 0.5f + 0.5f) * W), int((clip.y / clip.w * 0.5f + 0.5f) * H)};
    }

    static render::OffscreenContext* context_;
    static fs::path content_;
    std::unique_ptr<engine::Engine> world_;
    std::unique_ptr<render::SceneRenderer> renderer_;
};

render::OffscreenContext* SceneRendering::context_ = nullptr;
fs::path SceneRendering::content_;

TEST_F(SceneRendering, AnObjectShowsWhereTheLensPutsItWithTheEyesRightOnTheRight) {
    camera({0, 0.5f, 0}, {0, 0.5f, 10});
    model("red_box", {3, 0, 10});
    model("red_box", {0, 0, -10});  // behind the eye
    draw(1);
    // 60 degrees high at 10 m is 11.55 m, so 3 m right of the axis is 0.26 of the height right
    // of the centre: x = 80 + 0.26 * 120.
    const int x = 80 + static_cast<int>(3.0f / 11.547f * H);
    // x comes to 80 + 31 = 111. The box is 1 m high from y 0 and the eye is at 0.5, so the middle
    // row crosses it.
    EXPECT_TRUE(red(pixel(x, H / 2)));
    EXPECT_FALSE(red(pixel(W - x, H / 2))) << "mirrored: the scene's right shows on the left";
    EXPECT_FALSE(red(pixel(W / 2, H / 2)));
    EXPECT_EQ(renderer_->stats().culled, 1);
    EXPECT_EQ(renderer_->stats().loose_drawn, 1);
}

TEST_F(SceneRendering, ANarrowerFieldOfViewCoversMorePixels) {
    auto* c = camera({0, 0.5f, 0}, {0, 0.5f, 10});
    // Spans y -0.5 to 1.5, centred on the eye's height, and fits whole in both views, so the
    // counts compare the complete box.
    model("red_box", {0, -0.5f, 20}, {2, 2, 2});
    draw(0);
    const int wide = red_pixels();
    c->field_of_view = 30.0f;
    draw(0);
    const int narrow = red_pixels();
    EXPECT_GT(wide, 0);
    // tan(30) / tan(15) = 2.15 times as wide and high: about 4.6 times the pixels.
    EXPECT_GT(narrow, wide * 3.5);
    // The wide view shows the box only about 11 pixels across, so one edge row more or less shifts
    // the count by roughly a tenth; the bounds are loose for that reason.
    EXPECT_LT(narrow, wide * 7);
}

TEST_F(SceneRendering, TheNightSkyIsFarDarkerThanTheDaySky) {
    // Looks about 27 degrees above the horizon in an empty world, so the centre pixel is sky.
    camera({0, 1, 0}, {0, 6, 10});
    draw(1, false);
    const float day = pixel(W / 2, H / 2).brightness();
    draw(1, true);
    const float night = pixel(W / 2, H / 2).brightness();
    EXPECT_GT(day, 0.4f);
    EXPECT_LT(night, day / 4);
}

TEST_F(SceneRendering, TheSunsShadowDarkensTheGroundFromQualityOneOnly) {
    auto* c = camera({0, 8, 0}, {0, 0, 12});
    model("red_box", {0, -1, 10}, {40, 1, 40})->tint = {1, 1, 1};  // ground, top at y 0
    model("red_box", {0, 3, 10}, {2, 1, 2});                       // a slab hanging over it
    // The tiny z keeps the direction from being exactly vertical, where a look rotation has no
    // defined roll. From 3 m up it moves the shadow by only 3 mm.
    sun({0.0f, -1.0f, 0.001f});                                    // from straight above
    // The slab covers x -1 to 1 and z 9 to 11, so the first point is in its shadow and the second
    // is clear of it. The line from the eye to the first passes y 3 at z 5.8, in front of the
    // slab, so the slab does not hide it.
    const glm::ivec2 under = on_screen(*c, {0, 0, 9.3f}), beside = on_screen(*c, {3.5f, 0, 9.3f});
    for (const int quality : {0, 1, 2}) {
        draw(quality);
        const float shaded = pixel(under.x, under.y).r, lit = pixel(beside.x, beside.y).r;
        if (quality == 0)
            EXPECT_NEAR(shaded, lit, 0.05f) << "no shadows at quality 0";
        else
            EXPECT_LT(shaded, lit * 0.7f) << "quality " << quality;
    }
}

TEST_F(SceneRendering, GlowingPartsLightUpAtNightOnly) {
    auto* c = camera({0, 0.5f, 0}, {0, 0.5f, 10});
    auto* lamp = model("lamp", {0, -0.5f, 5}, {2, 2, 2});
    lamp->emissive = {1, 0.8f, 0.2f};
    // Scaled by 2 from y -0.5, the lamp changes material at y 0.5 and its near face is at z 4.
    // These points sit on that face, one in each half.
    const glm::ivec2 top = on_screen(*c, {0, 1.0f, 4}), bottom = on_screen(*c, {0, 0.0f, 4});
    draw(1, true);
    EXPECT_GT(pixel(top.x, top.y).r, 0.8f);
    // The emissive colour is set for the whole model, yet only the part with the glowing material
    // may take it.
    EXPECT_LT(pixel(bottom.x, bottom.y).r, 0.1f);
    draw(1, false);
    EXPECT_LT(pixel(top.x, top.y).r, 0.3f) << "glows by night only";
    lamp->glow = engine::GlowWhen::always;
    draw(1, false);
    EXPECT_GT(pixel(top.x, top.y).r, 0.8f);
}

TEST_F(SceneRendering, StaticModelsDrawAsOneBatchAndAMovedOneShowsWhereItWent) {
    // Well inside one 64 m batch cell.
    auto* c = camera({32, 0.5f, 0}, {32, 0.5f, 10});
    std::vector<engine::ModelRenderer*> boxes;
    for (int i = -2; i <= 2; ++i) {
        boxes.push_back(model("red_box", {32 + i * 1.5f, 0, 12}));
        boxes.back()->is_static = true;
    }
    draw(0);
    EXPECT_EQ(renderer_->stats().batches_drawn, 1);
    EXPECT_EQ(renderer_->stats().loose_drawn, 0);
    EXPECT_EQ(renderer_->stats().draw_calls, 2);  // the batch and the sky
    const glm::ivec2 was = on_screen(*c, {29.0f, 0.5f, 12});
    EXPECT_TRUE(red(pixel(was.x, was.y)));

    // is_static stays set; the renderer has to notice the move by itself, take the box out of the
    // batch and draw it loose.
    boxes.front()->object()->set_position({29.0f, 4.0f, 12});
    draw(0);
    const glm::ivec2 now = on_screen(*c, {29.0f, 4.5f, 12});
    EXPECT_FALSE(red(pixel(was.x, was.y)));
    EXPECT_TRUE(red(pixel(now.x, now.y)));
    EXPECT_EQ(renderer_->stats().loose_drawn, 1);
}

TEST_F(SceneRendering, AFarBatchIsDrawnAsBoxesWhereItsModelsAre) {
    // 150 m off: beyond quality 0's 120 m, within quality 2's 320 m. The lamp is two boxes.
    camera({32, 1, 0}, {32, 1, 150}, 4.0f);
    auto* lamp = model("lamp", {32, 0, 150}, {2, 2, 2});
    lamp->is_static = true;
    lamp->glow = engine::GlowWhen::never;
    // At quality 0 one box of 12 triangles stands for the whole model; at quality 2 both of its
    // boxes are drawn, 2 * 12 = 24.
    for (const auto& [quality, triangles] : {std::pair{0, 12}, {2, 24}}) {
        draw(quality);
        EXPECT_EQ(renderer_->stats().triangles, triangles + 1) << "and the sky's one";
        const Rgb centre = pixel(W / 2, H / 2);
        EXPECT_LT(centre.brightness(), 0.2f)
            << "the dark lamp, not the sky, at quality " << quality;
    }
}

TEST_F(SceneRendering, ABrokenOrMissingModelIsReportedOnceAndDrawnAsAStandIn) {
    camera({0, 0.5f, 0}, {0, 0.5f, 10});
    model("broken", {-1.5f, 0, 8});
    model("broken", {1.5f, 0, 8});
    model("no_such_model", {0, 2, 8});
    // Taken before the first draw, because the models are loaded, and their failures logged, while
    // drawing.
    std::uint64_t cursor = engine::Logger::get().next_sequence();
    draw(1);
    draw(1);
    const auto lines = engine::Logger::get().since(cursor);
    // Three objects over two frames give two lines: one for each file, not for each object or
    // draw.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("broken.glb"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("no_such_model.glb"), std::string::npos) << lines[1];
    // At 8 m, 24 pixels are about 1.85 m, which falls on the left broken model, centred at -1.5.
    const Rgb left = pixel(W / 2 - 24, H / 2), sky = pixel(W / 2, H / 4);
    EXPECT_NEAR(left.r, left.b, 0.08f) << "the grey stand-in";
    EXPECT_GT(std::abs(left.b - sky.b), 0.1f) << "not the sky";
    EXPECT_EQ(renderer_->stats().loose_drawn, 3);
}

TEST_F(SceneRendering, ACameraWithATargetPictureDrawsIntoItsTexture) {
    auto* c = camera({0, 0.5f, 0}, {0, 0.5f, 10});
    c->target_picture = "live_view";
    c->viewport = {0, 0, 0.5f, 0.5f};
    model("red_box", {0, 0, 5});
    draw(1);
    const GLuint texture = renderer_->texture_for_picture("live_view");
    ASSERT_NE(texture, 0u);
    EXPECT_EQ(renderer_->texture_for_picture("elsewhere"), 0u);
    // pixel reads the bound framebuffer, so the texture is attached to a temporary one to be read
    // the same way.
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    // The viewport is the lower left quarter, and this is its middle, where the box straight ahead
    // shows.
    EXPECT_TRUE(red(pixel(W / 4, H / 4)));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
}

TEST_F(SceneRendering, BurstsBecomeParticlesExceptAtQualityZero) {
    camera({0, 0.5f, 0}, {0, 0.5f, 10});
    auto* e = world_->create_object("sparks")->add_component<engine::ParticleEmitter>();
    e->object()->set_position({0, 0.5f, 6});
    e->look = engine::ParticleLook::sparks;
    e->Emit(20);
    draw(0);
    EXPECT_EQ(renderer_->stats().particles, 0);
    // The count below is 20, not 40: the burst emitted before the quality 0 draw is not carried
    // over.
    e->Emit(20);
    draw(1);
    EXPECT_EQ(renderer_->stats().particles, 20);
    EXPECT_EQ(renderer_->stats().draw_calls, 2) << "the sky and one draw of all the sparks";
}

}  // namespace
