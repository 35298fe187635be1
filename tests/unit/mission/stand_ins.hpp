#pragma once
// Stand-ins for actors that the director reaches by registered type name, with the real
// names and only the members the director uses.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/mission/GameManager.hpp"

namespace stand_in {

// The helicopter rig as far as the director uses it: the hold and its shared flag.
struct heli_Controller : engine::Component {
    static bool heli_stop;
    static int pauses;
    void heli_Pause() {
        ++pauses;
        heli_stop = true;
        GameManager::instance->Check_Heli_Stop();
    }
    static void reset() {
        heli_stop = false;
        pauses = 0;
    }
    static void describe(engine::Describe<heli_Controller>& d) {
        d.static_field("heli_stop", &heli_Controller::heli_stop)
            .operation("heli_Pause", &heli_Controller::heli_Pause)
            .reset(&heli_Controller::reset);
    }
};

struct heli_start_Cams : engine::Component {
    int started = 0;
    void Animations_Cameras() { ++started; }
    static void describe(engine::Describe<heli_start_Cams>& d) {
        d.field("started", &heli_start_Cams::started)
            .operation("Animations_Cameras", &heli_start_Cams::Animations_Cameras);
    }
};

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
