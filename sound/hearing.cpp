/*
 * Gathers a frame's audible sources and the listener's pose from the object tree, then ranks
 * sources for a limited number of voices. One walk of the tree fills the emitter list and picks
 * the camera. The ranking needs just those plain emitters and an ear position, and takes its
 * loudness from arriving_gain.
 */
#include "sound/hearing.hpp"

#include <algorithm>
#include <glm/geometric.hpp>
#include <numeric>

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/media/camera.hpp"

namespace sound {

namespace {

// An inactive object ends the walk for its whole subtree, so sources and cameras below it are
// skipped too.
void walk(const engine::SceneObject& o, Hearing& h, const engine::Camera*& best) {
    if (!o.active_self()) return;
    for (const auto& c : o.components()) {
        if (const auto* s = dynamic_cast<const engine::AudioSource*>(c.get())) {
            if (!s->requested() || s->mute || s->volume <= 0.0f) continue;
            Emitter e;
            e.key = s;
            e.clip = s->playing_clip().empty() ? s->clip : s->playing_clip();
            e.position = o.position();
            e.volume = std::min(s->volume, 1.0f);
            e.pitch = s->pitch;
            e.loop = s->loop && s->playing_clip() == s->clip;
            e.spatial = s->spatial;
            e.min_distance = s->min_distance;
            e.max_distance = s->max_distance;
            e.plays = s->plays;
            if (!e.clip.empty()) h.emitters.push_back(std::move(e));
        } else if (const auto* cam = dynamic_cast<const engine::Camera*>(c.get())) {
            // The strict comparison keeps the earlier camera when depths are equal.
            if (cam->renders() && cam->target_picture.empty() &&
                (!best || cam->depth < best->depth))
                best = cam;
        }
    }
    for (const engine::SceneObject* child : o.children()) walk(*child, h, best);
}

}  // namespace

Hearing hear(const engine::Engine& world) {
    Hearing h;
    const engine::Camera* camera = nullptr;
    for (const engine::SceneObject* root : world.roots()) walk(*root, h, camera);
    if (!camera) camera = engine::Camera::main(world);
    if (camera) {
        const engine::SceneObject& o = *camera->object();
        h.ear = {o.position(), o.forward(), o.up()};
    }
    return h;
}

float arriving_gain(const Emitter& e, const glm::vec3& ear) {
    if (!e.spatial) return e.volume;
    // The floor keeps the division defined at zero distance. Volume 0.8, min_distance 5 and
    // distance 20 give 0.8 * 5 / 20 = 0.2.
    const float near = std::max(e.min_distance, 0.01f);
    const float d =
        std::clamp(glm::distance(e.position, ear), near, std::max(near, e.max_distance));
    return e.volume * near / d;
}

std::vector<int> choose_voices(const std::vector<Emitter>& emitters, const glm::vec3& ear,
                               int voices) {
    std::vector<int> order(emitters.size());
    std::iota(order.begin(), order.end(), 0);
    if (static_cast<int>(order.size()) <= voices) return order;
    std::vector<float> gain(emitters.size()), dist(emitters.size());
    for (std::size_t i = 0; i < emitters.size(); ++i) {
        gain[i] = arriving_gain(emitters[i], ear);
        // Breaks ties such as two full-volume sources both inside min_distance; a flat source
        // counts as 0 away.
        dist[i] = emitters[i].spatial ? glm::distance(emitters[i].position, ear) : 0.0f;
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (gain[a] != gain[b]) return gain[a] > gain[b];
        return dist[a] < dist[b];
    });
    // Gains 0.2, 0.9, 0.5 with two voices sort to indices 1, 2, 0 and leave 1, 2. A negative limit
    // leaves none.
    order.resize(std::max(voices, 0));
    std::sort(order.begin(), order.end());
    return order;
}

}  // namespace sound
