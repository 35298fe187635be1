#pragma once
// The police car's siren lights and sound, following the kit's process-wide siren switch:
// `lights` is shown and `sound` enabled while the siren is on. Without a `sound` it uses
// an AudioSource on its own object, if there is one. It acts only when the switch changes
// (and when it comes to life), so game code may still switch either part by hand between.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/media/audio_source.hpp"

namespace kits {

class Siren : public engine::Component {
public:
    engine::ObjectRef lights;
    engine::ComponentRef<engine::AudioSource> sound;

    void on_enable() override;
    void on_frame() override;

    static void describe(engine::Describe<Siren>& d) {
        d.field("lights", &Siren::lights).field("sound", &Siren::sound);
    }

private:
    void apply(bool on);
    int applied_ = -1;  // the switch as last applied: -1 never, 0 off, 1 on
};

}  // namespace kits
