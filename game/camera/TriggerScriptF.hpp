#pragma once
// The officer's hand-over from the briefing to play. The component sits on the officer
// character that runs to the police car; two trigger volumes on the way, told apart by their
// tags, open the car's doors and then start CinematicView, which covers the view with the
// black screen and switches the director's objects over to chase play.
//
// CinematicView is a timed routine of two waits in scaled time (a pause holds it). Its fifth
// step deactivates the officer, the routine's own object: the engine drops a routine at its
// next wait once its object is inactive, and no wait follows that step, so the remaining
// steps still run in the same resume. The officer stays inactive, so the hand-over happens
// at most once per scene load.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"

class TriggerScriptF : public engine::Component {
public:
    static constexpr double kBlackScreenDelay = 0.5;  // trigger to black screen
    static constexpr double kHandOverDelay = 0.8;     // black screen to play

    static engine::ComponentRef<TriggerScriptF> instance;

    // Set with the scene.
    engine::ObjectRef leftdoor, rightdoor;  // each carries a disabled Animator
    engine::ObjectRef gamemanagerRef;       // the director's object; its AudioSource is the siren
    engine::ObjectRef policemanItself;      // the officer; the director's skip deactivates it

    void on_create() override;
    void on_trigger_enter(engine::SceneObject& other) override;

    engine::Routine CinematicView();
    void hidePoliceOfficer();  // kept for bindings that name it; does nothing

    static void reset_statics() { instance = nullptr; }

    static void describe(engine::Describe<TriggerScriptF>& d) {
        d.field("leftdoor", &TriggerScriptF::leftdoor)
            .field("rightdoor", &TriggerScriptF::rightdoor)
            .field("gamemanagerRef", &TriggerScriptF::gamemanagerRef)
            .field("policemanItself", &TriggerScriptF::policemanItself)
            .static_field("instance", &TriggerScriptF::instance)
            .routine("CinematicView", &TriggerScriptF::CinematicView)
            .operation("hidePoliceOfficer", &TriggerScriptF::hidePoliceOfficer)
            .reset(&TriggerScriptF::reset_statics);
    }

private:
    void open_door(engine::ObjectRef& door, const char* which);
    void set_siren_from_store();
};
