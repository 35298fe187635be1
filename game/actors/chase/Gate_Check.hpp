#pragma once
// Opens a set of animated gates, such as the police station's, while the police car is in the
// trigger volume in front of them, and closes them when it leaves. The gates' state machines
// start disabled, so a gate keeps its authored pose until the police car first arrives.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Animator;
}

class Gate_Check : public engine::Component {
public:
    std::vector<engine::ObjectRef> gates;  // each with an Animator that has the bool "close"

    void on_trigger_enter(engine::SceneObject& other) override;
    void on_trigger_exit(engine::SceneObject& other) override;

    static void describe(engine::Describe<Gate_Check>& d) { d.field("gates", &Gate_Check::gates); }

private:
    engine::Animator* animator_of(engine::ObjectRef& gate);
};
