#pragma once
// A spinning prop, turned about its own Y axis like a main rotor.
#include "engine/core/component.hpp"

class spinsp : public engine::Component {
public:
    float speed = 2000.0f;  // degrees per second

    void on_frame() override;

    static void describe(engine::Describe<spinsp>& d) { d.field("speed", &spinsp::speed); }
};
