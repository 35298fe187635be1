#pragma once
// A standing soldier that the police car knocks over: on a solid contact with the object
// tagged "Player" a copy of the ragdoll figure takes the soldier's place, the soldier is
// hidden, and both are removed 0.75 s later. Anything else touching it changes nothing.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

class soldierhi : public engine::Component {
public:
    engine::ObjectRef ragdoll;  // the figure copied in the soldier's place; set with the scene

    engine::ObjectRef spawned;  // the copy, once made (read back by tests and the console)

    void on_contact_begin(const engine::ContactInfo& contact) override;

    void remove_ragdoll();  // run only through the scheduler
    void remove_soldier();

    static void describe(engine::Describe<soldierhi>& d);
};
