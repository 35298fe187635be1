// The passes of one view. The draw list: visible batches (culled as boxes) and loose models
// (culled as spheres), each given its four nearest point or spot lights that reach it. The
// shadow pass fits an orthographic box of the sun around the stretch in front of the eye,
// snapped to whole texels so shadows do not crawl as the eye moves. The opaque pass draws the
// list; the sky fills what is left at the far plane; particles go last, blended, not writing
// depth.
#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "render/scene_passes.hpp"

namespace render {

namespace {
// Gives -1 for a name the linked program does not use, and glUniform calls ignore -1, so a uniform
// the shader compiler dropped does no harm.
GLint at(GLuint program, const char* name) {
    return glGetUniformLocation(program, name);
}
}  // namespace

// A sky in the frame wins over the night flag; the two fixed palettes serve only frames without
// one. The sun is filled in separately, so it applies to all three cases.
Environment environment_for(const Frame& f) {
    Environment e;
    if (f.sky) {
        e.zenith = f.sky->zenith;
        e.horizon = f.sky->horizon;
        e.sky_ambient = f.sky->ambient;
        // The ground's own colour is dimmed to serve as light from below: 0.2 becomes 0.09.
        e.ground_ambient = f.sky->ground * 0.45f;
        e.fog = f.sky->fog;
        e.stars = f.sky->stars;
    } else if (f.night) {
        e.zenith = {0.006f, 0.01f, 0.03f};
        e.horizon = {0.04f, 0.05f, 0.09f};
        e.sky_ambient = {0.06f, 0.07f, 0.11f};
        e.ground_ambient = {0.02f, 0.02f, 0.03f};
        e.stars = 1.0f;
    } else {
        e.zenith = {0.22f, 0.42f, 0.78f};
        e.horizon = {0.70f, 0.80f, 0.90f};
        e.sky_ambient = {0.34f, 0.38f, 0.46f};
        e.ground_ambient = {0.16f, 0.15f, 0.13f};
    }
    // With no sky to name a fog colour, fog takes the horizon's, so the two match.
    if (!f.sky) e.fog = e.horizon;
    if (f.has_sun) {
        // has_sun promises that the sun is the first light. A light's direction runs along its
        // rays, so it is negated here to point towards the sun; shadow_pass uses it unnegated.
        e.sun_direction = -f.lights.front().direction;
        e.sun_color = f.lights.front().color;
    }
    return e;
}

// Keeps the nearest lights in one pass over view_lights, which make_draws must have filled for
// this same frame, as it holds indices into f.lights. `best` has room for four, so lights_per_draw
// must not be larger. The chosen lights come out in no particular order.
void SceneRenderer::Impl::pick_lights(const Frame& f, Draw& d) const {
    std::array<std::pair<float, int>, 4> best{};
    int n = 0;
    const std::size_t most = static_cast<std::size_t>(lights_per_draw);
    for (const int i : view_lights) {
        const LightItem& l = f.lights[static_cast<std::size_t>(i)];
        // Distance from the light to the surface of the bounding sphere, negative when the light
        // is inside it. With the centre 12 m off and a radius of 5 the gap is 7: a light of range
        // 10 is kept, one of range 6 is skipped.
        const float gap = glm::distance(l.position, d.centre) - d.radius;
        if (gap > l.range) continue;
        const std::pair<float, int> c{gap, i};
        if (static_cast<std::size_t>(n) < most) {
            best[static_cast<std::size_t>(n++)] = c;
        } else {
            // Once full, a new light replaces the farthest kept one only if it is nearer. Pairs
            // compare by gap and then by index, so equal gaps favour the lower index and the
            // choice does not depend on chance.
            auto worst = std::max_element(best.begin(), best.begin() + n);
            if (c < *worst) *worst = c;
        }
    }
    d.light_count = n;
    for (int k = 0; k < n; ++k)
        d.lights[static_cast<std::size_t>(k)] = best[static_cast<std::size_t>(k)].second;
}

// Rebuilds the list for one view. The draws hold pointers to meshes owned by the batches and the
// model cache, so neither may drop a mesh until the passes using the list are done.
void SceneRenderer::Impl::make_draws(const Frame& f, const View& v, const glm::mat4& vp) {
    draws.clear();
    const Frustum frustum(vp);
    // Only a light whose reach meets the view can light anything in it.
    view_lights.clear();
    // Index 0 is skipped when it is the sun, which reaches the shader through its own uniforms.
    for (std::size_t i = f.has_sun ? 1 : 0; i < f.lights.size(); ++i) {
        const LightItem& l = f.lights[i];
        if (l.kind != LightItem::directional && frustum.sees_sphere(l.position, l.range))
            view_lights.push_back(static_cast<int>(i));
    }
    for (const Batch& b : statics.batches()) {
        if (!frustum.sees_box(b.bounds.min, b.bounds.max)) {
            ++stats->culled;
            continue;
        }
        const bool on =
            b.glow == engine::GlowWhen::always || (b.glow == engine::GlowWhen::night && f.night);
        // Far enough off, every model in the batch is drawn as its box.
        const glm::vec3 nearest = glm::clamp(v.position, b.bounds.min, b.bounds.max);
        // Measured from the nearest point of the batch's box, not its centre, so a long batch
        // keeps its detail while any end of its box is close. An eye inside the box gives distance
        // 0.
        const bool far = glm::distance(nearest, v.position) > far_distance;
        // Batch vertices are already in world space, hence the identity matrices. The mesh and its
        // triangle count must switch to the far version together, or the statistics would be
        // wrong.
        Draw d{far ? &b.far : &b.gpu,
               glm::mat4(1.0f),
               glm::mat3(1.0f),
               glm::vec3(1.0f),
               on ? glm::vec3(1.0f) : glm::vec3(0.0f),
               b.casts_shadows,
               0,
               {},
               far ? b.far_triangles : b.triangles,
               b.bounds.centre(),
               glm::length(b.bounds.half())};
        // Needs the centre and radius already set in `d`, and must run before `d` is copied into
        // the list.
        pick_lights(f, d);
        draws.push_back(d);
        ++stats->batches_drawn;
    }
    for (const Item* item : loose) {
        const Model& m = models.get(*item->model);
        const glm::vec3 centre(item->world * glm::vec4(m.data.bounds.centre(), 1.0f));
        // The longest of the three transformed axes, so the sphere still encloses a model
        // stretched unevenly: scales of 1, 2 and 1 turn a radius of 0.87 into 1.74.
        const float scale = std::max({glm::length(glm::vec3(item->world[0])),
                                      glm::length(glm::vec3(item->world[1])),
                                      glm::length(glm::vec3(item->world[2]))});
        const float radius = m.radius * scale;
        if (!frustum.sees_sphere(centre, radius)) {
            ++stats->culled;
            continue;
        }
        // Normals take the inverse transpose, because the plain matrix would tilt them off their
        // surfaces under uneven scaling.
        Draw d{&m.gpu,
               item->world,
               glm::inverseTranspose(glm::mat3(item->world)),
               item->tint,
               item->emissive,
               item->casts_shadows,
               0,
               {},
               m.data.indices.size() / 3,
               centre,
               radius};
        pick_lights(f, d);
        draws.push_back(d);
        ++stats->loose_drawn;
    }
    // Near to far, so the depth test throws away hidden pixels before they are shaded; the
    // largest things (the ground, which has the eye above it) last, as they hide little.
    auto order = [&](const Draw& d) {
        // Sorts by the near side of the sphere: a centre 50 m away with radius 10 sorts at 40.
        // Anything with a radius over 250 gets a key near 1e9, behind all ordinary distances.
        return d.radius > 250.0f ? 1e9f + d.radius : glm::distance(d.centre, v.position) - d.radius;
    };
    std::sort(draws.begin(), draws.end(),
              [&](const Draw& a, const Draw& b) { return order(a) < order(b); });
}

// Draws the casters' depth as the sun sees them and returns the matrix that takes a world position
// to shadow map coordinates, for opaque_pass. Needs a sun, since it reads f.lights.front(). It
// leaves its own framebuffer and viewport bound, so the caller must set the view's before the next
// pass.
glm::mat4 SceneRenderer::Impl::shadow_pass(const Frame& f, const View& v, int quality) {
    // The box is 120 m across, so a texel covers about 6 cm at 2048 and 12 cm at 1024.
    const int size = quality >= 2 ? 2048 : 1024;
    // The map and framebuffer are kept between frames and made again only when the quality changes
    // the size.
    if (shadow_size != size) {
        shadow_map = gl::make_texture();
        glBindTexture(GL_TEXTURE_2D, shadow_map.id());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Makes a shadow sampler return the result of the depth comparison; with linear filtering
        // the neighbouring results may be blended, which softens the edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        shadow_fbo = gl::make_framebuffer();
        glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo.id());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_map.id(),
                               0);
        const GLenum none = GL_NONE;
        // The framebuffer has a depth attachment only, so colour output and reading are turned
        // off.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        shadow_size = size;
    }
    // The box: 60 m about a point ahead of the eye, deep enough for tall buildings behind it.
    const float half = 60.0f, depth = 600.0f;
    const glm::vec3 dir = glm::normalize(f.lights.front().direction);
    // lookAt cannot build its axes when the up vector is parallel to the view direction, so a
    // nearly vertical sun uses z instead.
    const glm::vec3 up = std::abs(dir.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // That is 36 m ahead of the eye, less than the half width of 60, so the box also covers some
    // ground behind the eye.
    const glm::vec3 ahead = v.position + v.forward * (half * 0.6f);
    // The sun's viewpoint stands 300 m back along its rays, which puts `ahead` halfway into the
    // 600 m depth.
    glm::mat4 light_view = glm::lookAt(ahead - dir * (depth * 0.5f), ahead, up);
    // Snap the box's centre to the texel grid.
    const float texel = 2.0f * half / static_cast<float>(size);
    const glm::vec4 c = light_view * glm::vec4(ahead, 1.0f);
    const glm::vec3 shift(std::round(c.x / texel) * texel - c.x,
                          std::round(c.y / texel) * texel - c.y, 0);
    light_view = glm::translate(glm::mat4(1.0f), shift) * light_view;
    const glm::mat4 light_vp = glm::ortho(-half, half, -half, half, 1.0f, depth) * light_view;

    glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo.id());
    glViewport(0, 0, size, size);
    // A scissor left on would limit both the clear and the drawing to part of the map.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Must come before the clear: glClear leaves depth alone while the depth mask is off.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Both sides of each triangle cast, so neither winding nor open meshes leave holes in a
    // shadow.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths a little away from the sun, more on steep slopes, so lit surfaces do
    // not shade themselves in stripes.
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(shadow.id());
    glUniformMatrix4fv(at(shadow.id(), "u_light_view_projection"), 1, GL_FALSE,
                       glm::value_ptr(light_vp));
    const GLint model_at = at(shadow.id(), "u_model");
    const Frustum frustum(light_vp);
    auto cast = [&](const GpuMesh& mesh, const glm::mat4& model, std::size_t triangles) {
        glUniformMatrix4fv(model_at, 1, GL_FALSE, glm::value_ptr(model));
        glBindVertexArray(mesh.vao.id());
        glDrawElements(GL_TRIANGLES, mesh.index_count, GL_UNSIGNED_INT, nullptr);
        count(triangles);
    };
    // Casters come from everything, not only what the eye sees: a building behind the camera
    // still shades the street in front of it.
    for (const Batch& b : statics.batches())
        if (b.casts_shadows && frustum.sees_box(b.bounds.min, b.bounds.max))
            cast(b.gpu, glm::mat4(1.0f), b.triangles);
    for (const Item* item : loose) {
        if (!item->casts_shadows) continue;
        const Model& m = models.get(*item->model);
        const glm::vec3 centre(item->world * glm::vec4(m.data.bounds.centre(), 1.0f));
        const float scale =
            glm::length(glm::vec3(item->world[0])) + glm::length(glm::vec3(item->world[1]));
        if (frustum.sees_sphere(centre, m.radius * scale))
            cast(m.gpu, item->world, m.data.indices.size() / 3);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    // To texture space, with a little depth bias left for the filter's neighbouring taps.
    const glm::mat4 bias(0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f - 0.0008f,
                         1);
    // The bias matrix maps -1..1 to 0..1, so a clip x of -0.2 lands at 0.4. Depth also loses
    // 0.0008: 0.5 becomes 0.7492 instead of 0.75. Over the 599 m between the clip planes that is
    // about half a metre.
    return bias * light_vp;
}

// Draws the list in the order make_draws left it. The framebuffer, viewport and cleared depth must
// be ready, as none is set here.
void SceneRenderer::Impl::opaque_pass(const Frame& f, const View& v, const Environment& env,
                                      const glm::mat4& vp, const glm::mat4& shadow_matrix,
                                      int quality) {
    const GLuint p = lit.id();
    glUseProgram(p);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // see view_matrix: the eye's view is mirrored
    glUniformMatrix4fv(at(p, "u_view_projection"), 1, GL_FALSE, glm::value_ptr(vp));
    glUniformMatrix4fv(at(p, "u_shadow_matrix"), 1, GL_FALSE, glm::value_ptr(shadow_matrix));
    glUniform3fv(at(p, "u_sun_direction"), 1, glm::value_ptr(env.sun_direction));
    glUniform3fv(at(p, "u_sun_color"), 1, glm::value_ptr(env.sun_color));
    glUniform3fv(at(p, "u_sky_ambient"), 1, glm::value_ptr(env.sky_ambient));
    glUniform3fv(at(p, "u_ground_ambient"), 1, glm::value_ptr(env.ground_ambient));
    glUniform3fv(at(p, "u_eye"), 1, glm::value_ptr(v.position));
    glUniform3fv(at(p, "u_fog_color"), 1, glm::value_ptr(env.fog));
    // Two distances, 35% of the far clip and the far clip itself: 350 and 1000 for a far clip of
    // 1000.
    glUniform2f(at(p, "u_fog"), v.far_clip * 0.35f, v.far_clip);
    // All four must hold: shadows wanted, a map already made, a sun, and a sun that casts.
    // shadow_size alone is not enough, as it keeps its value after shadows are turned off.
    const bool shadows =
        quality > 0 && shadow_size > 0 && f.has_sun && f.lights.front().casts_shadows;
    // Zero taps tells the shader there is no shadow map to use; otherwise quality 1 takes one tap
    // and higher takes nine.
    glUniform1i(at(p, "u_shadow_taps"), shadows ? (quality >= 2 ? 9 : 1) : 0);
    // The test avoids dividing by zero before the first map is made.
    glUniform1f(at(p, "u_shadow_texel"),
                shadow_size > 0 ? 1.0f / static_cast<float>(shadow_size) : 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadow_map.id() : 0);
    glUniform1i(at(p, "u_shadow_map"), 0);
    // Looked up once before the loop, as a search by name for each draw would be wasted work.
    const GLint model_at = at(p, "u_model"), normal_at = at(p, "u_normal_matrix"),
                tint_at = at(p, "u_tint"), emissive_at = at(p, "u_emissive"),
                count_at = at(p, "u_light_count"), pos_at = at(p, "u_light_position"),
                color_at = at(p, "u_light_color"), dir_at = at(p, "u_light_direction");
    for (const Draw& d : draws) {
        glUniformMatrix4fv(model_at, 1, GL_FALSE, glm::value_ptr(d.model));
        glUniformMatrix3fv(normal_at, 1, GL_FALSE, glm::value_ptr(d.normal));
        glUniform3fv(tint_at, 1, glm::value_ptr(d.tint));
        glUniform3fv(emissive_at, 1, glm::value_ptr(d.emissive));
        glUniform1i(count_at, d.light_count);
        // With no lights the arrays stay unset and are not sent; the zero count is what keeps an
        // earlier draw's lights from applying.
        if (d.light_count > 0) {
            glm::vec4 pos[4], col[4];
            glm::vec3 dir[4];
            for (int k = 0; k < d.light_count; ++k) {
                const LightItem& l =
                    f.lights[static_cast<std::size_t>(d.lights[static_cast<std::size_t>(k)])];
                // The spare fourth components carry the range and the cone's cosine, so each light
                // takes two vec4s and a vec3. The packing must match the shader's.
                pos[k] = glm::vec4(l.position, l.range);
                col[k] = glm::vec4(l.color, l.cos_half_angle);
                dir[k] = l.direction;
            }
            glUniform4fv(pos_at, d.light_count, glm::value_ptr(pos[0]));
            glUniform4fv(color_at, d.light_count, glm::value_ptr(col[0]));
            glUniform3fv(dir_at, d.light_count, glm::value_ptr(dir[0]));
        }
        glBindVertexArray(d.mesh->vao.id());
        glDrawElements(GL_TRIANGLES, d.mesh->index_count, GL_UNSIGNED_INT, nullptr);
        count(d.triangles);
    }
    // Culling goes off again so the passes that follow draw their triangles whichever way they
    // wind.
    glDisable(GL_CULL_FACE);
}

void SceneRenderer::Impl::sky_pass(const View& v, const Environment& env, const glm::mat4& vp) {
    (void)v;
    const GLuint p = sky.id();
    glUseProgram(p);
    glEnable(GL_DEPTH_TEST);
    // The sky sits at the far plane, where cleared depth also lies, so GL_LESS would reject it.
    // Equality lets it fill just the pixels no model covered.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    // The inverse lets the shader turn a screen position back into a world direction.
    const glm::mat4 inverse = glm::inverse(vp);
    glUniformMatrix4fv(at(p, "u_inverse_view_projection"), 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(at(p, "u_horizon"), 1, glm::value_ptr(env.horizon));
    glUniform3fv(at(p, "u_zenith"), 1, glm::value_ptr(env.zenith));
    glUniform3fv(at(p, "u_sun_direction"), 1, glm::value_ptr(env.sun_direction));
    glUniform3fv(at(p, "u_sun_color"), 1, glm::value_ptr(env.sun_color));
    glUniform1f(at(p, "u_stars"), env.stars);
    glBindVertexArray(empty_vao.id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    count(1);
    // Turned back on because a depth clear for the next view would otherwise do nothing.
    glDepthMask(GL_TRUE);
}

// Packs two vec4s per particle: position and size, then colour and opacity. Nothing here depends
// on a view, so one upload can serve several. The counts it sets tell particle_pass where each
// kind begins.
void SceneRenderer::Impl::upload_particles() {
    // Soft ones first, then the bright ones, so each kind is one instanced draw.
    std::vector<glm::vec4> data;
    soft_particles = bright_particles = 0;
    for (int bright = 0; bright < 2; ++bright)
        for (const Particle& p : particles.live()) {
            if (p.additive != (bright == 1)) continue;
            // Falls from 1 to 0 over the particle's life: age 0.5 of 2 gives 0.75, which a soft
            // particle lowers to 0.525. spawn keeps life at 0.05 or more, so the division holds.
            const float fade = 1.0f - p.age / p.life;
            data.emplace_back(p.position, p.size);
            data.emplace_back(p.color, bright ? fade : fade * 0.7f);
            ++(bright ? bright_particles : soft_particles);
        }
    // The old buffer contents stay, but both counts are zero, so particle_pass draws nothing from
    // them.
    if (data.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, particle_buffer.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(glm::vec4)),
                 data.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void SceneRenderer::Impl::particle_pass(const View& v, const glm::mat4& vp) {
    if (soft_particles + bright_particles == 0) return;
    const GLuint p = particle.id();
    glUseProgram(p);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glUniformMatrix4fv(at(p, "u_view_projection"), 1, GL_FALSE, glm::value_ptr(vp));
    // The rows of the view matrix's rotation are the camera's axes in world space; glm indexes
    // columns first, so a row is gathered across three columns.
    const glm::vec3 right(v.view[0][0], v.view[1][0], v.view[2][0]);
    const glm::vec3 up(v.view[0][1], v.view[1][1], v.view[2][1]);
    glUniform3fv(at(p, "u_right"), 1, glm::value_ptr(right));
    glUniform3fv(at(p, "u_up"), 1, glm::value_ptr(up));
    glBindVertexArray(particle_vao.id());
    glBindBuffer(GL_ARRAY_BUFFER, particle_buffer.id());
    const auto stride = static_cast<GLsizei>(2 * sizeof(glm::vec4));
    // Starts at a given particle by moving the attribute pointers, as ES 3.0 has no base instance
    // for draws. With first = 100 the attributes begin at bytes 3200 and 3216. The per-instance
    // divisors are not set here, so particle_vao must already hold them.
    auto draw = [&](std::size_t first, std::size_t n) {
        if (n == 0) return;
        const std::size_t offset = first * 2 * sizeof(glm::vec4);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset + sizeof(glm::vec4)));
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(n));
        // Each square is a strip of four vertices, hence two triangles.
        count(2 * n);
    };
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    draw(0, soft_particles);
    // Adding gives the same sum in any order, so bright particles need no sorting among
    // themselves.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    draw(soft_particles, bright_particles);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisable(GL_BLEND);
    // Blending and depth writes go back to what the next view's clear and opaque drawing expect.
    glDepthMask(GL_TRUE);
}

}  // namespace render
