#pragma once
// The scene's sniper settings: the wind every round feels, set from the scene file.
#include <glm/vec3.hpp>

#include "engine/core/component.hpp"

namespace kits {

class SniperEnvironment : public engine::Component {
public:
    glm::vec3 wind{0.0f};  // m/s^2 on rounds in flight

    void on_enable() override;
    void on_frame() override;  // follows later writes to the field

    static void describe(engine::Describe<SniperEnvironment>& d) {
        d.field("wind", &SniperEnvironment::wind);
    }
};

}  // namespace kits
