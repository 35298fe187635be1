/*
 * Registers the media component types in one call and adds the render settings to the reset hooks.
 */
#include "engine/media/register_media.hpp"

#include "engine/core/registry.hpp"
#include "engine/media/animation.hpp"
#include "engine/media/animator.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/media/camera.hpp"
#include "engine/media/light.hpp"
#include "engine/media/model_renderer.hpp"
#include "engine/media/particle_emitter.hpp"
#include "engine/media/render_settings.hpp"

namespace engine {

void register_media_types() {
    register_type<Animator>();
    register_type<Animation>();
    register_type<AudioSource>();
    register_type<Camera>();
    register_type<ModelRenderer>();
    register_type<Light>();
    register_type<ParticleEmitter>();
    // The settings also add this hook on their first use; a second run just assigns the same
    // defaults again.
    add_reset_hook(&reset_render_settings);
}

}  // namespace engine
