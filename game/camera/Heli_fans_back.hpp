#pragma once
// A helicopter's tail rotor, spun about its own X axis.
#include "engine/core/component.hpp"

class Heli_fans_back : public engine::Component {
public:
    float speed = 6000.0f;  // degrees per second

    void on_frame() override;

    static void describe(engine::Describe<Heli_fans_back>& d) {
        d.field("speed", &Heli_fans_back::speed);
    }
};
