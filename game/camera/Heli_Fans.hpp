#pragma once
// A helicopter's main rotor, spun about its own Y axis.
#include "engine/core/component.hpp"

class Heli_Fans : public engine::Component {
public:
    float speed = 2000.0f;  // degrees per second

    void on_frame() override;

    static void describe(engine::Describe<Heli_Fans>& d) { d.field("speed", &Heli_Fans::speed); }
};
