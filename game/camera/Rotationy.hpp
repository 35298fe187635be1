#pragma once
// A slow constant spin about the object's own Z axis (whatever the name says).
#include "engine/core/component.hpp"

class Rotationy : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 35.0f;

    void on_frame() override;
};
