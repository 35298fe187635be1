#pragma once
// A pointer that faces its target every frame, upright (world Y stays up).
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

class DirectionalAerrow : public engine::Component {
public:
    engine::ObjectRef Target;  // set with the scene

    void on_frame() override;

    static void describe(engine::Describe<DirectionalAerrow>& d) {
        d.field("Target", &DirectionalAerrow::Target);
    }

private:
    bool reported_ = false;  // a missing target is reported once, not every frame
};
