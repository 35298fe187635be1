// One frame: extract the scene, sort the static items into their batches, step the particles,
// then for each view (in depth order) make its draw list, render the sun's shadow map for it
// when the quality asks, and run the opaque, sky and particle passes into its target: the
// screen (through a multisampled buffer at quality 2) or its picture.
#include "render/scene_renderer.hpp"

#include <chrono>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/media/render_settings.hpp"
#include "render/scene_passes.hpp"
#include "render/shader_sources.hpp"

namespace render {

namespace {
using Clock = std::chrono::steady_clock;
double ms_since(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}
}  // namespace

FrameInfo FrameInfo::current(const engine::Engine& engine) {
    return {engine.time(), engine::night(), engine::quality_level()};
}

SceneRenderer::Impl::Impl(const std::filesystem::path& content) : models(content / "models") {
    lit = gl::make_program(shaders::lit_vert, shaders::lit_frag, "model");
    sky = gl::make_program(shaders::sky_vert, shaders::sky_frag, "sky");
    shadow = gl::make_program(shaders::shadow_vert, shaders::shadow_frag, "shadow");
    particle = gl::make_program(shaders::particle_vert, shaders::particle_frag, "particle");
    empty_vao = gl::make_vertex_array();
    particle_vao = gl::make_vertex_array();
    particle_buffer = gl::make_buffer();
    glBindVertexArray(particle_vao.id());
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glVertexAttribDivisor(0, 1);
    glVertexAttribDivisor(1, 1);
    glBindVertexArray(0);
}

void ensure_target(Target& t, int width, int height, bool texture, int samples) {
    if (t.fbo && t.width == width && t.height == height) return;
    t = Target{};
    t.width = width;
    t.height = height;
    t.fbo = gl::make_framebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo.id());
    if (texture) {
        t.color = gl::make_texture();
        glBindTexture(GL_TEXTURE_2D, t.color.id());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color.id(), 0);
    } else {
        gl::Renderbuffer color = gl::make_renderbuffer();
        glBindRenderbuffer(GL_RENDERBUFFER, color.id());
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color.id());
        t.color_rb = std::move(color);
        gl::Renderbuffer depth = gl::make_renderbuffer();
        glBindRenderbuffer(GL_RENDERBUFFER, depth.id());
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth.id());
        t.depth = std::move(depth);
        return;
    }
    t.depth = gl::make_renderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth.id());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth.id());
}

SceneRenderer::SceneRenderer(const std::filesystem::path& content_dir)
    : impl_(std::make_unique<Impl>(content_dir)) {}

SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::ready() const {
    return impl_->lit && impl_->sky && impl_->shadow && impl_->particle;
}

GLuint SceneRenderer::texture_for_picture(const std::string& name) const {
    const auto it = impl_->pictures.find(name);
    return it == impl_->pictures.end() ? 0 : it->second.color.id();
}

void SceneRenderer::draw(const engine::Engine& world, int width, int height, const FrameInfo& info) {
    const auto start = Clock::now();
    Impl& r = *impl_;
    stats_ = RenderStats{};
    r.stats = &stats_;
    width = std::max(width, 1);
    height = std::max(height, 1);
    const int quality = std::clamp(info.quality, 0, 2);
    GLint screen = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);

    const Frame f = extract(world, width, height, info.time, info.night);
    r.statics.update(f.items, r.models, r.loose);
    static constexpr std::size_t kParticleLimit[3] = {0, 1000, 4000};
    r.particles.update(f, kParticleLimit[quality], quality >= 2 ? 1.0f : 0.5f);
    stats_.particles = static_cast<int>(r.particles.live().size());
    stats_.build_ms = ms_since(start);
    const Environment env = environment_for(f);

    if (!ready()) {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        stats_.submit_ms = ms_since(start);
        return;
    }
    if (quality > 0) r.upload_particles();

    // At quality 2 the screen's views draw into a multisampled buffer, resolved at the end,
    // unless the screen is multisampled already or the context cannot.
    GLint screen_samples = 0, max_samples = 0;
    glGetIntegerv(GL_SAMPLES, &screen_samples);
    glGetIntegerv(GL_MAX_SAMPLES, &max_samples);
    const bool msaa = quality >= 2 && !r.msaa_failed && screen_samples == 0 && max_samples >= 4;
    GLuint screen_target = static_cast<GLuint>(screen);
    if (msaa) {
        ensure_target(r.msaa, width, height, false, 4);
        screen_target = r.msaa.fbo.id();
        glBindFramebuffer(GL_FRAMEBUFFER, screen_target);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    for (const View& v : f.views) {
        ++stats_.views;
        const glm::mat4 vp = v.projection * v.view;
        const auto build = Clock::now();
        r.make_draws(f, v, vp);
        stats_.build_ms += ms_since(build);
        glm::mat4 shadow_matrix(1.0f);
        const bool shadows = quality > 0 && f.has_sun && f.lights.front().casts_shadows;
        if (shadows) shadow_matrix = r.shadow_pass(f, v, quality);
        GLuint target = screen_target;
        if (!v.picture.empty()) {
            Target& t = r.pictures[v.picture];
            ensure_target(t, v.width, v.height, true, 0);
            target = t.fbo.id();
        }
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glViewport(v.x, v.y, v.width, v.height);
        glScissor(v.x, v.y, v.width, v.height);
        glEnable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        r.opaque_pass(f, v, env, vp, shadows ? shadow_matrix : glm::mat4(0.0f), shadows ? quality : 0);
        r.sky_pass(v, env, vp);
        if (quality > 0) r.particle_pass(v, vp);
        glDisable(GL_SCISSOR_TEST);
    }

    if (msaa) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, r.msaa.fbo.id());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(screen));
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        ++stats_.draw_calls;
        if (glGetError() != GL_NO_ERROR) {
            // The screen's format does not match ours: drop multisampling from now on.
            r.msaa_failed = true;
            r.msaa = Target{};
            engine::log_info("render: the screen cannot take a multisampled resolve; drawing without");
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glUseProgram(0);
    glBindVertexArray(0);
    stats_.submit_ms = ms_since(start);
}

}  // namespace render
