#pragma once
// Lets its object knock street props over: a prop (tagged "props", resting on a kinematic
// body) it runs into is handed to the physics engine to tumble away, and hidden 2 s after
// its own knock, each prop at its own time.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/actors/chase/knocked_props.hpp"

class Props_Collision : public engine::Component {
public:
    engine::ObjectRef Props;  // the prop of the last prop contact

    void on_contact_begin(const engine::ContactInfo& info) override;
    void PropsDisable();  // run through the scheduler

    static void describe(engine::Describe<Props_Collision>& d) {
        d.field("Props", &Props_Collision::Props)
            .operation("PropsDisable", &Props_Collision::PropsDisable);
    }

private:
    game::chase::KnockedProps knocked_;
};
