#pragma once
// Stand-ins for actors that the director reaches by registered type name, with the real
// names and only the members the director uses.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/mission/GameManager.hpp"

namespace stand_in {

struct Police_Controller : engine::Component {
    int closed = 0;
    void after_Arrest() { ++closed; }
    static void describe(engine::Describe<Police_Controller>& d) {
        d.operation("after_Arrest", &Police_Controller::after_Arrest);
    }
};

struct TriggerScriptF : engine::Component {
    engine::ObjectRef policemanItself;
    static void describe(engine::Describe<TriggerScriptF>& d) {
        d.field("policemanItself", &TriggerScriptF::policemanItself);
    }
};

struct My_Game_Settings : engine::Component {
    int refreshed = 0;
    void controls_Check_GP() { ++refreshed; }
    static void describe(engine::Describe<My_Game_Settings>& d) {
        d.operation("controls_Check_GP", &My_Game_Settings::controls_Check_GP);
    }
};

struct SniperGun : engine::Component {
    bool zooming = false;
    static void describe(engine::Describe<SniperGun>& d) {
        d.field("zooming", &SniperGun::zooming);
    }
};

// Registers these before the game's own types (so they take the names in this test
// program), then the game's; once per process.
void register_all();

}  // namespace stand_in
