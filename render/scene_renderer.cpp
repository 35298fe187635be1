// One frame: extract the scene, sort the static items into their batches, step the particles,
// then for each view (in depth order) make its draw list, render the sun's shadow map for it
// when the quality asks, and run the opaque, sky and particle passes into its target: the
// screen (through a multisampled buffer at quality 2) or its picture.
#include "render/scene_renderer.hpp"

#include <chrono>
#include <ctime>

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
// Where a thread's CPU clock is missing (some browsers' builds), the wall clock stands in.
double thread_cpu_ms() {
#ifdef CLOCK_THREAD_CPUTIME_ID
    // Seconds and nanoseconds are joined into milliseconds: 2 s and 500,000,000 ns give 2000 + 500
    // = 2500.
    timespec t{};
    // A failed call falls through to the wall clock below, so callers get a usable number either
    // way.
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) == 0)
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
#endif
    // The clock's starting point is arbitrary, so only the difference between two calls means
    // anything; draw() takes one at each end.
    return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
}

}  // namespace

// Needs a current GL context, since it makes GL objects. In the initialisers `content` is the
// parameter, which hides the member of that name, so building `models` before that member is set
// does no harm.
SceneRenderer::Impl::Impl(const std::filesystem::path& content)
    : models(content / "models"), content(content) {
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
    // A divisor of 1 steps both attributes once per instance instead of once per vertex. The
    // vertex array remembers this, so setting it once here is enough.
    glVertexAttribDivisor(0, 1);
    glVertexAttribDivisor(1, 1);
    glBindVertexArray(0);
}

// Does nothing when size and sample count already match; otherwise it starts over with new GL
// objects. `texture` is not part of that check, so a given target must always be asked for with
// the same kind. The framebuffer is left bound only after a rebuild, so callers bind it
// themselves.
void ensure_target(Target& t, int width, int height, bool texture, int samples) {
    if (t.fbo && t.width == width && t.height == height && t.samples == samples) return;
    t = Target{};
    t.width = width;
    t.height = height;
    t.samples = samples;
    t.fbo = gl::make_framebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo.id());
    if (texture) {
        t.color = gl::make_texture();
        glBindTexture(GL_TEXTURE_2D, t.color.id());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        // The texture has a single level, and GL's default minifying filter expects mipmaps;
        // without this line it would be incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color.id(),
                               0);
    } else {
        gl::Renderbuffer color = gl::make_renderbuffer();
        glBindRenderbuffer(GL_RENDERBUFFER, color.id());
        // A sample count of 0 gives ordinary single-sampled storage, so the smaller buffer and the
        // multisampled one share this branch. Colour and depth must have equal counts or the
        // framebuffer is incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  color.id());
        t.color_rb = std::move(color);
        gl::Renderbuffer depth = gl::make_renderbuffer();
        glBindRenderbuffer(GL_RENDERBUFFER, depth.id());
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width,
                                         height);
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

FrameInfo SceneRenderer::frame_info(const engine::Engine& world) {
    Impl& r = *impl_;
    const std::string& name = engine::sky();
    // The flag forces a load on the first call, whatever the name is; after that only a changed
    // name reads the material again.
    if (!r.sky_loaded || name != r.sky_name) {
        r.sky_material = engine::load_sky_material(r.content, name);
        r.sky_name = name;
        r.sky_loaded = true;
    }
    // The sky pointer refers to the renderer's own copy: it is valid only while the renderer
    // lives, and a later call with another sky name changes what it points to.
    return {world.time(), r.sky_material.night, engine::quality_level(), &r.sky_material};
}

// Looks up without adding an entry. A picture whose size changes gets a new texture, so ask again
// each frame instead of keeping the id.
GLuint SceneRenderer::texture_for_picture(const std::string& name) const {
    const auto it = impl_->pictures.find(name);
    return it == impl_->pictures.end() ? 0 : it->second.color.id();
}

void SceneRenderer::draw(const engine::Engine& world, int width, int height,
                         const FrameInfo& info) {
    const auto start = Clock::now();
    const double cpu_start = thread_cpu_ms();
    Impl& r = *impl_;
    stats_ = RenderStats{};
    r.stats = &stats_;
    width = std::max(width, 1);
    height = std::max(height, 1);
    // The quality indexes the three-entry tables below, so a value outside 0 to 2 would read past
    // their ends.
    const int quality = std::clamp(info.quality, 0, 2);
    GLint screen = 0;
    // Read before any target of ours is bound: this is the caller's framebuffer, which need not be
    // 0, and it is bound again at the end.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);

    Frame f = extract(world, width, height, info.time, info.night);
    f.sky = info.sky;
    // `loose` is filled with pointers into `f.items`, so `f` must stay alive and its items
    // unchanged until the last view is drawn.
    r.statics.update(f.items, r.models, r.loose);
    static constexpr std::size_t kParticleLimit[3] = {0, 1000, 4000};
    r.particles.update(f, kParticleLimit[quality], quality >= 2 ? 1.0f : 0.5f);
    stats_.particles = static_cast<int>(r.particles.live().size());
    r.lights_per_draw = quality == 0 ? 2 : 4;
    static constexpr float kFar[3] = {120.0f, 200.0f, 320.0f};
    r.far_distance = kFar[quality];
    stats_.build_ms = ms_since(start);
    const Environment env = environment_for(f);

    if (!ready()) {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        stats_.submit_ms = ms_since(start);
        stats_.cpu_ms = thread_cpu_ms() - cpu_start;
        return;
    }
    if (quality > 0) r.upload_particles();

    // The screen's views draw into a buffer of our own, then copied to the screen: at quality 0
    // and 1 a smaller one (half and three quarters of the size: fewer pixels to shade), scaled
    // up; at quality 2 a full-size multisampled one, resolved. Neither when the screen is
    // multisampled already, the context cannot, or the copy failed once.
    static constexpr float kScale[3] = {0.5f, 0.75f, 1.0f};
    GLint screen_samples = 0, max_samples = 0;
    // GL_SAMPLES describes the framebuffer bound now, so this has to come before ensure_target()
    // binds another.
    glGetIntegerv(GL_SAMPLES, &screen_samples);
    glGetIntegerv(GL_MAX_SAMPLES, &max_samples);
    const float scale = kScale[quality];
    const int samples = quality >= 2 && max_samples >= 4 && !r.buffer_failed[1] ? 4 : 0;
    // `samples > 0` picks the failure flag: 0 for the smaller buffer, 1 for the multisampled one.
    // At quality 2, once the multisampled copy has failed, samples is 0 and scale is 1, so neither
    // reason for a buffer holds and the views draw straight to the screen.
    const bool own_buffer =
        !r.buffer_failed[samples > 0] && screen_samples == 0 && (scale < 1.0f || samples > 0);
    // A 1280 x 720 screen gives 960 x 540 at quality 1 and 640 x 360 at quality 0; the floor of 1
    // keeps a tiny window from asking for empty storage.
    const int bw = own_buffer ? std::max(1, static_cast<int>(width * scale)) : width;
    const int bh = own_buffer ? std::max(1, static_cast<int>(height * scale)) : height;
    GLuint screen_target = static_cast<GLuint>(screen);
    if (own_buffer) {
        ensure_target(r.buffer, bw, bh, false, samples);
        screen_target = r.buffer.fbo.id();
        glBindFramebuffer(GL_FRAMEBUFFER, screen_target);
        // Clearing obeys the scissor box, so it must be off for the whole buffer to turn black,
        // including parts no view covers.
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
        // The first light is taken to be the sun whenever has_sun is set; testing that first also
        // keeps front() from being called on an empty list.
        const bool shadows = quality > 0 && f.has_sun && f.lights.front().casts_shadows;
        // Runs before the view's target and viewport are set below, because it renders to a
        // framebuffer of its own.
        if (shadows) shadow_matrix = r.shadow_pass(f, v, quality);
        GLuint target = screen_target;
        int x = v.x, y = v.y, w = v.width, h = v.height;
        if (!v.picture.empty()) {
            // The first use of a name creates an empty target, which ensure_target() then fills.
            // Pictures keep their full size at every quality.
            Target& t = r.pictures[v.picture];
            ensure_target(t, v.width, v.height, true, 0);
            target = t.fbo.id();
        } else if (bw != width || bh != height) {
            // Viewports shrink with the buffer: at quality 1, a right half starting at x 640 and
            // 640 wide becomes x 480, 480 wide.
            x = static_cast<int>(x * scale), y = static_cast<int>(y * scale);
            w = std::max(1, static_cast<int>(w * scale)),
            h = std::max(1, static_cast<int>(h * scale));
        }
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glViewport(x, y, w, h);
        glScissor(x, y, w, h);
        // Keeps the depth clear inside this view's rectangle, so views sharing a target do not
        // wipe each other.
        glEnable(GL_SCISSOR_TEST);
        // With depth writes off, the clear below would do nothing, so they are switched on first.
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        r.opaque_pass(f, v, env, vp, shadow_matrix, quality);
        r.sky_pass(v, env, vp);
        if (quality > 0) r.particle_pass(v, vp);
        // Left on, the scissor box would also clip the next view's shadow pass and the copy to the
        // screen.
        glDisable(GL_SCISSOR_TEST);
    }

    if (own_buffer) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, r.buffer.fbo.id());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(screen));
        // A multisampled source must be copied between rectangles of equal size, which holds
        // because quality 2 has scale 1. The smaller buffer is stretched, hence the linear filter.
        glBlitFramebuffer(0, 0, bw, bh, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          samples > 0 ? GL_NEAREST : GL_LINEAR);
        if (glGetError() != GL_NO_ERROR) {
            // The screen's format does not take our buffer's (a multisampled one must match it
            // exactly): do without this kind of buffer from now on.
            r.buffer_failed[samples > 0] = true;
            // Only this kind of buffer is given up; the other has its own flag and may still be
            // tried if the quality changes.
            r.buffer = Target{};
            engine::log_info(
                "render: the screen cannot take a copy of the scene's buffer; drawing to it "
                "directly");
        }
    }
    // Binds both the read and the draw side, which the copy had set apart.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glUseProgram(0);
    glBindVertexArray(0);
    // Counted from the same start as build_ms, so it includes that time; the two should not be
    // added.
    stats_.submit_ms = ms_since(start);
    stats_.cpu_ms = thread_cpu_ms() - cpu_start;
}

}  // namespace render
