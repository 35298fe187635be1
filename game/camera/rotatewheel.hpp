#pragma once
// A traffic car's wheel, turned about its own X axis. The traffic holds disable it while
// the car waits and enable it when the car drives off; the wheel keeps its angle between.
#include "engine/core/component.hpp"

class rotatewheel : public engine::Component {
public:
    float speed = 0.0f;  // degrees per frame at time scale 1; set with the scene

    void on_frame() override;

    static void describe(engine::Describe<rotatewheel>& d) {
        d.field("speed", &rotatewheel::speed);
    }
};
