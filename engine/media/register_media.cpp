#include "engine/media/register_media.hpp"

#include "engine/core/registry.hpp"
#include "engine/media/animation.hpp"
#include "engine/media/animator.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/media/camera.hpp"
#include "engine/media/render_settings.hpp"

namespace engine {

void register_media_types() {
    register_type<Animator>();
    register_type<Animation>();
    register_type<AudioSource>();
    register_type<Camera>();
    add_reset_hook(&reset_render_settings);
}

}  // namespace engine
